/*
 * Checks routines, coroutines that a component starts and the Runtime resumes from Tick.
 * StartRoutine runs the body at once up to its first wait; from then on each Tick decides whether
 * the wait is over. The tests watch from outside through pointers handed to the coroutine, such as
 * frame numbers, traces and flags, then count frames of 0.1 s. They also cover how a routine ends:
 * by itself, by being stopped, by an exception, or along with its component or node.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/Component.h"
#include "engine/Runtime.h"

namespace koikoi::engine {
namespace {

// Adds nothing to Component; a routine just needs an owner whose life it shares.
struct Host : Component {};

// Sets a flag when destroyed, to see that a stopped routine's locals are cleaned up.
struct Guard {
    bool* flag;
    explicit Guard(bool* f) : flag(f) {}
    // Runs when the coroutine's frame is destroyed, the only way out for a local in an endless
    // loop.
    ~Guard() { *flag = true; }
};

Routine Steps(std::vector<std::int64_t>* frames, Runtime* rt, int count) {
    for (int i = 0; i < count; ++i) {
        frames->push_back(rt->Time().frameCount);
        // Also waits after the last entry, so the routine needs one more resumption to finish.
        co_await NextFrame();
    }
}

Routine WaitThenMark(double seconds, bool unscaled, std::int64_t* doneFrame, Runtime* rt) {
    if (unscaled) {
        co_await WaitUnscaled(seconds);
    } else {
        co_await Wait(seconds);
    }
    *doneFrame = rt->Time().frameCount;
}

class RoutineTest : public ::testing::Test {
protected:
    Runtime rt;
    Host& host = rt.CreateNode("host").AddComponent<Host>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(0.1);
    }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
    std::vector<std::int64_t> frames;
    host.StartRoutine(Steps(&frames, &rt, 3));
    // Recorded inside StartRoutine, before any Tick has run.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    Frames(4);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(rt.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ScaledAndUnscaledWaits) {
    // Frames tick 0.1 s each; frame k has run (k + 1) * 0.1 s.
    struct Case {
        double seconds;
        bool unscaled;
        float timeScale;
        std::int64_t expectedFrame;
    };
    // At scale 0.5 a frame brings 0.05 s, so 0.25 s takes five frames, numbers 0 to 4; unscaled it
    // takes three. A wait of 0.3 s must end on the third frame and not slip to a fourth through
    // rounding, and an unscaled wait goes on even at scale 0.
    for (const Case c : {Case{0.25, false, 1, 2}, Case{0.3, false, 1, 2}, Case{0, false, 1, 0},
                         Case{0.25, false, 0.5f, 4}, Case{0.25, true, 0.5f, 2}, Case{0.2, true, 0, 1}}) {
        Runtime local;
        Host& h = local.CreateNode("h").AddComponent<Host>();
        local.SetTimeScale(c.timeScale);
        std::int64_t done = -1;
        local.Tick(0.1);  // frame 0 runs; the routine starts after it
        h.StartRoutine(WaitThenMark(c.seconds, c.unscaled, &done, &local));
        // Ten frames are enough for the cases above; a wait that never ends leaves done at -1 and
        // fails the check.
        for (int i = 0; i < 10 && done < 0; ++i) local.Tick(0.1);
        // The + 1 is the frame ticked before the routine started.
        EXPECT_EQ(done, c.expectedFrame + 1)
            << c.seconds << (c.unscaled ? " unscaled" : " scaled") << " x" << c.timeScale;
    }
}

TEST_F(RoutineTest, WaitUntilAndChildRoutines) {
    bool go = false;
    std::vector<std::string> trace;
    auto child = [](std::vector<std::string>* t) -> Routine {
        t->push_back("child start");
        co_await NextFrame();
        t->push_back("child end");
    };
    // The body reaches child through this closure, so the closure has to live until the routine is
    // past that call.
    auto parent = [&](std::vector<std::string>* t, bool* flag) -> Routine {
        co_await WaitUntil([flag] { return *flag; });
        t->push_back("parent resumed");
        co_await child(t);
        t->push_back("parent end");
    };
    host.StartRoutine(parent(&trace, &go));
    Frames(3);
    EXPECT_TRUE(trace.empty());
    go = true;
    Frames(1);
    // The child begins in the same frame in which the parent resumes, and the parent likewise goes
    // on in the frame in which the child ends.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent resumed", "child start"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent resumed", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, EndsWithItsComponentOrNode) {
    struct Case {
        const char* how;
        std::function<void(Host&)> end;
    };
    for (const Case& c : {Case{"destroy component", [](Host& h) { h.Destroy(); }},
                          Case{"destroy node", [](Host& h) { h.GetNode().Destroy(); }},
                          Case{"deactivate node", [](Host& h) { h.GetNode().SetActive(false); }},
                          Case{"stop all", [](Host& h) { h.StopAllRoutines(); }}}) {
        Runtime local;
        Host& h = local.CreateNode("h").AddComponent<Host>();
        bool cleaned = false;
        int ticks = 0;
        // State comes in as parameters, which are copied into the coroutine's frame; captures
        // would stay in the closure and be lost with it.
        auto forever = [](bool* cleanedFlag, int* t) -> Routine {
            Guard g(cleanedFlag);
            while (true) {
                ++*t;
                co_await NextFrame();
            }
        };
        h.StartRoutine(forever(&cleaned, &ticks));
        local.Tick(0.1);
        c.end(h);
        // Destroy takes effect only in a Tick, so the count to compare with is read after this
        // one.
        local.Tick(0.1);
        const int after = ticks;
        local.Tick(0.1);
        EXPECT_EQ(ticks, after) << c.how;
        EXPECT_TRUE(cleaned) << c.how;
        EXPECT_EQ(local.Routines().RunningCount(), 0u) << c.how;
    }
}

TEST_F(RoutineTest, InactiveNodeRefusesNewRoutines) {
    host.GetNode().SetActive(false);
    LogCapture log;
    std::vector<std::int64_t> frames;
    EXPECT_FALSE(host.StartRoutine(Steps(&frames, &rt, 1), "Steps"));
    // Shows that calling Steps alone runs nothing: the body would begin only when the routine is
    // started.
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(log.Contains("Routine Steps not started"));
}

TEST_F(RoutineTest, StoppingItselfAndThrowingAreSafe) {
    RoutineHandle self;
    int after = 0;
    auto stopper = [](Host* h, RoutineHandle* handle, int* a) -> Routine {
        // Needed before the handle is read: the first stretch runs inside StartRoutine, before its
        // result has been assigned to self.
        co_await NextFrame();
        h->StopRoutine(*handle);
        ++*a;  // runs on to the next suspension; never resumed again
        co_await NextFrame();
        ++*a;
    };
    self = host.StartRoutine(stopper(&host, &self, &after));
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad state");
    };
    host.StartRoutine(thrower(), "Thrower");
    LogCapture log;
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("Routine Thrower ended by an exception: bad state"));
    EXPECT_EQ(rt.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCall) {
    int calls = 0;
    // After one frame 0.1 s have passed, too few; the second brings 0.2 s and the call.
    host.DelayedCall(0.15, [&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);

    host.DelayedCall(0.1, [&] { ++calls; });
    // Comes before another frame has run, so the pending call must never fire.
    host.GetNode().Destroy();
    Frames(3);
    EXPECT_EQ(calls, 1) << "a delayed call dies with its component";
}

}  // namespace
}  // namespace koikoi::engine

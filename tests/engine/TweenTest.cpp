/*
 * Runs tweens and sequences on a real Runtime in steps of 0.1 s and compares values, callback
 * counts and handle states with figures worked out by hand. The easing tests call the curve
 * function directly. Most others share a fixture whose runtime owns the tween manager and one
 * node, and nothing advances until a test ticks that runtime. Lambdas capture test locals by
 * reference, so the locals must outlive the last tick that can call them. Tests often tick a frame
 * or more past an end time, so that rounding in the summed steps cannot leave a tween short.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"

namespace koikoi::engine {
namespace {

// Compares each axis separately with non-fatal checks, so one bad vector reports every axis that
// differs.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << EaseName(e);
        // Exact 0 and 1 could be met by a curve that jumps there, so these samples just inside the
        // range check that it also approaches its ends smoothly.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0, 0.01f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1, 0.01f) << EaseName(e);
        EXPECT_NE(EaseName(e), "?");
    }
}

TEST(Easing, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the usual curve formulas. InOutCubic at 0.25 is 4 * 0.25^3 =
    // 0.0625, InExpo at 0.5 is 2^-5 = 0.03125, and InOutQuart at 0.75 is 1 - 0.5^4 / 2 = 0.96875.
    for (const Case c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::OutSine, 0.5f, 0.70710678f},
                         Case{Ease::InSine, 0.5f, 0.29289322f}, Case{Ease::InQuad, 0.5f, 0.25f},
                         Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutCubic, 0.25f, 0.0625f},
                         Case{Ease::InOutQuart, 0.75f, 0.96875f}, Case{Ease::OutBounce, 0.5f, 0.765625f},
                         Case{Ease::InExpo, 0.5f, 0.03125f}, Case{Ease::InBack, 0.5f, -0.0876975f},
                         Case{Ease::OutCirc, 0.5f, 0.8660254f}, Case{Ease::InOutSine, 0.5f, 0.5f}}) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
    }
    // Overshooting curves leave [0, 1] on their way.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1);
}

class TweenTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the two below
    // are obtained from it.
    Runtime rt;
    TweenManager& tw = rt.Tweens();
    Node& node = rt.CreateNode("n");

    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) rt.Tick(dt);
    }
};

TEST_F(TweenTest, MoveReachesTheEndAndCompletesOnce) {
    int completed = 0;
    Tween t = tw.Move(node, {1, 2, 3}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Half of the 1 s move, so each component is at half its target.
    Frames(5);
    ExpectNear(node.Position(), {0.5f, 1, 1.5f});
    EXPECT_TRUE(t.IsPlaying());
    Frames(6);
    // Compared exactly, unlike the halfway point: the last step must land on the target itself,
    // whatever the rounding of time.
    EXPECT_EQ(node.Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    t.Restart();  // a stale handle does nothing
    t.Kill();
    Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    tw.LocalMove(node, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.3f);
    Frames(2);
    node.SetLocalPosition({0.5f, 0, 0});  // moved during the delay
    Frames(2);                            // 0.1 s into the move
    // Half of the 0.2 s move has passed, from 0.5 towards 1: 0.5 + 0.5 * 0.5 = 0.75. A start value
    // read at creation would give 0.5.
    ExpectNear(node.LocalPosition(), {0.75f, 0, 0});
}

TEST_F(TweenTest, SequenceTimeline) {
    // Append a 0.4 s move, join a 0.2 s scale, insert a callback at 0.1, append 0.3 s of nothing
    // and a callback; the sequence lasts 0.7 s.
    std::vector<std::pair<std::string, float>> events;
    auto stamp = [&](std::string what) {
        events.emplace_back(std::move(what), static_cast<float>(rt.Time().time));
    };
    Sequence s = tw.NewSequence();
    // Join starts the scale together with the move at 0, and the inserted callback adds no length.
    // The interval therefore runs from 0.4 to 0.7, which puts the last callback at 0.7.
    s.Append(tw.Move(node, {4, 0, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] { stamp("move"); }))
        .Join(tw.Scale(node, 2.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { stamp("scale"); }))
        .InsertCallback(0.1f, [&] { stamp("insert"); })
        .AppendInterval(0.3f)
        .AppendCallback([&] { stamp("end"); })
        .OnComplete([&] { stamp("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    Frames(2);
    ExpectNear(node.Position(), {2, 0, 0});
    EXPECT_EQ(node.LocalScale(), (Vec3{2, 2, 2}));
    Frames(6);
    // Fatal on purpose, since the loop below indexes both five-element tables by the number of
    // events.
    ASSERT_EQ(events.size(), 5u);
    // Ordered by time, not by when each was added: the scale ends before the move it was joined
    // to. At 0.7 the sequence's own completion comes after the callback placed at its end.
    const std::vector<std::string> order{"insert", "scale", "move", "end", "sequence"};
    const std::vector<float> times{0.1f, 0.2f, 0.4f, 0.7f, 0.7f};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].first, order[i]);
        EXPECT_NEAR(events[i].second, times[i], 1e-4f) << order[i];
    }
}

TEST_F(TweenTest, LaterTweensInASequenceStartWhereEarlierOnesEnded) {
    Sequence s = tw.NewSequence();
    // Prepend pushes the earlier two back by 0.2 s. The node goes 0 to -1, then -1 to 1, then by
    // the relative step from 1 to 2. At 0.5 s the third move is half done, at 1.5, which holds
    // only if each move reads its start when its turn comes.
    s.Append(tw.Move(node, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Append(tw.Move(node, {1, 0, 0}, 0.2f).SetRelative().SetEase(Ease::Linear))
        .Prepend(tw.Move(node, {-1, 0, 0}, 0.2f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    Frames(2);
    ExpectNear(node.Position(), {-1, 0, 0});
    Frames(3);
    ExpectNear(node.Position(), {1.5f, 0, 0});
    Frames(2);
    ExpectNear(node.Position(), {2, 0, 0});
}

TEST_F(TweenTest, Loops) {
    struct Case {
        LoopType type;
        int loops;
        float frames;
        float expected;
    };
    // A 0.4 s tween from 0 to 1; frames of 0.1 s.
    for (const Case c : {Case{LoopType::Restart, 3, 6, 0.5f}, Case{LoopType::Restart, 3, 20, 1},
                         Case{LoopType::Yoyo, 2, 6, 0.5f}, Case{LoopType::Yoyo, 2, 20, 0},
                         Case{LoopType::Incremental, 3, 6, 1.5f}, Case{LoopType::Incremental, 3, 20, 3},
                         Case{LoopType::Yoyo, -1, 41, 0.25f}}) {
        // A fresh runtime for each case keeps the endless tween out of the others.
        Runtime local;
        float value = 0;
        local.Tweens()
            .To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.4f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type);
        for (int i = 0; i < c.frames; ++i) local.Tick(0.1);
        EXPECT_NEAR(value, c.expected, 1e-4f)
            << static_cast<int>(c.type) << " x" << c.loops << " @" << c.frames;
    }
}

TEST_F(TweenTest, YoyoSequenceFiresCallbacksOnlyForwards) {
    int calls = 0;
    Sequence s = tw.NewSequence();
    s.Append(tw.LocalMove(node, {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3, LoopType::Yoyo);
    // At 0.3 s the second loop is halfway back. The callback fired once, at 0.2 s, and the
    // backward pass over the same point must not add to it.
    Frames(3);
    EXPECT_EQ(calls, 1);
    ExpectNear(node.LocalPosition(), {0.5f, 0, 0});
    // The third loop runs forwards again and ends at 0.6 s, firing the second call. An odd number
    // of Yoyo loops finishes at the far end.
    Frames(4);
    EXPECT_EQ(calls, 2);
    ExpectNear(node.LocalPosition(), {1, 0, 0});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
    Node& other = rt.CreateNode("other");
    int completed = 0;
    Tween single = tw.Move(node, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Sequence s = tw.NewSequence();
    s.Append(tw.Move(node, {1, 0, 0}, 0.3f)).Join(tw.Move(other, {0, 1, 0}, 0.3f)).OnComplete([&] {
        ++completed;
    });
    float value = 0;
    // This tween only touches a local float, so the link is its sole tie to the node's lifetime.
    Tween linked = tw.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(&node);
    Frames(1);
    node.Destroy();
    Frames(1);  // node gone at the end of this frame
    Frames(5);
    // Only 0.7 s of these 1 s tweens has run, so they can be inactive only because they were
    // killed, not because they finished.
    EXPECT_FALSE(single.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(completed, 1) << "only the sequence, which also moved a live node, completes";
    ExpectNear(other.Position(), {0, 1, 0});
}

TEST_F(TweenTest, TimeScaleAndUnscaled) {
    Node& b = rt.CreateNode("b");
    tw.LocalMove(node, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    tw.LocalMove(b, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUnscaled();
    rt.SetTimeScale(0);
    // At time scale 0 the first tween gets no time at all, while the unscaled one gets 0.3 of its
    // 0.5 s, which is 0.6 of the way.
    Frames(3);
    EXPECT_EQ(node.LocalPosition().x, 0);
    EXPECT_NEAR(b.LocalPosition().x, 0.6f, 1e-5f);
}

TEST_F(TweenTest, PauseRestartCompleteKill) {
    float value = 0;
    int completed = 0;
    auto make = [&] {
        return tw.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completed; });
    };
    Tween t = make();
    Frames(2);
    t.Pause();
    Frames(2);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    t.Play();
    // Restart writes the start value at once; the check below passes without a tick in between.
    t.Restart();
    EXPECT_NEAR(value, 0, 1e-5f);
    Frames(1);
    EXPECT_NEAR(value, 0.1f, 1e-5f);
    t.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());

    // Reset because the new tween takes its start from the getter, and the value was left at 1.
    value = 0;
    Tween k = make();
    Frames(3);
    // A plain Kill leaves the value where it was and skips OnComplete. Kill(true), used further
    // down, first jumps to the end and fires it.
    k.Kill();
    Frames(10);
    EXPECT_NEAR(value, 0.3f, 1e-5f);
    EXPECT_EQ(completed, 1);
    Tween kc = make();
    kc.Kill(true);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completed, 2);

    // The handles are dropped, yet both tweens stay active in the manager. Only the second has a
    // target, so the kill by target takes one and KillAll finds the other.
    make();
    make().SetTarget(&node);
    EXPECT_TRUE(tw.IsTweening(&node));
    EXPECT_EQ(tw.Kill(&node), 1);
    EXPECT_EQ(tw.KillAll(), 1);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessAskedNotTo) {
    // A card face down (pi, 0, 0) turns about its long axis to (pi, 0, 3.141575): z runs upwards.
    node.SetLocalEulerAngles({kPi, 0, 0});
    tw.LocalRotate(node, {kPi, 0, 3.141575f}, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    ExpectNear(node.LocalEulerAngles(), {kPi, 0, 3.141575f / 2});

    Node& b = rt.CreateNode("b");
    Node& c = rt.CreateNode("c");
    tw.LocalRotate(b, {0, 1.5f * kPi, 0}, 1.0f).SetEase(Ease::Linear);
    tw.LocalRotate(c, {0, 1.5f * kPi, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(5);
    // 1.5 pi is the same heading as -0.5 pi, so the short way is half done at -0.25 pi.
    // FastBeyond360 keeps the full turn and is at 0.75 pi.
    EXPECT_NEAR(b.LocalEulerAngles().y, -0.25f * kPi, 1e-4f);
    EXPECT_NEAR(c.LocalEulerAngles().y, 0.75f * kPi, 1e-4f);
}

TEST_F(TweenTest, JumpArcsAboveTheLine) {
    tw.Jump(node, {1, 0.1f, 0}, 0.5f, 1, 1.0f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(node.Position().x, 0.5f, 1e-5f);
    // The height is a base part plus the arc: 0.75 of the 0.1 rise, not the linear half, plus the
    // full jump height of 0.5 at the middle, 0.575 in all.
    EXPECT_NEAR(node.Position().y, 0.1f * 0.75f + 0.5f, 1e-5f);
    Frames(6);
    ExpectNear(node.Position(), {1, 0.1f, 0});
}

TEST_F(TweenTest, ThrowingAccessorKillsOnlyThatTween) {
    LogCapture log;
    float value = 0;
    tw.To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f);
    // Created after the throwing tween, so it also shows that the exception does not stop the rest
    // of the update.
    tw.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f);
    Frames(3);
    EXPECT_TRUE(log.Contains("setter broke"));
    EXPECT_EQ(value, 1);
    // The throwing tween had 1 s to run and only 0.3 s has passed, so a count of 0 means it was
    // removed early.
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTest, PoolSlotsAreReused) {
    for (int round = 0; round < 50; ++round) {
        Sequence s = tw.NewSequence();
        s.Append(tw.LocalMove(node, {1, 0, 0}, 0.1f)).AppendCallback([] {});
        tw.DelayedCall(0.05f, [] {});
        // 0.2 s outlasts everything started in the round, so its slots can be free for the next.
        // Without reuse, one slot each for the sequence, the move and the delayed call would come
        // to 150 after 50 rounds.
        Frames(2);
    }
    EXPECT_LE(tw.PoolSize(), 64u);
}

}  // namespace
}  // namespace koikoi::engine

// Waiting routines: C++20 coroutines that a component starts and that end with it.
//
//     Routine Blink(Node& lamp) {
//         while (true) {
//             lamp.SetActive(!lamp.ActiveSelf());
//             co_await Wait(0.5f);
//         }
//     }
//     StartRoutine(Blink(lamp));
//
// A started routine runs at once up to its first co_await. The waits resume in the routine pass of a
// later frame (after every Update, before LateUpdate): Wait(s) counts scaled time, WaitUnscaled(s)
// real time, NextFrame() one frame, WaitUntil(pred) checks pred once per frame. Awaiting another
// Routine runs it to its end first. Every wait lasts at least until the next frame.
//
// A routine ends when its body returns, when StopRoutine is called, when its component (or node) is
// asked to be destroyed, or when the component's node becomes inactive. An exception that escapes a routine
// is logged and ends that routine only. Coroutine parameters are copied into the routine, references are not:
// pass values (or Refs) for anything that may outlive the call.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace koikoi::engine {

class Component;
class RoutineScheduler;
struct RoutineTask;

// Identifies a started routine; the default value names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    // Awaiting a routine inside another one runs it as a child.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    ChildAwaiter operator co_await() && noexcept { return {_handle}; }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : _handle(h) {}
    Handle Release() { return std::exchange(_handle, {}); }
    Handle _handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, Scaled, Unscaled, Until };
    Kind kind = Kind::Frame;
    double until = 0;  // scaled or unscaled time at which a timed wait ends
    std::function<bool()> predicate;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled time (paused while the time scale is 0).
detail::WaitAwaiter Wait(double seconds);
// Waits `seconds` of real time, whatever the time scale.
detail::WaitAwaiter WaitUnscaled(double seconds);
// Waits for the next frame.
detail::WaitAwaiter NextFrame();
// Waits until the predicate is true, checked once per frame from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

// The bookkeeping of one started routine.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> resume;  // the innermost suspended coroutine
    RoutineWait wait;
    std::int64_t readyFrame = 0;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::uint64_t id = 0;
    bool stopped = false;
    std::string name;
};

// Runs the routines of all components; owned by the Runtime.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts the routine (running it to its first wait) on behalf of the owner (may be null for a
    // routine that belongs to nobody and runs until it ends). Returns an empty handle when the
    // routine ended at once.
    RoutineHandle Start(Routine routine, Component* owner, std::string name = {});
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // The clock of the frame that is being run (set before its Update pass).
    void SetClock(std::int64_t frame, double time, double unscaledTime);
    // One routine pass of the frame: resumes every routine whose wait is over.
    void Step();
    // Frees the coroutine frames of ended and stopped routines (not while one is running).
    void Collect();
    void StopAll();

    std::int64_t Frame() const { return _frame; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }

private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);

    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    std::uint64_t _nextId = 1;
    int _running = 0;
    std::int64_t _frame = 0;
    double _time = 0;
    double _unscaledTime = 0;
};

}  // namespace koikoi::engine

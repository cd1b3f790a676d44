/*
 * Runs coroutines as tasks that are resumed when their wait is over. Start takes the coroutine
 * frame over from the Routine and runs it to its first wait; the awaiter writes the wait and the
 * handle to resume into the task, where Step later reads them. An awaited child shares its
 * parent's task, so waits at any depth go through the same record. Stopping sets a flag, and
 * Collect frees the frames once no coroutine is running.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/Component.h"

namespace koikoi::engine {

namespace {
// Allows for rounding in the summed clock: ten steps of 0.1 add up to 0.9999999999999999, and
// without the margin a Wait(1) begun at 0 would last one frame more.
constexpr double kTimeEpsilon = 1e-9;

std::string ExceptionText(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A finished child hands control straight to its parent; a root has no continuation, so
    // control returns to the resume() call in RoutineScheduler::Resume.
    if (auto parent = h.promise().continuation) return parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().continuation = parent;
    child.promise().task = parent.promise().task;
    // Step must resume the innermost coroutine, not the parent, which stays suspended until the
    // child reaches its end.
    if (RoutineTask* task = parent.promise().task) task->resume = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    // An exception climbs one level per await, until a parent catches it or it reaches the root,
    // where Finish logs it.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) return;  // not run by a scheduler: stays suspended until its owner frees it
    const RoutineScheduler& s = *task->scheduler;
    task->wait = std::move(wait);
    if (task->wait.kind == RoutineWait::Kind::Scaled) task->wait.until = s.Time() + seconds;
    if (task->wait.kind == RoutineWait::Kind::Unscaled) task->wait.until = s.UnscaledTime() + seconds;
    // A wait begun in frame 10 is not looked at before frame 11, so even Wait(0) or an already
    // true predicate yields one frame.
    task->readyFrame = s.Frame() + 1;
    task->resume = h;
}

detail::WaitAwaiter Wait(double seconds) {
    return {{RoutineWait::Kind::Scaled, 0, {}}, seconds};
}
detail::WaitAwaiter WaitUnscaled(double seconds) {
    return {{RoutineWait::Kind::Unscaled, 0, {}}, seconds};
}
detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::Frame, 0, {}}, 0};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{RoutineWait::Kind::Until, 0, std::move(predicate)}, 0};
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::string name) {
    // From here the frame belongs to the scheduler, and Collect destroys it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto task = std::make_unique<RoutineTask>();
    task->scheduler = this;
    task->root = h;
    task->resume = h;
    task->owner = owner;
    task->ownerRef = owner;
    task->id = _nextId++;
    task->name = std::move(name);
    h.promise().task = task.get();
    RoutineTask& t = *task;
    _tasks.push_back(std::move(task));
    Resume(t);
    // A routine that has already ended stays in the list until the next Collect, so t is still
    // valid.
    return t.stopped ? RoutineHandle{} : RoutineHandle{t.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& t : _tasks)
        if (t->id == handle.id) t->stopped = true;
    // Does nothing while a routine runs, so a routine may stop itself: its frame stays until a
    // later Collect.
    Collect();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (!owner) return;
    for (auto& t : _tasks)
        if (t->owner == owner) t->stopped = true;
    Collect();
}

void RoutineScheduler::StopAll() {
    for (auto& t : _tasks) t->stopped = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [&](const auto& t) { return t->id == handle.id && !t->stopped; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) { return !t->stopped; }));
}

void RoutineScheduler::SetClock(std::int64_t frame, double time, double unscaledTime) {
    _frame = frame;
    _time = time;
    _unscaledTime = unscaledTime;
}

void RoutineScheduler::Step() {
    const size_t count = _tasks.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *_tasks[i];
        if (t.stopped) continue;
        // The Ref is tested first, since owner dangles once the component is freed.
        if (t.owner && (!t.ownerRef || t.owner->IsDestroying())) {  // ends when destruction is asked
            t.stopped = true;
            continue;
        }
        if (_frame < t.readyFrame) continue;
        bool ready = true;
        switch (t.wait.kind) {
            case RoutineWait::Kind::Frame:
                break;
            case RoutineWait::Kind::Scaled:
                ready = _time + kTimeEpsilon >= t.wait.until;
                break;
            case RoutineWait::Kind::Unscaled:
                ready = _unscaledTime + kTimeEpsilon >= t.wait.until;
                break;
            case RoutineWait::Kind::Until:
                try {
                    ready = !t.wait.predicate || t.wait.predicate();
                } catch (const std::exception& e) {
                    Log::Error("Routine " + t.name + ": wait condition failed: " + e.what());
                    t.stopped = true;
                    continue;
                }
                break;
        }
        if (ready) Resume(t);
    }
    Collect();
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Cleared before resuming, because the coroutine writes its next wait into the same field.
    task.wait = {};
    ++_running;
    task.resume.resume();
    --_running;
    if (task.root.done()) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.root.promise().exception) {
        Log::Error("Routine " + (task.name.empty() ? std::string("(unnamed)") : task.name) +
                   " ended by an exception: " + ExceptionText(task.root.promise().exception));
    }
    task.stopped = true;
}

void RoutineScheduler::Collect() {
    if (_running > 0) return;  // a coroutine is on the stack; its frame must stay
    std::vector<std::unique_ptr<RoutineTask>> ended;
    for (auto& t : _tasks)
        if (t->stopped) ended.push_back(std::move(t));
    if (ended.empty()) return;
    std::erase_if(_tasks, [](const auto& t) { return t == nullptr; });
    // Destroying frames runs destructors of the routines' locals, which may start or stop routines.
    ++_running;
    // Routines stopped by those destructors are just marked and get freed by a later Collect,
    // since _running is above 0.
    for (auto& t : ended)
        if (t->root) t->root.destroy();
    --_running;
}

}  // namespace koikoi::engine

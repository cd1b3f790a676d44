/*
 * Passes a component's requests on to the runtime reached through its node; most of them do
 * nothing while there is no node. A delayed call is itself a routine, so it goes through
 * StartRoutine's checks and ends with StopAllRoutines like the others.
 */
#include "engine/Component.h"

#include "core/Log.h"
#include "engine/Runtime.h"

namespace koikoi::engine {

namespace {
// Parameters are taken by value so the coroutine keeps its own copies: the caller's arguments are
// gone when the wait ends.
Routine DelayedCallRoutine(double seconds, bool unscaled, std::function<void()> action) {
    if (unscaled) {
        co_await WaitUnscaled(seconds);
    } else {
        co_await Wait(seconds);
    }
    action();
}
}  // namespace

Component::~Component() = default;

Runtime& Component::GetRuntime() const {
    return _node->GetRuntime();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already changed here, so the runtime can read the new state.
    if (_node) GetRuntime().OnActiveChanged(*_node);
}

void Component::Destroy() {
    if (_node) GetRuntime().Destroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // A refused start returns an empty handle.
    if (!_node || !_node->ActiveInHierarchy() || _destroyed) {
        Log::Warning("Routine " + name + " not started: node " + (_node ? _node->Path() : std::string("?")) +
                     " is inactive");
        return {};
    }
    return GetRuntime().Routines().Start(std::move(routine), this, std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_node) GetRuntime().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_node) GetRuntime().Routines().StopAllOf(this);
}

RoutineHandle Component::DelayedCall(double seconds, std::function<void()> action, bool unscaled) {
    return StartRoutine(DelayedCallRoutine(seconds, unscaled, std::move(action)), "DelayedCall");
}

}  // namespace koikoi::engine

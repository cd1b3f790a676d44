/*
 * Runs Advise on a worker with its own copy of the view, and sets abandoned futures aside until
 * they finish.
 */
#include "ai/AsyncAdvice.h"

#include <algorithm>
#include <chrono>

namespace koikoi::ai {
namespace {

bool Done(const std::future<Advice>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void AsyncAdvice::Start(const MasterOpponent& master, const SideView& view) {
    Drop();
    _result = std::async(std::launch::async, [&master, view] { return Advise(master, view); });
}

void AsyncAdvice::Drop() {
    // Destroying or overwriting an unfinished std::async future blocks until its task ends, so it
    // is parked here and erased only once done.
    if (_result.valid()) _abandoned.push_back(std::move(_result));
    std::erase_if(_abandoned, [](const std::future<Advice>& f) { return Done(f); });
}

bool AsyncAdvice::Ready() const {
    return _result.valid() && Done(_result);
}

}  // namespace koikoi::ai

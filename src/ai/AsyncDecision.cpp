/*
 * Runs one decision at a time on a worker and carries its thinking time back with the choice.
 */
#include "ai/AsyncDecision.h"

#include <chrono>

namespace koikoi::ai {

void AsyncDecision::Start(const ViewOpponent& opponent, const SideView& view) {
    // Assigning over the old future would block too, but only after the new task had been
    // launched, so the two would overlap.
    if (_result.valid()) _result.wait();
    _result = std::async(std::launch::async, [&opponent, view] {
        const auto start = std::chrono::steady_clock::now();
        const int choice = opponent.Decide(view);
        return Outcome{choice, std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count()};
    });
}

bool AsyncDecision::Ready() const {
    return _result.valid() && _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int AsyncDecision::Take() {
    const Outcome outcome = _result.get();
    _takenMs = outcome.ms;
    return outcome.choice;
}

}  // namespace koikoi::ai

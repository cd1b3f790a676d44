#include "ai/AsyncDecision.h"

#include <chrono>

namespace koikoi::ai {

void AsyncDecision::Start(const ViewOpponent& opponent, const SideView& view) {
    if (_result.valid()) _result.wait();
    _result = std::async(std::launch::async, [&opponent, view] { return opponent.Decide(view); });
}

bool AsyncDecision::Ready() const {
    return _result.valid() && _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int AsyncDecision::Take() {
    return _result.get();
}

}  // namespace koikoi::ai

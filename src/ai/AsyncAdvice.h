// The Master's advice worked out on a worker thread: Start copies the view, the caller polls Ready
// each frame and Takes the advice once it is there. Starting again drops the advice that was being
// worked out (it is waited for first, off the caller's way only as long as one search lasts).
#pragma once

#include <future>

#include "ai/Advice.h"

namespace koikoi::ai {

class AsyncAdvice {
public:
    // `master` must outlive the advice.
    void Start(const MasterOpponent& master, const SideView& view) {
        if (_result.valid()) _result.wait();
        _result = std::async(std::launch::async, [&master, view] { return Advise(master, view); });
    }
    bool Running() const { return _result.valid(); }
    bool Ready() const {
        return _result.valid() && _result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    Advice Take() { return _result.get(); }

private:
    std::future<Advice> _result;
};

}  // namespace koikoi::ai

// The Master's advice worked out on a worker thread: Start copies the view, the caller polls Ready
// each frame and Takes the advice once it is there. Starting again (or Drop) abandons the advice
// being worked out without waiting for it: its worker finishes on its own and is let go of once done.
#pragma once

#include <future>
#include <vector>

#include "ai/Advice.h"

namespace koikoi::ai {

class AsyncAdvice {
public:
    // `master` must outlive the advice (and any abandoned one still running).
    void Start(const MasterOpponent& master, const SideView& view);
    void Drop();
    bool Running() const { return _result.valid(); }
    bool Ready() const;
    Advice Take() { return _result.get(); }

private:
    std::future<Advice> _result;
    std::vector<std::future<Advice>> _abandoned;
};

}  // namespace koikoi::ai

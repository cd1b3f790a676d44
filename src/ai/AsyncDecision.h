// Thinking off the frame thread: Start copies the view and runs the opponent's decision on a
// worker thread; the caller polls Ready each frame and Takes the choice once it is there. The
// opponent is only read (ViewOpponent::Decide is const), so several decisions may run at once.
#pragma once

#include <future>

#include "ai/ViewOpponent.h"

namespace koikoi::ai {

class AsyncDecision {
public:
    // Starts a decision; one already running is waited for and dropped first. `opponent` must
    // outlive the decision.
    void Start(const ViewOpponent& opponent, const SideView& view);
    bool Running() const { return _result.valid(); }
    bool Ready() const;
    // The choice (waits if it is not ready yet); the decision is then over.
    int Take();
    // How long the last decision taken thought, in milliseconds (on its worker).
    float TakenMs() const { return _takenMs; }

private:
    struct Outcome {
        int choice = 0;
        float ms = 0;
    };
    std::future<Outcome> _result;
    float _takenMs = 0;
};

}  // namespace koikoi::ai

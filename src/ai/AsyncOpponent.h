// A fair opponent that thinks on a worker thread, for the game scene: when the engine starts to wait
// for a choice (Ready), the decision starts on the worker with that moment's view; the engine keeps
// waiting, frame by frame, until the choice is there and its own pause is over, whichever is later,
// and then takes it. The choice is the one the wrapped opponent makes from the same view, so a game
// plays exactly as with the opponent asked directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/AsyncDecision.h"
#include "ai/ViewOpponent.h"

namespace koikoi::ai {

class AsyncOpponent final : public IOpponent {
public:
    // `waitWhenDue`: once the engine's pause is over, wait for the worker in that frame (a run with a
    // fixed frame time then reaches every action in the same frame, however fast the machine is).
    explicit AsyncOpponent(std::unique_ptr<ViewOpponent> inner, bool waitWhenDue = false);
    ~AsyncOpponent() override;

    int SelectTefuda(const KoikoiMain& main, int side) override;
    int SelectTarget(const KoikoiMain& main, int side) override;
    bool SelectKoikoi(const KoikoiMain& main, int side) override;
    bool Ready(const KoikoiMain& main, int side, bool due) override;

    const ViewOpponent& Inner() const { return *_inner; }
    // Per decision taken: the worker's thinking time, and the frames the engine waited for it after
    // its pause was over.
    struct Stats {
        std::vector<float> thinkMs;
        long long lateFrames = 0;
    };
    const Stats& GetStats() const { return _stats; }

private:
    int Choice(const SideView& view);

    std::unique_ptr<ViewOpponent> _inner;
    bool _waitWhenDue;
    AsyncDecision _decision;  // destroyed first: it waits for a running decision
    std::uint64_t _pending = 0;  // hash of the view being decided
    Stats _stats;
};

}  // namespace koikoi::ai

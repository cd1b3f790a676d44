// An opponent that decides from a SideView alone: the engine's state is turned into the deciding
// side's view here, and nothing else of the engine reaches the decision.
#pragma once

#include "ai/SideView.h"
#include "match/IOpponent.h"

namespace koikoi::ai {

class ViewOpponent : public IOpponent {
public:
    int SelectTefuda(const KoikoiMain& main, int side) final;
    int SelectTarget(const KoikoiMain& main, int side) final;
    bool SelectKoikoi(const KoikoiMain& main, int side) final;

    // The choice at the view's decision: a hand slot (PlayHand), a field slot of view.targets
    // (HandTarget, DrawTarget), or 1 for koi-koi and 0 to stop (Koikoi). Safe to call from any
    // thread at once for an opponent whose settings do not change.
    virtual int Decide(const SideView& view) const = 0;
    virtual const char* Name() const = 0;

    // The decision the engine waits for in its current state (the hand card in WaitOpponent, a
    // target in WaitMultiTefuda / WaitMultiMekuri, koi-koi otherwise).
    static SideView::Decision DecisionAt(const KoikoiMain& main);
};

}  // namespace koikoi::ai

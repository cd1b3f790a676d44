// Answers for the player the way a simple, predictable player would: plays the hand card the
// opponent's capture rule would choose, takes the more valuable of two targets, calls koi-koi by
// a simple rule, closes results, and taps between rounds. Used by koikoi-sim and the tests.
#pragma once

#include <functional>

#include "match/KoikoiMain.h"

namespace koikoi {

class AutoPlayer {
public:
    // Called with the hand slot just before it is played (the scene stores it in the save).
    std::function<void(int slot)> onSelectTefuda;
    // When set, this opponent makes the player's card, target and koi-koi choices instead of the
    // simple rules below (it must outlive the auto-player).
    IOpponent* player = nullptr;

    // Acts on the engine's current state; call once per frame after DoUpdate.
    void Act(KoikoiMain& main) const;

    // Koi-koi while at least three cards remain in hand, the pile is worth less than 7 points,
    // and the opponent is neither close to a yaku nor has called koi-koi itself.
    static bool WantsKoikoi(const KoikoiMain& main);
    // Position (0 or 1) in the target list of the more valuable field card; the first on ties.
    static int BestTargetIndex(const KoikoiMain& main);
};

}  // namespace koikoi

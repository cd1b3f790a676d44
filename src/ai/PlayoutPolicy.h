// The fast policy the search plays rounds out with, for both sides: capture the most valuable card
// it can (hand card and target together), else throw away the cheapest card; take the more
// valuable of two targets; stop at the first yaku. One move in eight is random, so that playouts
// from one world differ.
#pragma once

#include "ai/LeanRound.h"
#include "ai/SearchRandom.h"

namespace koikoi::ai {

struct PlayoutPolicy {
    static int ChooseHand(const LeanRound& round, SearchRandom& random);
    static int ChooseTarget(const LeanRound& round);
    // Plays the round to its end.
    static void PlayOut(LeanRound& round, SearchRandom& random);
};

}  // namespace koikoi::ai

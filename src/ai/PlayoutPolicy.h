// The fast policy the search plays rounds out with, for both sides: capture the most valuable card
// it can (hand card and target together), else throw away the cheapest card; take the more
// valuable of two targets. After a yaku it calls koi-koi as a careful player does: with three cards
// or more in hand, under seven points, while the other side has no yaku and is not one card from
// a set of three or the third light; otherwise it stops (stopping at every first yaku left the
// worth of going on, for either side, out of the playouts). One move in eight is random, so that
// playouts from one world differ.
#pragma once

#include "ai/LeanRound.h"
#include "ai/SearchRandom.h"

namespace koikoi::ai {

struct PlayoutPolicy {
    static int ChooseHand(const LeanRound& round, SearchRandom& random);
    static int ChooseTarget(const LeanRound& round);
    // Whether the side to move, having just made a yaku, goes on.
    static bool ChooseKoikoi(const LeanRound& round);
    // Plays the round to its end.
    static void PlayOut(LeanRound& round, SearchRandom& random);
};

}  // namespace koikoi::ai

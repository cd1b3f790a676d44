// The fast policy the search plays rounds out with, for both sides. A capture is scored by the
// cards' values, the points it makes, how near it brings a set of three or the lights, and what it
// keeps from the other side; with no capture it lays the card that would give the other side least
// (a card of a month no one can take any more first). Of two targets it takes the one scored best
// the same way. After a yaku it calls koi-koi only with three cards or more in hand, under seven
// points, and while the other side has no yaku and is not one card from a set of three or the
// third light (always stopping at the first yaku left the value of going on out of the search).
// One move in eight is random, so that playouts from one world differ.
#pragma once

#include "ai/LeanRound.h"
#include "ai/SearchRandom.h"

namespace koikoi::ai {

struct PlayoutPolicy {
    static int ChooseHand(const LeanRound& round, SearchRandom& random);
    static int ChooseTarget(const LeanRound& round);
    static bool ChooseKoikoi(const LeanRound& round);
    // Plays the round to its end.
    static void PlayOut(LeanRound& round, SearchRandom& random);
};

}  // namespace koikoi::ai

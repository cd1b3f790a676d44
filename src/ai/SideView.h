// What one side can know of a round: its own hand, the field, both captured piles, the number of
// cards in the other hand and in the pile, the card that is moving, and the public game state. It
// is a plain value built from the engine in one place (Of); the fair players see the round only
// through it, so they cannot read the other hand or the order of the pile.
#pragma once

#include <array>
#include <cstdint>

namespace koikoi {
class KoikoiMain;
}

namespace koikoi::ai {

struct SideView {
    enum class Decision : std::int8_t { PlayHand, HandTarget, DrawTarget, Koikoi };

    int side = 1;  // 0 the player's seat, 1 the opponent's
    Decision decision = Decision::PlayHand;
    std::array<std::int8_t, 8> hand{};   // own hand by slot, -1 empty (slots 0 to handCount - 1 hold cards)
    int handCount = 0;
    std::array<std::int8_t, 14> field{};  // field by slot, -1 empty
    std::array<std::array<std::int8_t, 48>, 2> captured{};  // captured cards by side, in capture order
    std::array<int, 2> capturedCount{};
    int otherHandCount = 0;
    int otherVoidMonths = 0;  // months the other hand holds no card of, if it captures whenever it can
    int pileCount = 0;  // cards left to draw
    // For a target choice: the moving card, the two field slots to choose from, and (for the drawn
    // card) the slot the hand card took this turn (-1 if it took none).
    int movingCard = -1;
    std::array<int, 2> targets{-1, -1};
    int handTakenSlot = -1;
    // For the hand-target choice, the hand slot of the moving card.
    int movingSlot = -1;
    // The hand card this turn has already played and laid or is taking with, for a draw-target choice.
    std::array<std::int8_t, 4> turnCaptures{-1, -1, -1, -1};
    int turnCaptureCount = 0;
    int koikoi = 0;  // 0 none, 1 the player called last, 2 the opponent called last
    int rounds = 1;
    int life = 25;
    int score = 0;
    bool tsukiHana = false;

    // The view of `side` at the engine's current decision point.
    static SideView Of(const KoikoiMain& main, int side, Decision decision);
    // Whether `card` is visible to this side (own hand, field, a captured pile, the moving card).
    bool Sees(int card) const;
    // A hash of the whole view: equal views give equal hashes (seeds the search).
    std::uint64_t Hash() const;
};

}  // namespace koikoi::ai

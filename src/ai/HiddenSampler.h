// Deals the cards a side cannot see, consistently with all it has seen: the other hand holds no card
// of a month that was on the field when the other side laid a hand card without a capture (as long
// as enough cards remain for that; a side that does not always capture may break the rule), and
// otherwise every unseen card is equally likely to be in the other hand or anywhere in the pile.
// The world is a LeanRound at the view's decision point.
#pragma once

#include <array>
#include <cstdint>

#include "ai/LeanRound.h"
#include "ai/SearchRandom.h"
#include "ai/SideView.h"

namespace koikoi::ai {

class HiddenSampler {
public:
    explicit HiddenSampler(const SideView& view);
    // The position with the hidden cards dealt afresh.
    void Sample(SearchRandom& random, LeanRound& world) const;
    int HiddenCount() const { return _hiddenCount; }

private:
    const SideView& _view;
    LeanRound _known;  // the position with the hidden places left empty
    std::array<std::int8_t, 48> _hidden{};
    int _hiddenCount = 0;
    int _allowedCount = 0;  // hidden cards of months the other hand may hold
};

}  // namespace koikoi::ai

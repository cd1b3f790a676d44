// Deals the cards a side cannot see: every card outside its view is equally likely to be in the
// other hand or anywhere in the pile, so a sampled world is consistent with all it has seen. The
// world is a LeanRound at the view's decision point.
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
};

}  // namespace koikoi::ai

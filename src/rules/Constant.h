// Game-wide constants of the card rules.
#pragma once

namespace koikoi {

struct Constant {
    // Cards in the deck: twelve months of four cards.
    static constexpr int FudaNum = 48;
};

}  // namespace koikoi

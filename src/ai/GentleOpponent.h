// The Gentle opponent for learners: fair (no rigging), it captures the most valuable card it sees
// but often plays a card at random, takes the cheaper of two targets as often as not, and calls
// koi-koi too boldly. Its slips come from its own numbers, seeded by the position, so a game
// replays the same.
#pragma once

#include <cstdint>

#include "ai/ViewOpponent.h"

namespace koikoi::ai {

class GentleOpponent final : public ViewOpponent {
public:
    explicit GentleOpponent(std::uint64_t seed = 1) : _seed(seed) {}
    int Decide(const SideView& view) const override;
    const char* Name() const override { return "gentle"; }

private:
    std::uint64_t _seed;
};

}  // namespace koikoi::ai

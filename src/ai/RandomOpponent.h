// A random legal player: every hand card, target and koi-koi answer equally likely. The floor every
// opponent must beat.
#pragma once

#include <cstdint>

#include "ai/ViewOpponent.h"

namespace koikoi::ai {

class RandomOpponent final : public ViewOpponent {
public:
    explicit RandomOpponent(std::uint64_t seed = 1) : _seed(seed) {}
    int Decide(const SideView& view) const override;
    const char* Name() const override { return "random"; }

private:
    std::uint64_t _seed;
};

}  // namespace koikoi::ai

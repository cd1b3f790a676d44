/*
 * Expands one 32-bit seed into the four state words.
 */
#include "rules/GameRandom.h"

#include <chrono>

namespace koikoi {

GameRandom::GameRandom() {
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count() /
                       100;
    SetSeed(static_cast<std::uint32_t>(ticks));
}

void GameRandom::SetSeed(std::uint32_t seed) {
    constexpr std::uint32_t kMul = 0xC2B2AE3Du;
    _x = seed;
    // Unsigned arithmetic wraps modulo 2^32. Seed 0 gives _y = 1, so the state is never all zero,
    // where xorshift would stick.
    _y = _x * kMul + 1;
    _z = _y * kMul + 1;
    _w = _z * kMul + 1;
    _first = true;
}

}  // namespace koikoi

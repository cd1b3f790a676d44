/*
 * Produces repeatable random numbers from four words of state: seeding derives them all from one
 * value, and each draw shifts them along and counts itself.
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
    // The + 1 steps keep the state from being all zero, which xorshift could never leave.
    _x = seed;
    _y = _x * kMul + 1;
    _z = _y * kMul + 1;
    _w = _z * kMul + 1;
    _first = true;
}

std::uint32_t GameRandom::GetNext() {
    std::uint32_t t = _x ^ (_x << 11);
    t = t ^ (t >> 8);
    const std::uint32_t result = t ^ _w ^ (_w >> 19);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = result;
    _first = false;
    ++Count;
    return result;
}

int GameRandom::Range(int min, int max) {
    // Drawn before the early return, so even a trivial range advances the sequence and Count.
    const auto v = static_cast<std::int32_t>(GetNext());
    if (max < 2) return min;
    // Magnitude in 64 bits, so that -2^31 stays well defined (2^31 mod (max - 1)).
    const std::int64_t magnitude = v < 0 ? -static_cast<std::int64_t>(v) : v;
    // Range(0, 5) with v = -7 gives 7 mod 4 = 3.
    return min + static_cast<int>(magnitude % (static_cast<std::int64_t>(max) - 1));
}

}  // namespace koikoi

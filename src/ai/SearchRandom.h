// The search's own random numbers (xorshift64*), apart from the game's generator so that thinking
// never changes the deal. Seeded explicitly: the same seed gives the same numbers.
#pragma once

#include <cstdint>

namespace koikoi::ai {

class SearchRandom {
public:
    explicit SearchRandom(std::uint64_t seed) : _s(Mix(seed)) {}
    std::uint64_t Next() {
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        return _s * 2685821657736338717ULL;
    }
    // 0 to n - 1 (n > 0).
    int Below(int n) { return static_cast<int>((Next() >> 33) % static_cast<std::uint64_t>(n)); }
    // A well-spread, never zero state from any seed (splitmix64 finaliser).
    static std::uint64_t Mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        x ^= x >> 31;
        return x ? x : 1;
    }

private:
    std::uint64_t _s;
};

}  // namespace koikoi::ai

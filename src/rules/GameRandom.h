// The game's one random generator (xorshift-128). All chance in a match comes from it, so a game
// is reproduced exactly by its seed and the number of values drawn since seeding (`Count`).
#pragma once

#include <cstdint>

#include "core/Singleton.h"

namespace koikoi {

class GameRandom : public Singleton<GameRandom> {
public:
    // Seeded from the clock (ticks of 100 ns, low 32 bits).
    GameRandom();
    explicit GameRandom(std::uint32_t seed) { SetSeed(seed); }

    // Restarts the sequence; `Count` is left as it is.
    void SetSeed(std::uint32_t seed);
    // Inline: the shuffle draws about a hundred values a round.
    std::uint32_t GetNext() {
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
    // min + (|v| mod (max - 1)) for the next value v read as signed: Range(0, n) yields 0 to n - 2.
    int Range(int min, int max) {
        const auto v = static_cast<std::int32_t>(GetNext());
        if (max < 2) return min;
        // |v| is at most 2^31 and max - 1 below 2^31: both fit 32 unsigned bits, -2^31 included.
        const std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
        return min + static_cast<int>(magnitude % static_cast<std::uint32_t>(max - 1));
    }

    // Values drawn since `Count` was last set; the save logic reads and restores it.
    int Count = 0;

private:
    std::uint32_t _x = 0;
    std::uint32_t _y = 0;
    std::uint32_t _z = 0;
    std::uint32_t _w = 0;
    bool _first = true;
};

}  // namespace koikoi

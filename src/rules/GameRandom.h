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
    std::uint32_t GetNext();
    // min + (|v| mod (max - 1)) for the next value v read as signed: Range(0, n) yields 0 to n - 2.
    int Range(int min, int max);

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

// A captured pile as the counts the yaku are made of, with the points of each yaku family from the
// last check; the rollouts' copy of the captured pile and its scoring (no card arrays, no allocation).
#pragma once

#include <array>
#include <cstdint>

namespace koikoi::ai {

struct LeanPile {
    // Families in the order of the full scoring: lights, both ribbon sets, red, blue, boar-deer-
    // butterflies, cherry viewing, moon viewing, ribbons, animals, plain cards.
    static constexpr int Families = 10;

    std::uint64_t cards = 0;  // bit per captured card id
    std::int8_t count = 0, lights = 0, plain = 0, ribbons = 0, red = 0, blue = 0, animals = 0, boar = 0;
    bool rain = false, sake = false, moon = false, cherry = false;
    std::array<std::int8_t, Families> points{};
    int total = 0;

    void Add(int card);
    bool Holds(int card) const { return (cards >> card) & 1U; }
    // Re-scores the pile; true when a family now scores and scored differently before (a new or
    // grown yaku, which offers the koi-koi choice).
    bool Check(bool tsukiHana);
};

}  // namespace koikoi::ai

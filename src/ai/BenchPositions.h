// The fixed positions of the search bench: the views the opponent's seat had at its decisions in
// fair games of the seed's opponent against itself, from a fixed seed. The same build of the rules
// always yields the same positions.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/SideView.h"

namespace koikoi::ai {

std::vector<SideView> BenchPositions(int count, std::uint32_t seed = 20240101U);

// Searches every position with a fixed budget and seed; the signature hashes every choice and
// value, so a change that alters the search changes it and a refactor keeps it.
struct BenchSignature {
    int positions = 0;
    long long playouts = 0;
    std::uint64_t signature = 0;
};
BenchSignature RunBench(const std::vector<SideView>& positions, int worlds, std::uint64_t seed = 1);

}  // namespace koikoi::ai

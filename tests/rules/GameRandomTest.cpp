/*
 * Pins the sequence GameRandom draws from a seed and the bounds of Range. FirstValue works out the
 * first draw independently, so the generator is compared with the formula and not with itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "rules/GameRandom.h"

using namespace koikoi;

namespace {
// Straight from the definition: seed expansion and one xorshift-128 step.
std::uint32_t FirstValue(std::uint32_t seed) {
    // The products wrap at 32 bits, and the expansion depends on that.
    const std::uint32_t x = seed, y = x * 0xC2B2AE3Du + 1, z = y * 0xC2B2AE3Du + 1, w = z * 0xC2B2AE3Du + 1;
    std::uint32_t t = x ^ (x << 11);
    t ^= t >> 8;
    return t ^ w ^ (w >> 19);
}
}  // namespace

TEST(GameRandom, SeedZeroAndReseedingRepeat) {
    GameRandom random(0);
    const std::uint32_t z = 0xC2B2AE3Eu;  // y = 1, z = 1 * mul + 1
    EXPECT_EQ(random.GetNext(), FirstValue(0));
    // With x = 0, t stays 0 and the draw comes from w alone.
    EXPECT_EQ(FirstValue(0), (z * 0xC2B2AE3Du + 1) ^ ((z * 0xC2B2AE3Du + 1) >> 19));
    std::uint32_t first[5];
    random.SetSeed(77);
    for (auto& v : first) v = random.GetNext();
    random.SetSeed(77);
    for (auto v : first) EXPECT_EQ(random.GetNext(), v);
    // One draw after seed 0, then five after each of the two reseeds.
    EXPECT_EQ(random.Count, 11) << "seeding does not reset the draw count";
}

TEST(GameRandom, RangeDivisorIsMaxMinusOne) {
    GameRandom random(12345);
    std::set<int> seen100, seen24;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(random.Range(0, 2), 0);
        seen100.insert(random.Range(0, 100));
        seen24.insert(random.Range(0, 24) + 24);
    }
    EXPECT_EQ(*seen100.begin(), 0);
    // Remainders by 100 - 1 = 99 run from 0 to 98, so 99 does not come up.
    EXPECT_EQ(*seen100.rbegin(), 98);
    EXPECT_EQ(seen100.size(), 99u);
    EXPECT_EQ(*seen24.begin(), 24);
    EXPECT_EQ(*seen24.rbegin(), 46);
}

TEST(GameRandom, RangeWithNonZeroMinStaysWithinMinToMinPlusMaxMinusTwo) {
    GameRandom random(1);
    for (int i = 0; i < 100000; ++i) {
        const int v = random.Range(3, 10);
        ASSERT_GE(v, 3);
        // The divisor is 10 - 1 = 9 whatever min is, so the results are 3 + 0 to 3 + 8.
        ASSERT_LE(v, 11);
    }
    EXPECT_EQ(random.Range(5, 1), 5) << "a max below 2 yields min";
}

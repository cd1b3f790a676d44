/*
 * Checks the static table behind Fuda, which gives month, kind, flag and score for card ids 0 to
 * 47, four cards to a month. Ids outside that range are expected to give zero or None, and that
 * includes the -1 of an empty slot.
 */
#include <gtest/gtest.h>

#include "rules/Fuda.h"

using namespace koikoi;

TEST(Fuda, TableIsTwelveMonthsOfFourWithOneKindAndAtMostOneFlag) {
    // Indexed by the kind bit itself, so the highest bit, 16, needs 17 entries.
    int kinds[17] = {};
    for (int id = 0; id < 48; ++id) {
        EXPECT_EQ(Fuda::GetMonth(id), id / 4 + 1) << id;
        const int kind = static_cast<int>(Fuda::GetKind(id));
        // Clearing the lowest set bit leaves 0 for a single bit but also for no bit, hence the
        // separate check against zero.
        EXPECT_EQ(kind & (kind - 1), 0) << "exactly one kind bit, card " << id;
        EXPECT_NE(kind, 0) << id;
        ++kinds[kind];
        // The shift drops the low eight bits, which leaves the flag bits from bit 8 up.
        const int flag = static_cast<int>(Fuda::GetYakuFlag(id)) >> 8;
        EXPECT_EQ(flag & (flag - 1), 0) << "at most one flag, card " << id;
    }
    EXPECT_EQ(kinds[1], 4);    // lights
    EXPECT_EQ(kinds[2], 1);    // the rain light
    EXPECT_EQ(kinds[4], 9);    // animals
    EXPECT_EQ(kinds[8], 10);   // ribbons
    EXPECT_EQ(kinds[16], 24);  // plain cards
    EXPECT_EQ(Fuda::GetAttribute(Fuda::SakuraId), Fuda::SakuraAttribute);
    EXPECT_EQ(Fuda::GetAttribute(Fuda::TsukiId), Fuda::TsukiAttribute);
    EXPECT_TRUE(Fuda::Has(Fuda::SakazukiId, Fuda::YakuFlag::Sakazuki));
}

TEST(Fuda, NoCardYieldsZeroEverywhere) {
    for (int id : {-1, -7, 48, 1000}) {
        EXPECT_EQ(Fuda::GetAttribute(id), 0);
        EXPECT_EQ(Fuda::GetKind(id), Fuda::Kind::None);
        EXPECT_EQ(Fuda::GetYakuFlag(id), Fuda::YakuFlag::None);
        EXPECT_EQ(Fuda::GetMonth(id), 0);
        EXPECT_EQ(Fuda::GetThinkScore(id, true), 0);
    }
}

TEST(Fuda, ThinkScoreMatchesTheValueTable) {
    // Values without and with the moon/cherry-blossom house rule, by card id.
    const int plain[48] = {20, 12, 2, 2, 9,  12, 1, 1, 20, 12, 2, 2, 9,  9,  1, 1, 9, 9, 1, 1, 12, 12, 1, 1,
                           12, 9,  1, 1, 20, 9,  2, 2, 9,  12, 1, 1, 12, 12, 1, 1, 8, 9, 9, 1, 20, 2,  2, 2};
    // Five cards differ from the plain table: 8 and 28 rise from 20 to 25, 32 from 9 to 30, and 34
    // and 35 from 1 to 2.
    const int rule[48] = {20, 12, 2, 2, 9,  12, 1, 1, 25, 12, 2, 2, 9,  9,  1, 1, 9, 9, 1, 1, 12, 12, 1, 1,
                          12, 9,  1, 1, 25, 9,  2, 2, 30, 12, 2, 2, 12, 12, 1, 1, 8, 9, 9, 1, 20, 2,  2, 2};
    for (int id = 0; id < 48; ++id) {
        EXPECT_EQ(Fuda::GetThinkScore(id, false), plain[id]) << id;
        EXPECT_EQ(Fuda::GetThinkScore(id, true), rule[id]) << id;
    }
}

/*
 * Loads small positions and reads HintAgari and HintReach, the bit masks of the yaku a side has
 * completed and of those still within its reach. The first test reads them straight after loading,
 * with no frame run, and varies the two captured piles and the sake rule. The second plays one
 * player turn and checks that the lineup actions carry the masks along with the piles.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "rules/MaskYaku.h"

using namespace koikoi;
using namespace koikoi::test;

TEST(Hint, MasksOfTheFirstSide) {
    using M = MaskYaku;
    struct Case {
        const char* name;
        std::vector<int> own, other;
        bool tsukiHana;
        int agari, reach;
    };
    // A card in the other pile is out of reach. With lights 0, 8 and 28 held, 44 and the rain
    // light 40 are both free and give Shiko and Ameshiko; once the other side has 44 only Ameshiko
    // remains, and once it has 40 too, nothing.
    const Case cases[] = {
        {"two red poem ribbons", {1, 5}, {}, false, 0, M::Akatan},
        {"two red while the other side holds one", {1, 5}, {9}, false, 0, 0},
        {"three red and two blue", {1, 5, 9, 21, 33}, {}, false, M::Akatan, M::AkatanAotan},
        {"three red and three blue", {1, 5, 9, 21, 33, 37}, {}, false, M::AkatanAotan, 0},
        {"two blue", {21, 37}, {}, false, 0, M::Aotan},
        {"boar and deer", {24, 36}, {}, false, 0, M::Inoshika},
        {"boar, deer, butterflies", {24, 36, 20}, {}, false, M::Inoshika, 0},
        {"moon and sake cup without the rule", {28, 32}, {}, false, 0, M::Sakazuki},
        {"moon and sake cup with the rule", {28, 32}, {}, true, M::Tsukimi, M::Sakazuki | M::Hanami},
        {"cherry blossom alone with the rule", {8}, {}, true, 0, M::Hanami},
        {"cherry blossom when the other side has the sake cup", {8}, {32}, true, 0, 0},
        {"two lights", {0, 8}, {44}, false, 0, M::Sanko},
        {"two lights against two", {0, 8}, {28, 44}, false, 0, 0},
        {"two lights and the rain light", {0, 40, 8}, {}, false, 0, M::Ameshiko},
        {"three lights, other none", {0, 8, 28}, {}, false, M::Sanko, M::Ameshiko | M::Shiko},
        {"three lights, other one", {0, 8, 28}, {44}, false, M::Sanko, M::Ameshiko},
        {"three lights, other one and the rain light", {0, 8, 28}, {44, 40}, false, M::Sanko, 0},
        {"three lights and the rain light", {0, 8, 28, 40}, {}, false, M::Ameshiko, M::Goko},
        {"four lights", {0, 8, 28, 44}, {}, false, M::Shiko, 0},
        {"five lights", {0, 8, 28, 44, 40}, {}, false, M::Goko, 0},
    };
    for (const auto& c : cases) {
        Harness h;
        // Cards 2, 3 and 6 occur in no case's piles; a card listed twice would fail in ToSave.
        h.Load({.playerHand = {2},
                .opponentHand = {3},
                .field = {6},
                .playerPile = c.own,
                .opponentPile = c.other,
                .tsukiHana = c.tsukiHana});
        EXPECT_EQ(h.main.HintAgari[0], c.agari) << c.name;
        EXPECT_EQ(h.main.HintReach[0], c.reach) << c.name;
    }
}

TEST(Hint, BothSidesAreComputedAndTravelWithThePiles) {
    Harness h;
    h.Load({.playerHand = {2, 0},
            .opponentHand = {3},
            .field = {6, 29},
            .playerPile = {8, 44},
            .opponentPile = {21, 33},
            .next = {7}});
    EXPECT_EQ(h.main.HintReach[0], MaskYaku::Sanko);
    EXPECT_EQ(h.main.HintReach[1], MaskYaku::Aotan);
    h.main.SetKirifuda(1, true);  // the Jan light on nothing: laid on the field
    ASSERT_TRUE(h.RunToState(KoikoiMain::State::WaitOpponent));
    // Guards against a loop that finds no player lineup and so checks nothing.
    bool sawPlayer = false;
    for (const auto& a : h.actions) {
        if (a.Kind == GameActionKind::LineupTorifudaKasu && a.ValueInt0 == 1) {
            EXPECT_EQ(a.ValueInt2, MaskYaku::Aotan);
        }
        // The turn captures 6 with the drawn 7, both plain, so no yaku is completed. Card 0 lies
        // on the field, in neither pile, and can still be the third light beside 8 and 44, which
        // keeps Sanko in reach.
        if (a.Kind == GameActionKind::LineupTorifuda && a.ValueInt0 == 0) {
            sawPlayer = true;
            EXPECT_EQ(a.ValueInt3, 0);
            EXPECT_EQ(a.ValueInt4, MaskYaku::Sanko);
            EXPECT_FALSE(a.ValueList2.has_value()) << "no animals captured: no list";
        }
    }
    EXPECT_TRUE(sawPlayer) << "the drawn Feb plain card captured the Feb plain card";
}

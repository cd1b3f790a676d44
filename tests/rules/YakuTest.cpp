/*
 * Checks how a Torifuda pile scores its captured cards: ids go in through Add, CheckYaku evaluates
 * them, and the tests read the entries, the total and what is new since the evaluation before. A
 * card id is four times its month, counted from 0, plus its position in the month, so the deck
 * runs from 0 to 47. The look-ahead is compared with a full evaluation on random piles, the saved
 * list with arrays of different lengths, and the hand yaku go through their own check over a
 * FudaList.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <span>
#include <vector>

#include "rules/Fuda.h"
#include "rules/FudaList.h"
#include "rules/Torifuda.h"

using namespace koikoi;

namespace {
// The pile comes back unevaluated, so a test must call CheckYaku before it reads points. The cards
// are added in list order, which the display order test relies on.
Torifuda Pile(std::initializer_list<int> cards) {
    Torifuda pile;
    for (int c : cards) pile.Add(c);
    return pile;
}

std::vector<int> Cards(const Yaku& yaku, int kind) {
    return yaku.GetYakuInfo(kind).fuda.ToVector();
}

struct PileCase {
    const char* name;
    std::vector<int> cards;
    bool tsukiHana;
    std::vector<std::pair<int, int>> points;  // kind, points; every other kind scores 0
};
}  // namespace

TEST(Yaku, PilesScoreTheirYaku) {
    // The extras in these rows are worth one point apiece. Three blue ribbons make 5 and a red one
    // beside them gives Aotan 6; all ten ribbons give AkaAotan 10 + 4 = 14 and Tan 1 + 5 = 6. Kasu
    // starts at 1 with ten cards, so 24 plain cards give 1 + 14 = 15.
    const PileCase cases[] = {
        {"three lights", {0, 8, 28}, false, {{Yaku::Hikari, 5}}},
        {"four lights", {0, 8, 28, 44}, false, {{Yaku::Hikari, 8}}},
        {"five lights", {0, 8, 28, 44, 40}, false, {{Yaku::Hikari, 10}}},
        {"three with the rain light", {0, 8, 40}, false, {}},
        {"four with the rain light", {0, 8, 40, 28}, false, {{Yaku::Hikari, 7}}},
        {"red poem ribbons and two more", {1, 5, 9, 13, 17}, false, {{Yaku::Akatan, 7}, {Yaku::Tan, 1}}},
        {"blue ribbons with a red one", {21, 33, 37, 1}, false, {{Yaku::Aotan, 6}}},
        {"all ten ribbons",
         {1, 5, 9, 13, 17, 21, 25, 33, 37, 42},
         false,
         {{Yaku::AkaAotan, 14}, {Yaku::Tan, 6}}},
        {"boar deer butterflies, sake cup, Feb animal",
         {24, 36, 20, 32, 4},
         false,
         {{Yaku::Inoshika, 7}, {Yaku::Tane, 1}}},
        {"nine plain cards and the sake cup", {2, 3, 6, 7, 10, 11, 14, 15, 18, 32}, false, {{Yaku::Kasu, 1}}},
        {"moon and sake cup without the rule", {28, 32}, false, {}},
        {"moon and sake cup with the rule", {28, 32}, true, {{Yaku::Tsukimi, 5}}},
        {"both sake yaku", {28, 8, 32}, true, {{Yaku::Tsukimi, 5}, {Yaku::Hanami, 5}}},
        {"two ribbons", {1, 5}, false, {}},
        {"all 24 plain cards",
         {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31, 34, 35, 38, 39, 43, 45, 46, 47},
         false,
         {{Yaku::Kasu, 15}}},
    };
    for (const auto& c : cases) {
        Torifuda pile;
        for (int card : c.cards) pile.Add(card);
        pile.CheckYaku(c.tsukiHana);
        int total = 0;
        // Walks through the kinds that the row leaves out as well, so a yaku scored by mistake
        // fails the case just as a missing one does.
        for (int kind = 0; kind < Yaku::MaxKind; ++kind) {
            int expected = 0;
            for (auto [k, p] : c.points)
                if (k == kind) expected = p;
            EXPECT_EQ(pile.GetYaku().GetYakuInfo(kind).monsuu, expected) << c.name << ", kind " << kind;
            total += expected;
        }
        EXPECT_EQ(pile.GetYaku().monsuu, total) << c.name;
        EXPECT_EQ(pile.AllCount(), static_cast<int>(c.cards.size())) << c.name;
    }
}

TEST(Yaku, EntryCardsAreOrderedForDisplay) {
    Torifuda ribbons = Pile({13, 33, 5, 21, 1, 9, 37});
    ribbons.CheckYaku(false);
    // The extra ribbon 13 comes first, then the blue ones 33, 21, 37 and then the red ones 5, 1,
    // 9, both groups in the order they were captured.
    EXPECT_EQ(Cards(ribbons.GetYaku(), Yaku::AkaAotan), (std::vector<int>{13, 33, 21, 37, 5, 1, 9}));
    Torifuda animals = Pile({4, 20, 36, 24});
    animals.CheckYaku(false);
    // Here the three cards that make the yaku lead and the extra animal 4 comes last, the other
    // way round from the ribbons.
    EXPECT_EQ(Cards(animals.GetYaku(), Yaku::Inoshika), (std::vector<int>{24, 36, 20, 4}));
    Torifuda plain = Pile({2, 3, 6, 7, 10, 11, 14, 15, 18, 32});
    plain.CheckYaku(false);
    EXPECT_EQ(Cards(plain.GetYaku(), Yaku::Kasu).front(), 32) << "the sake cup leads the plain cards";
    Torifuda moon = Pile({32, 28});
    moon.CheckYaku(true);
    EXPECT_EQ(Cards(moon.GetYaku(), Yaku::Tsukimi), (std::vector<int>{28, 32}));
}

TEST(Yaku, NewYakuAreTheEntriesThatAppearedOrGrew) {
    Torifuda pile = Pile({4, 12, 16, 29, 41});  // five animals: Tane 1
    EXPECT_TRUE(pile.CheckYaku(false));
    // A list entry packs the kind into the bits from 16 up and the points into the low 16 bits.
    EXPECT_EQ(pile.GetYakuList().ToVector(), (std::vector<int>{(Yaku::Tane << 16) | 1}));
    EXPECT_EQ(pile.GetNewYakuMonsuu(), 1);
    EXPECT_FALSE(pile.CheckYaku(false)) << "evaluating twice reports nothing new";
    EXPECT_EQ(pile.GetNewYakuMonsuu(), 0);
    pile.Add(20);  // a sixth animal: Tane grows to 2
    EXPECT_TRUE(pile.CheckYaku(false));
    EXPECT_EQ(pile.GetNewYakuCount(), 1);
    // The last yaku holds the entry with its full 2 points, while the new points count just the
    // growth, 2 - 1 = 1.
    EXPECT_EQ(pile.GetLastYaku().GetYakuInfo(Yaku::Tane).monsuu, 2);
    EXPECT_EQ(pile.GetNewYakuMonsuu(), 1);
}

TEST(Yaku, CopiesEvolveIndependently) {
    Torifuda pile = Pile({0, 8});
    pile.CheckYaku(false);
    Torifuda copy = pile;
    copy.Add(28);
    EXPECT_TRUE(copy.CheckYaku(false));
    EXPECT_EQ(copy.GetNewYakuMonsuu(), 5);
    // The light added to the copy must not reach the pile it came from: that one still has two
    // lights and no points.
    EXPECT_EQ(pile.GetYaku().monsuu, 0);
    EXPECT_EQ(pile.HikariCount(), 2);
}

// The look-ahead must say what a copy with the cards added and re-evaluated says, from any pile:
// evaluated or not since its last capture, after a hand yaku, with either house rule.
TEST(Yaku, LookAheadAgreesWithEvaluatingACopy) {
    // The fixed seed repeats the same trials on a given standard library, so a trial number in a
    // failure can be run again.
    std::mt19937 random(16);
    for (int trial = 0; trial < 20000; ++trial) {
        std::array<int, 48> deck;
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random);
        // At most 29 piled and 3 added cards take 32 of the 48, so the span below stays inside the
        // deck.
        const int piled = static_cast<int>(random() % 30), added = 1 + static_cast<int>(random() % 3);
        const bool tsukiHana = random() % 2 == 0;
        Torifuda pile;
        if (trial % 7 == 0) {
            FudaList hand;
            // Slots 0 to 7 receive 0, 1, 4, 5, 8, 9, 12, 13, two cards from each of four months.
            for (int s = 0; s < 8; ++s) hand.Add(s, 4 * (s / 2) + s % 2);  // four pairs: Kuttuki
            pile.CheckTefudaYaku(hand);
        }
        for (int i = 0; i < piled; ++i) {
            pile.Add(deck[i]);
            // Evaluating after roughly a third of the captures leaves many piles with cards that
            // the last evaluation has not seen.
            if (random() % 3 == 0) pile.CheckYaku(tsukiHana);
        }
        const std::span<const int> cards(deck.data() + piled, added);
        const Torifuda::Outlook outlook = pile.LookAhead(cards, tsukiHana);
        // The copy must start from the same last evaluation as the pile, because what counts as
        // new is measured against it.
        Torifuda copy = pile;
        for (int c : cards) copy.Add(c);
        const bool newYaku = copy.CheckYaku(tsukiHana);
        ASSERT_EQ(outlook.newYaku, newYaku) << "trial " << trial;
        ASSERT_EQ(outlook.monsuu, copy.GetYaku().monsuu) << "trial " << trial;
        ASSERT_EQ(outlook.newMonsuu, copy.GetNewYakuMonsuu()) << "trial " << trial;
    }
}

TEST(Yaku, SaveListRoundTripsAndNeverOverruns) {
    Torifuda pile = Pile({2, 0, 1, 4, 3});
    int saved[8];
    pile.GetFudaList(saved);
    // The list is saved in groups, not in capture order: light 0, ribbon 1, animal 4, then the
    // plain cards 2 and 3. A -1 ends it when there is room.
    EXPECT_EQ((std::vector<int>(saved, saved + 6)), (std::vector<int>{0, 1, 4, 2, 3, -1}));
    Torifuda loaded;
    loaded.SetFudaList(saved);
    EXPECT_EQ(loaded.AllCount(), 5);
    // Cards 0 to 3 belong to month 0, and card 4 is the first of the next month.
    EXPECT_EQ(loaded.GetMonth(0), 4);

    int small[3] = {7, 7, 7};
    pile.GetFudaList(small);
    // A short array takes as many cards as fit, in the same order, and gets no terminator.
    EXPECT_EQ((std::vector<int>(small, small + 3)), (std::vector<int>{0, 1, 4}));
    int full[5];
    pile.GetFudaList(full);
    Torifuda fromFull;
    fromFull.SetFudaList(full);  // no terminator: stops at the array's end
    EXPECT_EQ(fromFull.AllCount(), 5);
}

TEST(Yaku, AddIgnoresIdsOutsideTheDeck) {
    // -1 and 48 lie just outside the valid ids 0 to 47.
    Torifuda pile = Pile({-1, 48, 99});
    EXPECT_EQ(pile.AllCount(), 0);
}

TEST(Yaku, HandYaku) {
    auto hand = [](std::initializer_list<int> cards) {
        FudaList list;
        int s = 0;
        for (int c : cards) list.Add(s++, c);
        return list;
    };
    Torifuda pile;
    // The pairs are completed by 2, 5, 9 and 13 in turn, which gives the card order expected
    // below.
    EXPECT_TRUE(pile.CheckTefudaYaku(hand({0, 4, 2, 8, 5, 12, 9, 13})));
    EXPECT_EQ(pile.GetYaku().GetYakuInfo(Yaku::Kuttuki).monsuu, 6);
    EXPECT_EQ(Cards(pile.GetYaku(), Yaku::Kuttuki), (std::vector<int>{0, 2, 4, 5, 8, 9, 12, 13}))
        << "pairs in the order their second card appears";
    EXPECT_EQ(pile.GetYakuList().ToVector(), (std::vector<int>{(Yaku::Kuttuki << 16) | 6}));

    EXPECT_TRUE(pile.CheckTefudaYaku(hand({4, 0, 1, 20, 2, 30, 3, 44})));
    EXPECT_EQ(pile.GetYaku().GetYakuInfo(Yaku::Teshi).monsuu, 6);
    EXPECT_EQ(Cards(pile.GetYaku(), Yaku::Teshi), (std::vector<int>{0, 1, 2, 3}));
    // The second hand replaces the first one's result: the total is 6, not 6 + 6.
    EXPECT_EQ(pile.GetYaku().monsuu, 6);

    EXPECT_FALSE(pile.CheckTefudaYaku(hand({0, 1, 2, 4, 8, 12, 16, 20}))) << "three of a month and singles";
    // Cards 0 to 3 are four of a month, yet seven cards do not make a hand.
    EXPECT_FALSE(pile.CheckTefudaYaku(hand({0, 1, 2, 3, 4, 5, 6}))) << "only a full hand of eight counts";
}

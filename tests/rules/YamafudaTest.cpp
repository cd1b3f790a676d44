/*
 * Checks the deck: how it is shuffled and dealt, how AdjustDifficulty swaps a strong card out of a
 * hand, and how cards are taken in order. The first 24 positions are the deal and the other 24 the
 * stock, so the tests judge hands by position and not by separate lists. Shuffling and rigging
 * draw from the shared GameRandom instance, which is seeded first to make the results repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "rules/Fuda.h"
#include "rules/GameRandom.h"
#include "rules/Yamafuda.h"

using namespace koikoi;

namespace {
// Returns the largest number of cards of one month in a group. The deal goes in twos to three
// groups, so (p % 6) / 2 names the group: position 10 gives 4 / 2 = 2. Months start at 1, hence 13
// counters.
int MaxMonthCount(const Yamafuda& yama, int group) {
    int counts[13] = {};
    int best = 0;
    for (int p = 0; p < 24; ++p)
        if ((p % 6) / 2 == group) best = std::max(best, ++counts[Fuda::GetMonth(yama.GetFudaOrder(p))]);
    return best;
}

// A deck in identity order with chosen cards at chosen positions (swapped into place).
Yamafuda DeckWith(std::initializer_list<std::pair<int, int>> positionCard) {
    Yamafuda yama;
    yama.Initialize();
    for (auto [position, card] : positionCard) {
        const auto& order = yama.Order();
        // Looked up again for each pair, since an earlier swap may have moved the card.
        const int from = static_cast<int>(std::find(order.begin(), order.end(), card) - order.begin());
        yama.SwapFuda(position, from);
    }
    return yama;
}
}  // namespace

TEST(Yamafuda, ShufflePassMovesEveryElement) {
    GameRandom::Instance().SetSeed(3);
    for (int i = 0; i < 50; ++i) {
        std::array<int, 2> two = {1, 2};
        Yamafuda::Shuffle(two);
        // As no element may stay in place, two elements have a single outcome.
        EXPECT_EQ(two, (std::array<int, 2>{2, 1}));
        std::array<int, 10> ten;
        std::iota(ten.begin(), ten.end(), 0);
        Yamafuda::Shuffle(ten);
        for (int k = 0; k < 10; ++k) EXPECT_NE(ten[k], k);
    }
}

TEST(Yamafuda, PreparedDealsRespectTheFourOfAMonthRule) {
    Yamafuda yama;
    bool handWithFour = false;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        GameRandom::Instance().SetSeed(seed);
        // Odd seeds turn the hand-yaku rule on, so each setting gets 1500 deals.
        const bool kuttuki = seed % 2 == 1;
        yama.InitYamafuda(Yamafuda::Cheat::None, kuttuki);
        // A copy, so that sorting leaves the deck as dealt for the checks below.
        auto sorted = yama.Order();
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 48; ++i) ASSERT_EQ(sorted[i], i) << "the order is a permutation";
        ASSERT_EQ(yama.GetFudaIndex(), 0);
        ASSERT_LT(MaxMonthCount(yama, Yamafuda::Field), 4) << seed;
        const int hands =
            std::max(MaxMonthCount(yama, Yamafuda::KoHand), MaxMonthCount(yama, Yamafuda::OyaHand));
        if (!kuttuki) {
            ASSERT_LT(hands, 4) << seed;
        }
        handWithFour = handWithFour || hands == 4;
    }
    EXPECT_TRUE(handWithFour) << "with the hand-yaku rule a hand may hold four of a month";
}

TEST(Yamafuda, RiggingMovesOneCardOutOfTheOpponentsHand) {
    struct Case {
        Yamafuda::Cheat cheat;
        int expectedMoved;  // card that leaves the hand
        int expectedResult;
    };
    // Opponent as oya holds the Jan light at position 4 and the sake cup at position 10.
    const Case cases[] = {
        {Yamafuda::Cheat::OyaSakazuki, Fuda::SakazukiId, 2},
        {Yamafuda::Cheat::Oya, 0, 1},
    };
    for (const auto& c : cases) {
        // Placing card 0 at position 4 sends card 4 to position 0, so the hand's other cards stay
        // ordinary and each cheat has one candidate.
        Yamafuda yama = DeckWith({{4, 0}, {10, Fuda::SakazukiId}});
        const auto original = yama.Order();
        GameRandom::Instance().SetSeed(9);
        EXPECT_EQ(yama.AdjustDifficulty(c.cheat), c.expectedResult);
        const auto& order = yama.Order();
        const int at =
            static_cast<int>(std::find(order.begin(), order.end(), c.expectedMoved) - order.begin());
        EXPECT_GE(at, 24);
        // 46 and not 47: the same span as Range(0, 24) + 24, whose remainder stops at 22.
        EXPECT_LE(at, 46);
        int movedCount = 0;
        for (int p : Yamafuda::OyaHandPositions) movedCount += yama.GetFudaOrder(p) != original[p];
        // The hand stays at eight cards, with one of them exchanged.
        EXPECT_EQ(movedCount, 1);
    }
    // The rain light is no reason to rig; a hand without a light or the sake cup is left alone.
    Yamafuda calm = DeckWith({{0, 40}});
    const auto before = calm.Order();
    EXPECT_EQ(calm.AdjustDifficulty(Yamafuda::Cheat::Ko), 0);
    EXPECT_EQ(calm.Order(), before);
    // The sake variant falls back to a light when the sake cup is not in the hand.
    Yamafuda light = DeckWith({{0, 2}, {6, 44}});
    // Placing card 2 at position 0 also moves the light 0 out of this hand, which leaves 44 as its
    // one light.
    EXPECT_EQ(light.AdjustDifficulty(Yamafuda::Cheat::KoSakazuki), 1);
    EXPECT_NE(light.GetFudaOrder(6), 44);
}

TEST(Yamafuda, TakingReadsForwardAndStopsAtTheEnd) {
    Yamafuda yama;
    yama.Initialize();
    EXPECT_EQ(yama.PreviousFuda(), 0);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(yama.TakeFuda(), i);
        EXPECT_EQ(yama.PreviousFuda(), i);
    }
    // At the end TakeFuda gives 0, which is also a valid card id. The index, which stays at 48, is
    // what tells the two apart.
    EXPECT_EQ(yama.TakeFuda(), 0);
    EXPECT_EQ(yama.TakeFuda(), 0);
    EXPECT_EQ(yama.GetFudaIndex(), 48);
    // Reading by position gives -1 outside the deck, unlike TakeFuda.
    EXPECT_EQ(yama.GetFudaOrder(48), -1);
    EXPECT_EQ(yama.GetFudaOrder(-1), -1);
    EXPECT_EQ(yama.GetFudaString().substr(0, 8), "0,1,2,3,");
}

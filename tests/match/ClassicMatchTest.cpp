// The classic match's rules: what a round is worth under each choice of doublings, who deals, what a
// round without a yaku gives, the end and the winner, and which stored tables can be a match.
#include <gtest/gtest.h>

#include "match/classic/ClassicMatch.h"

namespace koikoi {
namespace {

// Only the length is set here; the tests of doubling and dealing change the other rules on the
// returned copy.
ClassicRules Rules(int months = 12) {
    ClassicRules rules;
    rules.months = months;
    return rules;
}

TEST(ClassicMatch, RoundPointsFollowTheDoublingChoices) {
    struct Case {
        bool atSeven, onKoikoi;
        int yaku;
        bool otherKoikoi;
        int points;
    };
    // The two doublings multiply: 7 points with both rules on and a call by the other side give 7
    // * 2 * 2 = 28. At 6 the first does not apply, leaving 12, and with both off 10 stays 10.
    const Case cases[] = {
        {true, true, 6, false, 6},   {true, true, 7, false, 14},  {true, true, 6, true, 12},
        {true, true, 7, true, 28},   {false, true, 7, true, 14},  {true, false, 7, true, 14},
        {false, false, 10, true, 10}, {true, true, 1, false, 1},
    };
    for (const Case& c : cases) {
        ClassicRules rules = Rules();
        rules.doubleAtSeven = c.atSeven;
        rules.doubleOnKoikoi = c.onKoikoi;
        ClassicMatch match(rules, 0);
        SCOPED_TRACE(testing::Message() << "yaku " << c.yaku << " seven " << c.atSeven << " koikoi " << c.onKoikoi
                                        << " called " << c.otherKoikoi);
        EXPECT_EQ(c.yaku * match.Multiplier(c.yaku, c.otherKoikoi), c.points);
    }
}

// Each case plays the listed results (winner, points) from a first dealer and checks the dealers and
// totals.
TEST(ClassicMatch, DealerAndNoYakuRounds) {
    struct Case {
        const char* name;
        bool winnerDeals, dealerPrivilege;
        int firstDealer;
        std::vector<std::pair<int, int>> results;
        std::vector<int> dealers;  // of each month, and of the month after the last result
        int total0, total1;
    };
    // A winner of 2 stands for a round without a yaku. Under the privilege such a round pays its
    // dealer 6: player 1 deals month 1 and gets 6, player 0 wins 2 in month 2 and so deals month
    // 3, which brings 6 more, for totals of 8 and 6.
    const Case cases[] = {
        {"the winner deals", true, false, 1, {{0, 6}, {1, 3}, {0, 1}}, {1, 0, 1, 0}, 7, 3},
        {"a round without a yaku keeps the dealer", true, false, 0, {{2, 0}, {2, 0}, {1, 5}}, {0, 0, 0, 1}, 0, 5},
        {"the dealer's privilege", true, true, 1, {{2, 0}, {0, 2}, {2, 0}}, {1, 1, 0, 0}, 8, 6},
        {"the deal alternates", false, false, 0, {{0, 4}, {0, 4}, {2, 0}}, {0, 1, 0, 1}, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicRules rules = Rules();
        rules.winnerDeals = c.winnerDeals;
        rules.dealerPrivilege = c.dealerPrivilege;
        ClassicMatch match(rules, c.firstDealer);
        for (size_t i = 0; i < c.results.size(); ++i) {
            const int round = static_cast<int>(i) + 1;
            // Asked before the month's result goes in, because the dealer follows from the results
            // so far; the table must then have stored the same one.
            EXPECT_EQ(match.Dealer(round), c.dealers[i]) << "month " << round;
            match.RoundResult(round, c.results[i].first, c.results[i].second);
            EXPECT_EQ(match.Table().back().dealer, c.dealers[i]);
        }
        EXPECT_EQ(match.Dealer(static_cast<int>(c.results.size()) + 1), c.dealers.back());
        EXPECT_EQ(match.Total(0), c.total0);
        EXPECT_EQ(match.Total(1), c.total1);
    }
}

TEST(ClassicMatch, TheLastMonthDecidesWithATieADraw) {
    struct Case {
        std::vector<std::pair<int, int>> results;
        int winner, margin;
    };
    // The margin is player 0's total less player 1's: in the second case 3 + 1 against 6 gives -2.
    // Equal totals, including no points at all, make the winner 2.
    const Case cases[] = {
        {{{0, 6}, {1, 3}, {0, 1}}, 0, 4},
        {{{1, 6}, {0, 3}, {0, 1}}, 1, -2},
        {{{1, 6}, {0, 6}, {2, 0}}, 2, 0},
        {{{2, 0}, {2, 0}, {2, 0}}, 2, 0},
    };
    for (const Case& c : cases) {
        ClassicMatch match(Rules(3), 0);
        for (size_t i = 0; i < c.results.size(); ++i) {
            // -1 means undecided, which differs from the 2 of a draw.
            EXPECT_EQ(match.Winner(), -1) << "months remain";
            // The argument counts completed rounds, so with three months 0 to 2 are not over and 3
            // is.
            EXPECT_FALSE(match.IsOver(static_cast<int>(i)));
            match.RoundResult(static_cast<int>(i) + 1, c.results[i].first, c.results[i].second);
        }
        EXPECT_TRUE(match.IsFinished());
        EXPECT_TRUE(match.IsOver(3));
        EXPECT_EQ(match.Winner(), c.winner);
        EXPECT_EQ(match.Margin(), c.margin);
        // Large enough to change the outcome if it were taken; it must be ignored.
        match.RoundResult(4, 0, 50);
        EXPECT_EQ(match.Table().size(), 3u) << "no month after the last";
    }
}

TEST(ClassicMatch, AResultShownAgainReplacesItsMonth) {
    ClassicMatch match(Rules(6), 1);
    match.RoundResult(1, 1, 5);
    match.RoundResult(2, 0, 7);
    // Replacing keeps the total at 7, where adding a second entry would make it 14.
    match.RoundResult(2, 0, 7);  // after a resume at the result
    ASSERT_EQ(match.Table().size(), 2u);
    EXPECT_EQ(match.Total(0), 7);
    // With two months in the table the next must be round 3, so round 4 is dropped without an
    // error.
    match.RoundResult(4, 0, 3);  // a month skipped: not this match's
    EXPECT_EQ(match.Table().size(), 2u);
}

TEST(ClassicMatch, RestoreAcceptsOnlyAPlayableTable) {
    ClassicMatch played(Rules(3), 1);
    played.RoundResult(1, 0, 6);
    played.RoundResult(2, 2, 0);
    // Restored with the same rules and first dealer, since the table's dealers are checked against
    // them.
    const auto restored = ClassicMatch::Restore(Rules(3), 1, played.Table());
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, played);

    struct Case {
        const char* name;
        int months, firstDealer;
        std::vector<ClassicMonth> table;
    };
    // Each row has one thing wrong. A month reads dealer, winner, then the points of both players.
    // In the out-of-turn row player 1 wins month 1 and should deal month 2, but the table names
    // player 0.
    const Case bad[] = {
        {"length", 5, 0, {}},
        {"first dealer", 3, 2, {}},
        {"too many months", 3, 0, {{0, 0, {1, 0}}, {0, 0, {1, 0}}, {0, 0, {1, 0}}, {0, 0, {1, 0}}}},
        {"winner", 3, 0, {{0, 3, {0, 0}}}},
        {"dealer out of turn", 3, 0, {{0, 1, {0, 4}}, {0, 0, {3, 0}}}},
        {"negative points", 3, 0, {{0, 0, {-1, 0}}}},
    };
    for (const Case& c : bad) {
        std::string problem;
        EXPECT_FALSE(ClassicMatch::Restore(Rules(c.months), c.firstDealer, c.table, &problem)) << c.name;
        // A refusal must also give its reason through the optional last argument.
        EXPECT_FALSE(problem.empty()) << c.name;
    }
}

TEST(ClassicMatch, MonthsAndFirstDealer) {
    EXPECT_EQ(ClassicMatch::MonthOfRound(1), 1);
    EXPECT_EQ(ClassicMatch::MonthOfRound(12), 12);
    int dealers[2] = {0, 0};
    // The draw depends on the seed alone, so the counts are the same on every run. An even split
    // would be 100 each; more than 60 leaves room for chance while catching a draw that favours
    // one side.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const int dealer = ClassicMatch::DrawFirstDealer(seed);
        ASSERT_TRUE(dealer == 0 || dealer == 1);
        EXPECT_EQ(dealer, ClassicMatch::DrawFirstDealer(seed));
        ++dealers[dealer];
    }
    EXPECT_GT(dealers[0], 60);
    EXPECT_GT(dealers[1], 60);
}

}  // namespace
}  // namespace koikoi

/*
 * Follows a round from its result to the next round or the end of the game, and checks what a
 * loaded position sends to the screen. The round-end cases build a finished round with
 * ResultPosition, load it into a Harness, step the game by updates and compare its public fields
 * with the recorded actions. Order matters: the result must be closed before life and score are
 * counted, and a tap takes effect in the update after it. Side 0 is the player, side 1 the
 * opponent, and winner 2 means a drawn round.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "rules/MaskYaku.h"

using namespace koikoi;
using namespace koikoi::test;
using State = KoikoiMain::State;
using K = GameActionKind;

namespace {

// n plain cards, from the months without a light first.
std::vector<int> Plain(int n) {
    // None of these cards is one that ResultPosition puts in a hand or on the field, so no card
    // appears twice in a position. The table has 24 entries and n must stay within them, which
    // leaves room for up to 15 points.
    const int order[] = {6,  7,  14, 15, 18, 19, 22, 23, 26, 27, 34, 35,
                         38, 39, 43, 2,  3,  10, 11, 30, 31, 45, 46, 47};
    return std::vector<int>(order, order + n);
}

// A position saved at a round's result: `winner` won with a pile of `points` plain-card points.
Position ResultPosition(int winner, int points, int koikoi, int life) {
    // Ten plain cards are worth one point and each further card one more, hence points + 9 cards:
    // 7 points take 16 cards, while 0 points give 9, one short of a yaku. The pile goes to the
    // opponent for winner 1 and to the player otherwise, a drawn round included.
    Position p;
    p.playerHand = {0, 1};
    p.opponentHand = {4, 5};
    p.field = {8};
    (winner == 1 ? p.opponentPile : p.playerPile) = Plain(points + 9);
    // Winner 2 is not a side, so a drawn round is saved with side 0 to move. The drawn-round test
    // relies on this when it expects side 1 to start next.
    p.currentPlayer = winner == 2 ? 0 : winner;
    p.winner = winner;
    p.koikoi = koikoi;
    p.life = life;
    return p;
}

// Drives a loaded result to the end-of-round reveal, closing the result screen when it is up.
void ToCpuMekuri(Harness& h) {
    // The condition also acts: it closes the result as soon as it sees it, then reads the state
    // again. A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(h.RunUntil([&] {
        if (h.main.GetState() == State::ShowResult) h.main.CloseResult();
        return h.main.GetState() == State::CpuMekuri;
    }));
}

}  // namespace

TEST(RoundEnd, WinsAndLossesChangeLifeAndScore) {
    struct Case {
        const char* name;
        int winner, points, koikoi, life;
        int change, lifeAfter, scoreAfter, doubling;
    };
    // The factor is 2 for 7 points or more and 2 again if the other side called koi-koi: 7 points
    // after the opponent's call give 7 * 2 * 2 = 28, so life goes from 20 to 48. The doubling
    // column is 1 only for the other side's call, not for the 7-point rule.
    const Case cases[] = {
        {"player 6 points", 0, 6, 0, 20, 6, 26, 6, 0},
        {"player 7 points doubles", 0, 7, 0, 20, 14, 34, 14, 0},
        {"player 7 after the opponent's koi-koi", 0, 7, 2, 20, 28, 48, 28, 1},
        {"player's own koi-koi does not double", 0, 5, 1, 20, 5, 25, 5, 0},
        {"opponent 5 after the player's koi-koi", 1, 5, 1, 20, -10, 10, 0, 1},
        {"opponent 7 doubles", 1, 7, 0, 20, -14, 6, 0, 0},
        {"opponent 10 against 3 lives", 1, 5, 1, 3, -10, 0, 0, 1},
        {"player 5 with no life left", 0, 5, 0, 0, 5, 5, 5, 0},
    };
    for (const auto& c : cases) {
        Harness h;
        h.Load(ResultPosition(c.winner, c.points, c.koikoi, c.life), true);
        ASSERT_EQ(h.main.GetState(), State::WaitShowAgari) << c.name;
        ASSERT_TRUE(h.RunToState(State::ShowResult)) << c.name;
        h.main.DoUpdate(0.01f);
        const auto result = h.OfKind(K::ShowResult);
        ASSERT_EQ(result.size(), 1u) << c.name;
        EXPECT_EQ(result[0].ValueInt0, c.winner) << c.name;
        EXPECT_EQ(result[0].ValueInt1, c.doubling) << c.name;
        EXPECT_EQ(h.actions.back().ValueInt0, static_cast<int>(KoikoiMain::RecordsState::Result)) << c.name;
        EXPECT_EQ(h.main.Life, c.life) << c.name << ": nothing is counted before the result closes";
        ToCpuMekuri(h);
        EXPECT_EQ(h.main.Life, c.lifeAfter) << c.name;
        EXPECT_EQ(h.main.Score, c.scoreAfter) << c.name;
        const auto bubbles = h.OfKind(K::UpdateBubbleLife);
        ASSERT_FALSE(bubbles.empty()) << c.name;
        // The first bubble carries the whole change with mode 1, even when less life than that is
        // left; the last one has mode 2.
        EXPECT_EQ(bubbles.back().ValueInt1, 2) << c.name << ": the last bubble update fades";
        EXPECT_EQ(bubbles.front().ValueInt0, c.change) << c.name;
        EXPECT_EQ(bubbles.front().ValueInt1, 1) << c.name;
        // Score starts at 0 and goes up one point per action, so a win of 28 sends 28 of them and
        // a loss sends none.
        EXPECT_EQ(h.OfKind(K::UpdateScore).size(), static_cast<size_t>(c.scoreAfter)) << c.name;
    }
}

TEST(RoundEnd, ALossLargerThanTheLifeLeftEndsTheGameAfterTheTap) {
    Harness h;
    h.Load(ResultPosition(1, 5, 1, 3), true);  // 10 points after the player's koi-koi
    ToCpuMekuri(h);
    const auto lifeSteps = h.OfKind(K::UpdateLife);
    // Life drops one per action and stops at 0: three steps for 3 lives, which leaves 10 - 3 = 7
    // of the loss in the bubble.
    ASSERT_EQ(lifeSteps.size(), 3u);
    EXPECT_EQ(lifeSteps.back().ValueInt0, 0);
    const auto last = h.OfKind(K::UpdateBubbleLife).back();
    EXPECT_EQ(last.ValueInt0, -7) << "the rest of the loss is dropped";
    // The return value is not checked because running into the limit of 200 without a change of
    // state is the expected outcome.
    h.RunUntil([&] { return h.main.GetState() != State::CpuMekuri; }, 200);
    EXPECT_EQ(h.main.GetState(), State::CpuMekuri) << "no tap, no change";
    h.main.AddTouchCount();
    h.main.DoUpdate(0.01f);
    EXPECT_EQ(h.main.GetState(), State::GameOver);
    // The state changes in the update that reads the tap; this further update lets the new state
    // send its actions, the save last.
    h.main.DoUpdate(0.01f);
    ASSERT_GE(h.actions.size(), 2u);
    EXPECT_EQ(h.actions[h.actions.size() - 2].Kind, K::ShowGameOver);
    EXPECT_EQ(h.actions.back().Kind, K::SaveData);
}

TEST(RoundEnd, ADrawnRoundCountsNothingAndTheOtherSideStartsTheNextRound) {
    Harness h;
    h.Load(ResultPosition(2, 0, 0, 12), true);
    EXPECT_EQ(h.main.GetState(), State::WaitShowResult);
    ToCpuMekuri(h);
    EXPECT_TRUE(h.OfKind(K::UpdateBubbleLife).empty());
    EXPECT_TRUE(h.OfKind(K::UpdateBubbleScore).empty());
    EXPECT_TRUE(h.OfKind(K::UpdateLife).empty());
    EXPECT_EQ(h.main.Life, 12);
    // A tap is added before every check, since taps made too early in the reveal do not count and
    // a single one could be lost.
    ASSERT_TRUE(h.RunUntil([&] {
        h.main.AddTouchCount();
        return h.main.GetState() == State::WaitDealFuda;
    }));
    EXPECT_EQ(h.main.Rounds, 2);
    EXPECT_EQ(h.main.CurrentPlayer, 1) << "the side that played second now plays first";
    EXPECT_EQ(h.OfKind(K::UpdateRounds).at(0).ValueInt0, 2);
}

TEST(RoundEnd, TapsBeforeTheRevealHasSettledAreIgnored) {
    Harness h;
    h.Load(ResultPosition(0, 1, 0, 20), true);
    ToCpuMekuri(h);
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 80; ++i) {  // 1.33 s of tapping
        h.main.AddTouchCount();
        h.main.DoUpdate(dt);
    }
    const auto open = h.OfKind(K::OpenYamafuda);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].ValueList0->size(), 2u);
    EXPECT_EQ(h.OfKind(K::OpenCpuTefuda).size(), 1u);
    // Together with the 80 updates above this makes 110, about 1.83 s, so the 1.5 s mark is passed
    // without a new tap. The early taps must not be remembered and start the round now.
    for (int i = 0; i < 30; ++i) h.main.DoUpdate(dt);
    EXPECT_EQ(h.main.GetState(), State::CpuMekuri) << "taps before 1.5 s do not start the next round";
    h.main.AddTouchCount();
    h.main.DoUpdate(dt);
    EXPECT_EQ(h.main.GetState(), State::Initialize);
    EXPECT_EQ(h.actions.back().ValueInt0, static_cast<int>(KoikoiMain::RecordsState::NextRound));
}

TEST(RoundEnd, ScoreMultiplier) {
    KoikoiMain main;
    struct Case {
        int current, koikoi, score, multiply;
    };
    // Koikoi is a set of bits, 1 for the player's call and 2 for the opponent's. Only the other
    // side's bit doubles: {0, 2, 7, 4} has both reasons and gives 4, while {0, 1, 9, 2} doubles
    // for the score alone.
    const Case cases[] = {{0, 0, 6, 1}, {0, 0, 7, 2}, {0, 2, 6, 2}, {0, 2, 7, 4},
                          {1, 1, 3, 2}, {1, 2, 9, 2}, {0, 1, 9, 2}, {1, 1, 7, 4}};
    for (const auto& c : cases) {
        main.CurrentPlayer = c.current;
        main.Koikoi = c.koikoi;
        EXPECT_EQ(main.GetScoreMultiply(c.score), c.multiply);
    }
    main.CurrentPlayer = 0;
    main.Koikoi = 1;
    EXPECT_TRUE(main.IsKoikoiSuccess());
    EXPECT_FALSE(main.IsKoikoiBlock());
}

TEST(RoundEnd, AResumedChoiceIsReplayedAfterTheBoardIsShown) {
    Harness h;
    // The last argument is the saved choice as a hand index: 1 means card 4, whose one target is
    // card 6.
    h.Load({.playerHand = {44, 4}, .opponentHand = {45, 46}, .field = {6}, .next = {40}}, false, 1);
    EXPECT_EQ(h.main.GetState(), State::AutoInput);
    EXPECT_TRUE(h.OfKind(K::TefudaSelected).empty()) << "a single target leads straight to the play";
    EXPECT_EQ(h.actions.back().Kind, K::ShowTefuda);
    int frames = 0;
    // The comma expression counts each check that still finds AutoInput and yields false, so
    // frames is the length of the wait.
    h.RunUntil([&] { return h.main.GetState() != State::AutoInput || (++frames, false); });
    EXPECT_NEAR(frames / 60.0f, 1.2f, 1.5f / 60.0f) << "replayed 1.2 s after the board is shown";
    EXPECT_EQ(h.main.GetState(), State::MoveTefuda);
    // The choice is cleared once it has been used, so it is not replayed on a later turn.
    EXPECT_EQ(h.main.AutoSelect, -1);
    h.main.DoUpdate(0.01f);
    EXPECT_EQ(h.OfKind(K::MoveToBafuda).at(0).ValueInt0, 4);

    Harness two;
    // Card 0 matches both 1 and 2, so the replay stops at the question of the target, which is
    // still the player's to answer.
    two.Load({.playerHand = {44, 0}, .opponentHand = {45, 46}, .field = {1, 2}, .next = {40}}, false, 1);
    ASSERT_EQ(two.OfKind(K::TefudaSelected).size(), 1u);
    EXPECT_EQ(two.OfKind(K::TefudaSelected)[0].ValueInt0, 1);
    EXPECT_TRUE(two.OfKind(K::ShowThinkMulti).empty()) << "no prompt before the replay";
    ASSERT_TRUE(two.RunToState(State::WaitMultiTefuda));
    EXPECT_EQ(two.OfKind(K::ShowThinkMulti).size(), 1u);
}

TEST(RoundEnd, ResumeReSendsTheBoard) {
    Harness h;
    h.Load({.playerHand = {44, 4},
            .opponentHand = {45, 46},
            .field = {6, 9},
            .playerPile = {0, 8},
            .opponentPile = {1},
            .next = {40}});
    std::vector<K> kinds;
    for (const auto& a : h.actions) kinds.push_back(a.Kind);
    // The parentheses around the vector keep the commas inside its braces from being read as
    // separate macro arguments.
    EXPECT_EQ(kinds, (std::vector<K>{K::ShowGuide, K::SaveData, K::StackingYama, K::ShowTorifuda,
                                     K::ShowTorifuda, K::ShowBafuda, K::ShowTefuda}));
    const auto piles = h.OfKind(K::ShowTorifuda);
    EXPECT_EQ(piles[0].ValueInt0, 0);
    EXPECT_EQ(*piles[0].ValueList0, (std::vector<int>{0, 8}));
    EXPECT_FALSE(piles[0].ValueList1.has_value());
    // Cards 0 and 8 are two lights, so the pile is sent with the Sanko mask although the third
    // light is not there yet.
    EXPECT_EQ(piles[0].ValueInt4, MaskYaku::Sanko);
    EXPECT_EQ(piles[1].ValueInt0, 1);
    EXPECT_EQ(piles[0].ValueInt2, KoikoiMain::EmptyBafudaShow(1));
}

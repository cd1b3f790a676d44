// The fair players: the Master decides from what its side can see (the same information with other
// hidden cards gives the same decision), stops when stopping wins the game, and every fair player
// makes only legal moves through whole games.
#include <gtest/gtest.h>

#include "ai/AsyncDecision.h"
#include "ai/AsyncOpponent.h"
#include "ai/Duel.h"
#include "ai/GentleOpponent.h"
#include "ai/HiddenSampler.h"
#include "ai/MasterOpponent.h"
#include "ai/Search.h"
#include "match/GameActionJson.h"
#include "match/MatchFixture.h"
#include "match/MatchRunner.h"
#include "rules/Fuda.h"

namespace koikoi::ai {
namespace {

using test::Harness;
using test::Position;

constexpr SearchBudget kSmall{200, 0.0};  // reproducible: no time limit

// The opponent to move with a capture to make, its koi-koi pending after three lights; the
// player's hand and the pile hold the cards it cannot see.
Position Seen(std::vector<int> playerHand, std::vector<int> next) {
    Position p;
    p.opponentHand = {4, 12, 16, 29, 41, 45};
    p.field = {5, 13, 17, 30, 38, 43, 10};
    p.opponentPile = {0, 8, 28, 2, 3};
    p.playerPile = {1, 9, 14, 15};
    p.playerHand = std::move(playerHand);
    p.next = std::move(next);
    p.currentPlayer = 1;
    p.rounds = 3;
    return p;
}

TEST(Master, DecidesTheSameWhateverTheHiddenCards) {
    const Position a = Seen({6, 7, 18, 19, 20, 21}, {22, 23, 24, 25});
    const Position b = Seen({46, 47, 44, 40, 39, 37}, {36, 35, 34, 33});
    const MasterOpponent master(5, kSmall);
    for (auto decision : {SideView::Decision::PlayHand, SideView::Decision::Koikoi}) {
        Harness ha, hb;
        ha.Load(a);
        hb.Load(b);
        const SideView va = SideView::Of(ha.main, 1, decision);
        const SideView vb = SideView::Of(hb.main, 1, decision);
        EXPECT_EQ(va.Hash(), vb.Hash());
        const SearchResult ra = master.Think(va), rb = master.Think(vb);
        EXPECT_EQ(ra.Choice(), rb.Choice());
        EXPECT_EQ(ra.value, rb.value);
        EXPECT_EQ(ra.playouts, rb.playouts);
        // The player's view of the same board does differ: it sees its own hand.
        EXPECT_NE(SideView::Of(ha.main, 0, decision).Hash(), SideView::Of(hb.main, 0, decision).Hash());
    }
}

TEST(Master, TheViewHoldsNothingHidden) {
    Harness h;
    h.Load(Seen({6, 7, 18, 19, 20, 21}, {22, 23, 24, 25}));
    const SideView v = SideView::Of(h.main, 1, SideView::Decision::PlayHand);
    for (int card : {6, 7, 18, 19, 20, 21, 22, 23, 24, 25}) EXPECT_FALSE(v.Sees(card)) << card;
    for (int card : {4, 5, 0, 1}) EXPECT_TRUE(v.Sees(card)) << card;
    EXPECT_EQ(v.otherHandCount, 6);
    EXPECT_EQ(v.pileCount + v.otherHandCount + v.handCount + v.capturedCount[0] + v.capturedCount[1] + 7, 48);
}

TEST(Master, StopsWhenStoppingWinsTheGame) {
    // Three lights are 5 points; with 5 lives or fewer left the player cannot pay them.
    struct Case {
        int life;
        bool mustStop;
    };
    for (const Case c : {Case{1, true}, Case{5, true}}) {
        Position p = Seen({6, 7, 18, 19, 20, 21}, {22, 23});
        p.life = c.life;
        Harness h;
        h.Load(p);
        const SideView v = SideView::Of(h.main, 1, SideView::Decision::Koikoi);
        EXPECT_EQ(StopPoints(v), 5);
        EXPECT_EQ(MasterOpponent(1, kSmall).Decide(v), 0) << "life " << c.life;
    }
}

TEST(Master, SearchIsReproducibleAndItsAsyncCallAgrees) {
    Harness h;
    h.Load(Seen({6, 7, 18, 19, 20, 21}, {22, 23, 24, 25}));
    const SideView v = SideView::Of(h.main, 1, SideView::Decision::PlayHand);
    const MasterOpponent master(9, kSmall);
    const SearchResult first = master.Think(v);
    EXPECT_EQ(first.worlds, kSmall.worlds);
    EXPECT_EQ(first.optionCount, 6);
    EXPECT_EQ(master.Think(v).value, first.value);
    AsyncDecision async;
    async.Start(master, v);
    EXPECT_EQ(async.Take(), first.Choice());
    EXPECT_FALSE(async.Running());
}

// A hand card laid without a capture tells that its side holds none of the field's months; the
// sampler then deals the other hand from the other months only.
TEST(Master, SamplesTheOtherHandFromTheMonthsItMayHold) {
    Position p;
    p.opponentHand = {14, 22, 26};     // Apr, Jun, Jul: nothing to capture
    p.field = {2, 5, 29, 33, 45};      // Jan, Feb, Aug, Sep, Dec
    p.playerHand = {0, 4, 30, 34, 46, 12};
    p.next = {43, 27};
    p.currentPlayer = 1;
    Harness h;
    h.Load(p);
    ASSERT_TRUE(h.RunToState(KoikoiMain::State::WaitInput));
    const int months = h.main.GetLaidVoidMonths(1);
    for (int m : {1, 2, 8, 9, 12}) EXPECT_TRUE((months >> m) & 1) << m;
    EXPECT_EQ(h.main.GetLaidVoidMonths(0), 0);

    SideView v = SideView::Of(h.main, 0, SideView::Decision::PlayHand);
    EXPECT_EQ(v.otherVoidMonths, months);
    const HiddenSampler sampler(v);
    SearchRandom random(3);
    LeanRound world;
    for (int i = 0; i < 200; ++i) {
        sampler.Sample(random, world);
        for (int s = 0; s < world.HandCount(1); ++s)
            EXPECT_FALSE((months >> Fuda::GetMonth(world.Hand(1, s))) & 1) << world.Hand(1, s);
    }
    // With too few cards of the other months left the rule cannot hold: the hand is dealt from all.
    SideView all = v;
    all.otherVoidMonths = 0x1FFE;
    const HiddenSampler blocked(all);
    blocked.Sample(random, world);
    EXPECT_EQ(world.HandCount(1), all.otherHandCount);
}

// Whole games through the engine: an illegal choice (an empty hand slot, a field card that is not
// a target) would stall the engine, so every round ending shows that every move was legal.
TEST(FairPlayers, PlayOnlyLegalMovesThroughWholeGames) {
    for (const char* name : {"master", "gentle", "random"}) {
        DuelSettings settings;
        settings.a = name;
        settings.b = "random";
        settings.seed = 3;
        settings.budget = {60, 0.0};
        settings.tsukiHana = true;
        DuelTally tally;
        PlaySegment(settings, 0, 40, tally);
        EXPECT_EQ(tally.difference.size(), 40u) << name;
        EXPECT_EQ(tally.a.won + tally.a.lost + tally.a.drawn, 40) << name;
        EXPECT_FALSE(tally.a.decisionMs.empty()) << name;
    }
}

// The Master on a worker thread, as the game scene uses it: the engine waits frame by frame until
// the choice is there, and the game's actions are those of the Master asked directly.
TEST(AsyncOpponent, PlaysTheSameGameAsTheMasterAskedDirectly) {
    const auto play = [](IOpponent& opponent) {
        MemoryMatchRecords records;
        MatchRunner::Settings settings;
        settings.opponent = &opponent;
        settings.rigging = false;
        MatchRunner runner(records, settings);
        std::vector<std::string> actions;
        runner.onAction = [&](const GameAction& a) { actions.push_back(ToJsonLine(a)); };
        runner.StartGame(17);
        long long frames = 0;
        while (!runner.IsGameOver() && frames < 2'000'000) {
            runner.Frame();
            ++frames;
        }
        EXPECT_TRUE(runner.IsGameOver());
        return std::pair{actions, frames};
    };
    MasterOpponent direct(1, kSmall);
    AsyncOpponent async(std::make_unique<MasterOpponent>(1, kSmall));
    const auto [directActions, directFrames] = play(direct);
    const auto [asyncActions, asyncFrames] = play(async);
    EXPECT_EQ(asyncActions, directActions);
    EXPECT_GE(asyncFrames, directFrames) << "waiting for the worker adds frames, never actions";
    EXPECT_FALSE(async.GetStats().thinkMs.empty());
}

}  // namespace
}  // namespace koikoi::ai

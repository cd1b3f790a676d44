/*
 * Checks the computer opponent's decisions by comparing the engine's answers with tables of
 * expected values: which hand card to play, which stage the match is in, how likely a draw or deal
 * is to be rigged, and whether to call koi-koi. Card positions travel from a Position through
 * LoadOpponentTurn or Harness::Load into the engine, and the decision method is then called
 * directly, without running frames. Tests that need only a few counters set them on a bare
 * KoikoiMain instead. The match records serve both as input that steers the rigging and as output
 * that shows what was tried. Side 0 is the player and side 1 the opponent. The last test covers
 * the OpponentKind conversions and needs no engine.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "match/OpponentKind.h"
#include "rules/Fuda.h"

using namespace koikoi;
using namespace koikoi::test;

namespace {

// Loads a position where the opponent is to move (or decide) without running the engine.
void LoadOpponentTurn(Harness& h, Position p) {
    // The position is a copy, so a shared case table stays unchanged and its cases can leave
    // currentPlayer out.
    p.currentPlayer = 1;
    h.Load(p);
}

}  // namespace

// Cases two and three share hand and field, so the changed answer comes only from the player's
// pile and the round. In the last case round 3 with 40 points is late enough, and playing card 28
// on 29 adds a third light to 0 and 8, which outweighs the other pair.
TEST(Opponent, CapturePhasePicksTheBestPair) {
    struct Case {
        const char* name;
        Position position;
        int slot;
    };
    const Case cases[] = {
        // Jan light on a Jan plain card: 2 + 20/3 = 8; Apr plain on the Apr ribbon: 9 + 0 = 9.
        {"round 1 values", {.playerHand = {44}, .opponentHand = {0, 14}, .field = {2, 13}}, 1},
        // Equal pairs: the first in hand-slot order wins.
        {"ties keep the first", {.playerHand = {44}, .opponentHand = {12, 38}, .field = {13, 37}}, 0},
        // Late stage and the player holds two blue ribbons: the Oct pair blocks the third.
        {"late stage blocks the blue ribbons",
         {.playerHand = {44},
          .opponentHand = {12, 38},
          .field = {13, 37},
          .playerPile = {21, 33},
          .rounds = 10},
         1},
        // Late stage: a capture that completes a yaku of 5 or more gains 12.
        {"late stage completes a yaku",
         {.playerHand = {44},
          .opponentHand = {4, 28},
          .field = {5, 29},
          .opponentPile = {0, 8},
          .rounds = 3,
          .score = 40},
         1},
    };
    for (const auto& c : cases) {
        // A new harness per case keeps records and engine state from leaking into the next case.
        Harness h;
        LoadOpponentTurn(h, c.position);
        // ThinkCpu returns a slot in the hand, not a card: slot 1 of hand {0, 14} means card 14.
        EXPECT_EQ(h.main.ThinkCpu(), c.slot) << c.name;
    }
}

// The field shares no month with the opponent's hand here, so a card must be given up. The last
// two cases differ only in the round, 5 against 1, which isolates the effect of the watchful
// stage. In the safe pair case, 41 and 42 in hand plus 40 and 43 captured account for the whole
// month, so nobody can capture the discard.
TEST(Opponent, DiscardPhaseAvoidsHelpingThePlayer) {
    struct Case {
        const char* name;
        Position position;
        int slot;
    };
    const Case cases[] = {
        // Nothing matches: the cheapest card goes.
        {"cheapest card", {.playerHand = {44}, .opponentHand = {41, 6, 12}, .field = {0}}, 1},
        // Two Nov cards in hand and the other two captured: a Nov card is safe, the lower valued one.
        {"safe pair",
         {.playerHand = {44}, .opponentHand = {41, 42, 6}, .field = {0}, .playerPile = {40, 43}},
         0},
        // Watchful stage and the player has the Jan and Mar red poem ribbons: Feb is avoided.
        {"avoid the missing red ribbon month",
         {.playerHand = {44}, .opponentHand = {6, 14}, .field = {0}, .playerPile = {1, 9}, .rounds = 5},
         1},
        // Not yet watchful: the tie between the two plain cards keeps the first.
        {"no avoid list early",
         {.playerHand = {44}, .opponentHand = {6, 14}, .field = {0}, .playerPile = {1, 9}},
         0},
    };
    for (const auto& c : cases) {
        Harness h;
        LoadOpponentTurn(h, c.position);
        EXPECT_EQ(h.main.ThinkCpu(), c.slot) << c.name;
    }
}

TEST(Opponent, StageTests) {
    KoikoiMain main;
    struct Case {
        int rounds, score;
        bool late, watchful;
    };
    // The rows sit on both sides of the limits. In round 3, 35 points is late and 34 is not; in
    // round 4, 10 points is watchful and 9 is not. Round 5 is watchful and round 10 late even with
    // no points.
    const Case cases[] = {{1, 0, false, false}, {2, 40, false, true}, {3, 35, true, true},
                          {3, 34, false, true}, {10, 0, true, true},  {5, 0, false, true},
                          {4, 9, false, false}, {4, 10, false, true}};
    for (const auto& c : cases) {
        // One engine serves all rows, so both inputs must be overwritten before either stage is
        // read.
        main.Rounds = c.rounds;
        main.Score = c.score;
        EXPECT_EQ(main.GetCpuReachfuda(), c.late) << c.rounds << "/" << c.score;
        EXPECT_EQ(main.GetCpuOpponentReachfuda(), c.watchful) << c.rounds << "/" << c.score;
    }
}

TEST(Opponent, DrawRiggingChance) {
    struct Case {
        const char* name;
        int side, rounds, score, life, koikoi, playCount, straightLose, adjust0, adjust1;
        int percent;
    };
    // The opponent's rows fit a fall of 3 per round and 1 per point: 55 in round 1 gives 49 in
    // round 3, and 52 in round 2 less 12 points gives 40. The player's rows stay at 0 in round 18
    // and begin to rise in round 19.
    const Case cases[] = {
        {"first game, round 1", 1, 1, 0, 25, 0, 0, 0, 0, 0, 55},
        {"first game, round 3", 1, 3, 0, 25, 0, 0, 0, 0, 0, 49},
        {"later games", 1, 1, 0, 25, 0, 3, 0, 0, 0, 40},
        {"score lowers it", 1, 2, 12, 25, 0, 0, 0, 0, 0, 40},
        {"two spoiled draws already", 1, 1, 0, 25, 0, 0, 0, 0, 2, 0},
        {"round 6", 1, 6, 0, 25, 0, 0, 0, 0, 0, 0},
        {"round 4 with 20 points", 1, 4, 20, 25, 0, 0, 0, 0, 0, 0},
        {"player round 18", 0, 18, 0, 80, 0, 0, 0, 0, 0, 0},
        {"player round 19", 0, 19, 0, 40, 0, 0, 0, 0, 0, 6},
        {"player round 30, rich", 0, 30, 0, 80, 0, 0, 0, 0, 0, 15},
        {"player round 23, poor", 0, 23, 0, 10, 0, 0, 0, 0, 0, 4},
        {"player round 55", 0, 55, 0, 40, 0, 0, 0, 0, 0, 13},
        {"player after a koi-koi", 0, 30, 0, 80, 1, 0, 0, 0, 0, 0},
        {"player on a losing run", 0, 30, 0, 80, 0, 0, 3, 0, 0, 0},
        {"player already spoiled once", 0, 30, 0, 80, 0, 0, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        Harness h;
        h.records.playCount = c.playCount;
        h.records.straightLose = c.straightLose;
        // The first two entries count spoiled draws by side. Two for the opponent, or one for the
        // player, bring that side's chance to 0 in the table.
        h.records.adjustCount = {c.adjust0, c.adjust1, 0};
        h.Load({.playerHand = {44},
                .opponentHand = {45},
                .field = {0},
                .rounds = c.rounds,
                .life = c.life,
                .score = c.score,
                .koikoi = c.koikoi});
        // The side is passed explicitly because the loaded position leaves the player to move in
        // every row, including the opponent's.
        EXPECT_EQ(h.main.GetCpuMekurifudaPercent(c.side), c.percent) << c.name;
    }
}

TEST(Opponent, DrawRiggingSwapsInACardThatMatchesNothing) {
    int swapped = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The counters must start afresh for each seed, since the checks below expect exactly one
        // attempt and one swap.
        Harness h;
        // The next card (Feb plain) would capture the Feb animal on the field.
        h.Load(
            {.playerHand = {44}, .opponentHand = {45}, .field = {4, 0, 8}, .next = {6}, .currentPlayer = 1},
            false, -1, seed);
        h.main.CpuMekurifuda();
        const int top = h.main.GetYamafudaPile().GetFudaOrder(h.main.GetYamafudaIndex());
        // An attempt counts even when no replacement is found, so this check stands before the
        // early continue.
        EXPECT_EQ(h.records.tryCount[1], 1);
        if (top == 6) continue;  // twelve draws may all miss
        ++swapped;
        EXPECT_EQ(h.records.adjustCount[1], 1);
        // Months count from 1 with four consecutive cards each, so field cards 0, 4 and 8 are
        // months 1, 2 and 3, and the original card 6 is month 2.
        const int month = Fuda::GetMonth(top);
        EXPECT_TRUE(month != 1 && month != 2 && month != 3)
            << "the swapped-in card matches nothing, card " << top;
    }
    // Seeds without a swap skip the checks above, so without this minimum the test would pass even
    // if no card were ever swapped.
    EXPECT_GT(swapped, 30);
}

TEST(Opponent, DealRiggingChoice) {
    struct Case {
        int score, winCount, current;
        Yamafuda::Cheat cheat;
        int tryCount;
    };
    // A score of 5 rules out rigging and leaves the try counter alone. At score 0, the current
    // player selects the Oya or Ko variant, while having no wins selects the Sakazuki form and
    // raises the counter by 3 instead of 1.
    const Case cases[] = {
        {5, 0, 0, Yamafuda::Cheat::None, 0},       {0, 3, 1, Yamafuda::Cheat::Oya, 1},
        {0, 3, 0, Yamafuda::Cheat::Ko, 1},         {0, 0, 1, Yamafuda::Cheat::OyaSakazuki, 3},
        {0, 0, 0, Yamafuda::Cheat::KoSakazuki, 3},
    };
    for (const auto& c : cases) {
        KoikoiMain main;
        MemoryMatchRecords records;
        records.winCount = c.winCount;
        main.SetRecords(&records);
        main.Score = c.score;
        main.CurrentPlayer = c.current;
        // This call also updates the try counter, so it must come before the counter is read.
        EXPECT_EQ(main.GetCpuYamafuda(), c.cheat);
        EXPECT_EQ(records.tryCount[2], c.tryCount);
    }
}

TEST(Opponent, KoikoiDecision) {
    struct Case {
        const char* name;
        Position position;
        bool koikoi;
    };
    const auto plain = [](int n) {
        const int cards[] = {6, 7, 14, 15, 18, 19, 22, 23, 26, 27, 34, 35, 38, 39};
        // Copies the first n entries, so n must not exceed the 14 cards listed.
        return std::vector<int>(cards, cards + n);
    };
    std::vector<int> sevenPlain = plain(7);
    // Most cases change one thing from the seven plain cards position that continues: an earlier
    // koi-koi by the player, one hand card fewer, or four player ribbons. The last two differ only
    // in the round, which fixes 8 as the limit.
    const Case cases[] = {
        {"stops after the player's koi-koi",
         {.playerHand = {44, 45},
          .opponentHand = {46, 47},
          .field = {0},
          .opponentPile = sevenPlain,
          .koikoi = 1},
         false},
        {"seven plain cards and two in hand",
         {.playerHand = {44, 45}, .opponentHand = {46, 47}, .field = {0}, .opponentPile = sevenPlain},
         true},
        {"one card in hand needs a capture",
         {.playerHand = {44, 45}, .opponentHand = {46}, .field = {0}, .opponentPile = sevenPlain},
         false},
        {"the player holds four ribbons",
         {.playerHand = {44, 45},
          .opponentHand = {46, 47},
          .field = {0},
          .playerPile = {1, 5, 13, 17},
          .opponentPile = sevenPlain},
         false},
        {"nothing close before round 8",
         {.playerHand = {44, 45}, .opponentHand = {46, 47}, .field = {0}, .opponentPile = {2, 3}},
         false},
        // Round 8: four lights with the rain light (7 points), the player has no light, and the
        // last light lies on the field in a month whose four cards the hand and field hold.
        {"a certain fifth light from round 8",
         {.playerHand = {2, 3},
          .opponentHand = {45, 46, 47},
          .field = {44},
          .opponentPile = {0, 8, 28, 40},
          .rounds = 8},
         true},
        {"the same before round 8",
         {.playerHand = {2, 3},
          .opponentHand = {45, 46, 47},
          .field = {44},
          .opponentPile = {0, 8, 28, 40},
          .rounds = 7},
         false},
    };
    for (const auto& c : cases) {
        Harness h;
        LoadOpponentTurn(h, c.position);
        EXPECT_EQ(h.main.CheckKoikoiCpu(), c.koikoi) << c.name;
    }
}

TEST(Opponent, PossibleYakuEstimate) {
    Harness h;
    LoadOpponentTurn(h, {.playerHand = {2, 3},
                         .opponentHand = {45, 46, 47},
                         .field = {44, 9},
                         .opponentPile = {0, 8, 28, 40},
                         .rounds = 8});
    // The argument is the side being estimated, here the opponent. Card 44 is the one light not
    // yet captured, and the other three cards of its month are all in the opponent's hand, so the
    // player cannot take it first; hence one remaining light and 100 percent.
    const auto e = h.main.CheckPossibleYaku(1);
    EXPECT_EQ(e.GetHikari, 2);
    EXPECT_EQ(e.Yaku[Yaku::Hikari].monsuu, 10);
    EXPECT_EQ(e.Yaku[Yaku::Hikari].percent, 100);
    EXPECT_GT(e.Monsuu100, 0);
    EXPECT_EQ(e.RemainingHikari, 1);
    EXPECT_EQ(e.BafudaAkatan, 1);
    EXPECT_EQ(e.Bafuda38, 1);
    EXPECT_EQ(e.TefudaHikari, 0);
}

TEST(Opponent, KoikoiDecisionWithTheSakeRule) {
    Harness h;
    // Own pile 5 points (three lights); the player holds the moon and a sake cup is still free.
    LoadOpponentTurn(h, {.playerHand = {43, 45},
                         .opponentHand = {46, 47},
                         .field = {32},
                         .playerPile = {28},
                         .opponentPile = {0, 8, 44, 6, 7, 14, 15, 18, 19, 22},
                         .tsukiHana = true});
    EXPECT_FALSE(h.main.CheckKoikoiCpu());
    // Changing the flag on the loaded engine keeps the cards identical, so only the rule can
    // explain the different answer.
    h.main.TsukiHana = false;
    EXPECT_TRUE(h.main.CheckKoikoiCpu()) << "without the rule the sake cup does not matter (7 plain cards)";
}

TEST(OpponentKind, NamesAndStoredValues) {
    // Each kind must survive three round trips: through its name, its stored number and the suffix
    // of a submission text.
    for (OpponentKind kind : kOpponentKinds) {
        EXPECT_EQ(ParseOpponentKind(OpponentName(kind)), kind);
        EXPECT_EQ(StoredOpponentKind(StoredValue(kind)), kind);
        EXPECT_EQ(OpponentOfSubmission("games 3 game 99" + OpponentSubmissionSuffix(kind)), kind);
    }
    // Unknown input is handled in two ways: a name that does not parse gives no value, which the
    // caller can notice, while an unknown stored number falls back to Standard.
    EXPECT_EQ(ParseOpponentKind("random"), std::nullopt);
    EXPECT_EQ(ParseOpponentKind("Master"), std::nullopt);
    for (int unknown : {-1, 3, 99}) EXPECT_EQ(StoredOpponentKind(unknown), OpponentKind::Standard);
    EXPECT_EQ(OpponentSubmissionSuffix(OpponentKind::Standard), "");
    EXPECT_EQ(OpponentOfSubmission(""), OpponentKind::Standard);
    EXPECT_EQ(OpponentOfSubmission("games 3 game 99"), OpponentKind::Standard);
}

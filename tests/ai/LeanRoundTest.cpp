// The lean round agrees card for card with the match engine: whole games are played through the
// engine with random choices for both seats, and every choice is played in a LeanRound as well;
// at each decision and at each result the hands, the field slot by slot, both captured piles, the
// pile, the phase and the result must be the same.
#include <gtest/gtest.h>

#include <string>

#include "ai/LeanRound.h"
#include "ai/SearchRandom.h"
#include "match/IOpponent.h"
#include "match/KoikoiMain.h"
#include "match/MatchRunner.h"
#include "rules/Fuda.h"

namespace koikoi::ai {
namespace {

// Gathers a side's captured cards into a set with one bit per card number, so the order of capture
// plays no part in a comparison. Cards 0 and 5 give 1 + 32 = 33. The list ends at the first -1, or
// after 48 cards.
std::uint64_t PileMask(const KoikoiMain& main, int side) {
    int cards[49];
    main.GetTorifuda(side).GetFudaList(cards);
    std::uint64_t mask = 0;
    for (int i = 0; i < 48 && cards[i] != -1; ++i) mask |= std::uint64_t{1} << cards[i];
    return mask;
}

// Plays random choices for both seats into the engine and the lean round alike.
class Mirror final : public IOpponent {
public:
    explicit Mirror(std::uint64_t seed) : _random(seed) {}
    // Restarted in place at each deal by the test's action hook; the callbacks below count on that
    // having happened.
    LeanRound lean;
    std::string failure;
    int decisions = 0;

    // Boards are compared before the move, then the choice goes to the lean round before the
    // engine gets it, so both have taken the same moves by the next callback. A slot below the
    // hand count is taken to hold a card.
    int SelectTefuda(const KoikoiMain& main, int side) override {
        Compare(main, side, LeanRound::Phase::PlayHand);
        const int slot = _random.Below(main.GetTefudaList(side).GetCount());
        lean.PlayHand(slot);
        return slot;
    }
    int SelectTarget(const KoikoiMain& main, int side) override {
        // One callback serves both target choices; the engine's state tells a played hand card
        // from a drawn one.
        const bool hand = main.GetState() == KoikoiMain::State::WaitMultiTefuda;
        Compare(main, side, hand ? LeanRound::Phase::HandTarget : LeanRound::Phase::DrawTarget);
        const auto targets = main.GetTargetList();
        if (lean.MovingCard() != main.GetMovingFuda() || lean.Targets()[0] != targets.at(0) ||
            lean.Targets()[1] != targets.at(1))
            Fail(main, "targets");
        const int slot = targets[_random.Below(2)];
        lean.TakeTarget(slot);
        return slot;
    }
    bool SelectKoikoi(const KoikoiMain& main, int side) override {
        Compare(main, side, LeanRound::Phase::Koikoi);
        const bool koikoi = _random.Below(2) == 1;
        lean.DecideKoikoi(koikoi);
        return koikoi;
    }

    // The decision is counted before the checks, so a mismatch at the very first one reads "after
    // 1 decisions".
    void Compare(const KoikoiMain& main, int side, LeanRound::Phase phase) {
        ++decisions;
        if (lean.GetPhase() != phase) Fail(main, "phase");
        if (lean.Current() != side) Fail(main, "side to move");
        CompareBoard(main);
    }
    void CompareBoard(const KoikoiMain& main) {
        for (int p = 0; p < 2; ++p) {
            for (int s = 0; s < LeanRound::HandSlots; ++s)
                if (lean.Hand(p, s) != main.GetTefudaList(p).GetFuda(s)) Fail(main, "hand");
            if (lean.Pile(p).cards != PileMask(main, p)) Fail(main, "captured pile");
            if (lean.Pile(p).total != main.GetYaku(p).monsuu) Fail(main, "points");
        }
        for (int s = 0; s < LeanRound::FieldSlots; ++s)
            if (lean.Field(s) != main.GetBafuda(s)) Fail(main, "field slot " + std::to_string(s));
        // The engine keeps an index into the 48 cards, the lean round a remainder: index 30 must
        // match 18 cards left.
        if (lean.PileLeft() != 48 - main.GetYamafudaIndex()) Fail(main, "pile");
        if (lean.Koikoi() != main.Koikoi) Fail(main, "koi-koi");
    }
    void CompareResult(const KoikoiMain& main) {
        if (lean.GetPhase() != LeanRound::Phase::Over) Fail(main, "round not over");
        if (lean.Winner() != main.Winner) Fail(main, "winner");
        // Stays 0 for a drawn round. Otherwise the yaku points are read from the current player
        // and multiplied: 7 points with a multiplier of 2 give 14.
        int points = 0;
        if (main.Winner == 0 || main.Winner == 1) {
            points = main.GetYaku(main.CurrentPlayer).monsuu;
            points *= main.GetScoreMultiply(points);
        }
        if (lean.Points() != points) Fail(main, "round points");
        CompareBoard(main);
    }

private:
    // Keeps the first difference only, since later ones may merely follow from it. It does not
    // stop play itself; the test's loops end once the text is set.
    void Fail(const KoikoiMain& main, const std::string& what) {
        if (failure.empty())
            failure = what + " differs in round " + std::to_string(main.Rounds) + " after " +
                      std::to_string(decisions) + " decisions";
    }
    SearchRandom _random;
};

struct Rules {
    bool tsukiHana, kuttukiTeshi;
};

class LeanRoundAgreement : public ::testing::TestWithParam<Rules> {};

TEST_P(LeanRoundAgreement, PlaysTheSameRoundsAsTheEngine) {
    MemoryMatchRecords records;
    // The flags count as 0 or 1, so the three rule sets below get seeds 11, 13 and 14, and each
    // run repeats its choices.
    Mirror mirror(GetParam().tsukiHana * 2 + GetParam().kuttukiTeshi + 11);
    MatchRunner::Settings settings;
    settings.frameTime = 1.0f;
    settings.tsukiHana = GetParam().tsukiHana;
    settings.kuttukiTeshi = GetParam().kuttukiTeshi;
    settings.opponent = &mirror;
    settings.player = &mirror;
    settings.rigging = false;
    MatchRunner runner(records, settings);
    int rounds = 0, drawn = 0, koikoiWins = 0;
    runner.onAction = [&](const GameAction& action) {
        const KoikoiMain& main = runner.Main();
        // The lean round takes over the engine's pile order, starting player and rules, so both
        // deal the same cards.
        if (action.Kind == GameActionKind::StackingYama && main.GetState() == KoikoiMain::State::Initialize)
            mirror.lean.Start(main.GetYamafudaPile().Order(), main.CurrentPlayer, main.TsukiHana, main.KuttukiTeshi);
        if (action.Kind == GameActionKind::Records &&
            action.ValueInt0 == static_cast<int>(KoikoiMain::RecordsState::Result)) {
            // Must run before the next deal restarts the lean round.
            mirror.CompareResult(main);
            ++rounds;
            drawn += main.Winner == 2;
            koikoiWins += main.Winner != 2 && main.Koikoi != 0;
        }
    };
    for (std::uint32_t game = 1; rounds < 1500 && mirror.failure.empty(); ++game) {
        runner.StartGame(game);
        // The frame limit turns a stalled engine into a failed assertion instead of an endless
        // loop. A mismatch also leaves the game unfinished, which is why the assertion accepts it.
        for (int frame = 0; frame < 200000 && !runner.IsGameOver() && mirror.failure.empty(); ++frame) runner.Frame();
        ASSERT_TRUE(runner.IsGameOver() || !mirror.failure.empty()) << "game " << game << " stalled";
    }
    EXPECT_EQ(mirror.failure, "");
    // The rounds ran through drawn rounds and wins after a koi-koi as well.
    EXPECT_GT(drawn, 0);
    EXPECT_GT(koikoiWins, 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, LeanRoundAgreement,
                         ::testing::Values(Rules{false, false}, Rules{true, false}, Rules{true, true}));

}  // namespace
}  // namespace koikoi::ai

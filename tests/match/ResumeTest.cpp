// Resume exactness. A game is played uninterrupted; at every save point (each SaveData action
// and each round result) the record a restart would load is kept. For each such record a fresh
// engine and a freshly created generator are restored from it and driven on by the same
// auto-player until the game ends. The comparison:
//   * the actions FinishLoadData sends (the board rebuilt for the view) are a prelude and are
//     dropped; after a save at a result, so are the replayed announcement and result up to and
//     including the replayed Records(Result);
//   * every remaining action of the resumed game must equal, field for field and in order, the
//     actions the uninterrupted game sent after the save point: the same cards dealt, played and
//     drawn, the same captures, yaku, koi-koi calls, results, lives, scores and rounds;
//   * the final life, score and rounds and the lifetime counters the rigging reads are equal.
// A variant resumes player turns with the hand card already chosen (the replay after 1.2 s).
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "match/MatchRunner.h"
#include "rules/GameRandom.h"

using namespace koikoi;

namespace {

struct SavePoint {
    MatchRunner::Stored stored;
    size_t next;      // index of the first action after the save point
    int choice = -1;  // the hand slot the auto-player plays next, at a player's turn
};

struct Game {
    std::vector<GameAction> actions;
    std::vector<SavePoint> saves;
    int life = 0, score = 0, rounds = 0;
    MemoryMatchRecords records;
};

constexpr long long kMaxFrames = 5'000'000;

Game PlayUninterrupted(std::uint32_t seed, const MatchRunner::Settings& settings) {
    Game game;
    MemoryMatchRecords records;
    MatchRunner runner(records, settings);
    runner.onAction = [&](const GameAction& a) { game.actions.push_back(a); };
    runner.onSave = [&](const MatchRunner::Stored& stored) {
        SavePoint point{stored, game.actions.size() + 1};
        if (runner.Main().GetState() == KoikoiMain::State::WaitInput)
            point.choice = runner.Main().ThinkCpu(0);
        game.saves.push_back(point);
    };
    runner.StartGame(seed);
    for (long long f = 0; f < kMaxFrames && !runner.IsGameOver(); ++f) runner.Frame();
    EXPECT_TRUE(runner.IsGameOver()) << "seed " << seed;
    game.life = runner.Main().Life;
    game.score = runner.Main().Score;
    game.rounds = runner.Main().Rounds;
    game.records = records;
    return game;
}

// Resumes from a save point and returns the actions after the prelude.
std::vector<GameAction> PlayResumed(const SavePoint& point, bool withChoice,
                                    const MatchRunner::Settings& settings, Game& result) {
    MatchRunner::Stored stored = point.stored;
    if (withChoice) stored.game.InputTefuda = point.choice;
    MemoryMatchRecords records;
    MatchRunner runner(records, settings);
    std::vector<GameAction> actions;
    runner.onAction = [&](const GameAction& a) { actions.push_back(a); };
    runner.Resume(stored);
    const size_t prelude = actions.size();
    runner.Act();
    for (long long f = 0; f < kMaxFrames && !runner.IsGameOver(); ++f) runner.Frame();
    result.life = runner.Main().Life;
    result.score = runner.Main().Score;
    result.rounds = runner.Main().Rounds;
    result.records = records;
    size_t from = prelude;
    if (stored.game.Agari) {
        while (from < actions.size() &&
               !(actions[from].Kind == GameActionKind::Records &&
                 actions[from].ValueInt0 == static_cast<int>(KoikoiMain::RecordsState::Result)))
            ++from;
        ++from;
    }
    return std::vector<GameAction>(actions.begin() + static_cast<long>(std::min(from, actions.size())),
                                   actions.end());
}

void CheckEverySavePoint(std::uint32_t seed, const MatchRunner::Settings& settings, int& points) {
    const Game game = PlayUninterrupted(seed, settings);
    ASSERT_FALSE(game.saves.empty());
    for (size_t i = 0; i < game.saves.size(); ++i) {
        const SavePoint& point = game.saves[i];
        for (bool withChoice : {false, true}) {
            if (withChoice && point.choice < 0) continue;
            Game resumed;
            const auto after = PlayResumed(point, withChoice, settings, resumed);
            const std::vector<GameAction> expected(game.actions.begin() + static_cast<long>(point.next),
                                                   game.actions.end());
            ++points;
            ASSERT_EQ(after.size(), expected.size())
                << "seed " << seed << ", save point " << i << (withChoice ? " with the chosen card" : "");
            for (size_t k = 0; k < after.size(); ++k)
                ASSERT_EQ(after[k], expected[k]) << "seed " << seed << ", save point " << i << ", action "
                                                 << k << " (" << GameActionKindName(expected[k].Kind) << ")";
            ASSERT_EQ(resumed.life, game.life);
            ASSERT_EQ(resumed.score, game.score);
            ASSERT_EQ(resumed.rounds, game.rounds);
            ASSERT_EQ(resumed.records.winCount, game.records.winCount);
            ASSERT_EQ(resumed.records.playCount, game.records.playCount);
            ASSERT_EQ(resumed.records.straightLose, game.records.straightLose);
        }
    }
}

}  // namespace

TEST(Resume, EverySavePointResumesToTheSameGame) {
    int points = 0;
    for (std::uint32_t seed = 1; seed <= 48; ++seed) {
        MatchRunner::Settings settings;
        settings.tsukiHana = seed % 2 == 0;
        settings.kuttukiTeshi = seed % 3 == 0;
        settings.animationSpeed = static_cast<int>(seed % 9);
        CheckEverySavePoint(seed * 7919u, settings, points);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(points, 1000);
}

TEST(Resume, ASaveAtAHandYakuResultKeepsItsPoints) {
    // Find a game whose round ends with a hand yaku at the deal and resume from that result.
    MatchRunner::Settings settings;
    settings.kuttukiTeshi = true;
    for (std::uint32_t seed = 1; seed < 2000; ++seed) {
        Game game = PlayUninterrupted(seed, settings);
        for (size_t i = 0; i < game.saves.size(); ++i) {
            const SavePoint& point = game.saves[i];
            const SavedGame& save = point.stored.game;
            int hands = 0;
            for (int side = 0; side < 2; ++side)
                for (int card : save.Tefuda[side]) hands += card != -1;
            if (!save.Agari || hands != 16) continue;
            Game resumed;
            const auto after = PlayResumed(point, false, settings, resumed);
            const std::vector<GameAction> expected(game.actions.begin() + static_cast<long>(point.next),
                                                   game.actions.end());
            EXPECT_EQ(after, expected) << "seed " << seed;
            EXPECT_EQ(resumed.score, game.score);
            return;
        }
    }
    FAIL() << "no hand yaku found";
}

TEST(Resume, TheSameSeedGivesTheSameGame) {
    MatchRunner::Settings settings;
    settings.tsukiHana = true;
    const Game a = PlayUninterrupted(4242, settings);
    GameRandom::ResetInstance();
    const Game b = PlayUninterrupted(4242, settings);
    EXPECT_EQ(a.actions, b.actions);
}

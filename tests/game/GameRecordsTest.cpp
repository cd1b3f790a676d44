/*
 * Checks how game events reach the saved records, and that a game can be stopped and resumed
 * without losing or repeating any of them. A test describes a position, resumes the engine from it
 * and usually drives it frame by frame until the round's result is reported; then it compares the
 * lifetime records, the running game's save, the leaderboard reports and the achievements. Restart
 * stands for a new run of the program on the same storage. The save manager and the random
 * generator are shared instances, so tests that loop over cases restart or reset before each one.
 */
#include <gtest/gtest.h>

#include "RecordsHarness.h"
#include "game/YakuCountIndex.h"

namespace koikoi {
namespace {

using test::Position;
using Board = SocialManager::LeaderBoardKind;
using State = KoikoiMain::State;
namespace cards = test::cards;

// Adds the drive to a round's result to the shared harness, which supplies the engine, the records
// and the list of actions sent.
class GameRecordsTest : public test::RecordsTest {
protected:
    // Drives the restored engine until the round's result has been counted (or the frames run out).
    bool RunToResult(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            // The last action is looked at before each update, so a result that is already there
            // returns without another step. Any action sent after the result in the same update
            // would hide it.
            if (!actions.empty() && actions.back().Kind == GameActionKind::Records &&
                actions.back().ValueInt0 == static_cast<int>(KoikoiMain::RecordsState::Result))
                return true;
            main->DoUpdate(1.0f / 60.0f);
        }
        return false;
    }
    // A round that has just been won by `winner` with the piles given; resumed at its result.
    void PlayResult(Position position) {
        ASSERT_TRUE(Resume(position, true));
        ASSERT_TRUE(RunToResult());
    }
};

TEST_F(GameRecordsTest, YakuCountIndexesFollowEachRecordsOrder) {
    // The points tell apart variants of one kind: Hikari with 10, 8, 7 and 5 points takes indexes
    // 0 to 3. The two orders agree up to index 6 and then part, so Tan is 10 in the game's list
    // but 7 in the lifetime one. A kind without points gives -1 in both.
    struct Case {
        int kind, monsuu, game, lifetime;
    };
    const Case cases[] = {
        {Yaku::Hikari, 10, 0, 0},  {Yaku::Hikari, 8, 1, 1},    {Yaku::Hikari, 7, 2, 2},
        {Yaku::Hikari, 5, 3, 3},   {Yaku::AkaAotan, 10, 4, 4}, {Yaku::Akatan, 6, 5, 5},
        {Yaku::Aotan, 5, 6, 6},    {Yaku::Inoshika, 5, 7, 8},  {Yaku::Hanami, 5, 8, 10},
        {Yaku::Tsukimi, 5, 9, 11}, {Yaku::Tan, 1, 10, 7},      {Yaku::Tane, 2, 11, 9},
        {Yaku::Kasu, 1, 12, 12},   {Yaku::Teshi, 6, 13, 13},   {Yaku::Kuttuki, 6, 14, 14},
        {Yaku::Kasu, 0, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameYakuIndex(c.kind, c.monsuu), c.game) << c.kind << "/" << c.monsuu;
        EXPECT_EQ(RecordsYakuIndex(c.kind, c.monsuu), c.lifetime) << c.kind << "/" << c.monsuu;
    }
}

TEST_F(GameRecordsTest, AWinAfterTheOpponentsKoikoiCountsDoubleButTheScoreListKeepsTheRawPoints) {
    Position p;
    p.playerPile = cards::kThirteenPlains;  // plains worth 4
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    p.winner = 0;
    // In these positions 2 stands for a call by the opponent and 1 for one by the player.
    p.koikoi = 2;
    p.life = 10;
    p.rounds = 3;
    PlayResult(p);

    const RecordsSaveData& lifetime = Lifetime();
    // The raw 4 points are doubled for the opponent's call, and it is the 8 that goes into the
    // total and the round maximum.
    EXPECT_EQ(lifetime.TotalScore, 8);
    EXPECT_EQ(lifetime.MaxRoundScore, 8);
    EXPECT_EQ(lifetime.OverNanamon, 1);
    EXPECT_EQ(lifetime.WinCount, 1);
    EXPECT_EQ(lifetime.StraightWin, 1);
    EXPECT_EQ(lifetime.RoundCount, 1);
    EXPECT_EQ(lifetime.MaxRoundCount, 3);
    EXPECT_EQ(lifetime.YakuCount[RecordsSaveData::Kasu], 1);
    EXPECT_EQ(Game().ScoreList, std::vector<int>{4});
    EXPECT_EQ(Game().YakuCount[GameSaveData::Kasu], 1);
    EXPECT_EQ(Game().KoikoiBlock, 1);  // the player stopped the opponent's koi-koi
    EXPECT_EQ(main->KoikoiBlock, 1);
    EXPECT_EQ(games->On(Board::Wins), std::vector<std::int64_t>{1});
    // The player still has lives left, so no final score is reported yet; only the win is.
    EXPECT_TRUE(games->On(Board::HighScore).empty());
    EXPECT_TRUE(Cleared(0));   // the first win
    EXPECT_TRUE(Cleared(66));  // the first koi-koi block
    // Saved at the result with the game going on.
    EXPECT_TRUE(Game().Enabled);
    EXPECT_TRUE(Game().Agari);
    EXPECT_EQ(Game().ResultRounds, 3);
}

TEST_F(GameRecordsTest, ALostLastRoundEndsTheGameWithTheScoreBeforeIt) {
    Position p;
    p.opponentPile = cards::kPoemRibbons;  // 5 points against 3 lives
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    p.currentPlayer = 1;
    p.winner = 1;
    p.life = 3;
    p.score = 42;
    p.rounds = 7;
    // Set before the round is played, so the loss has to extend a run of 2 to 3 and carry the
    // maximum along with it.
    Lifetime().StraightLose = 2;
    PlayResult(p);

    const RecordsSaveData& lifetime = Lifetime();
    EXPECT_EQ(lifetime.LoseCount, 1);
    EXPECT_EQ(lifetime.TotalScoreCpu, 5);
    EXPECT_EQ(lifetime.StraightLose, 3);
    EXPECT_EQ(lifetime.MaxStraightLose, 3);
    EXPECT_EQ(lifetime.PlayCount, 1);
    // The lost round adds nothing to the score, so the 42 from before it is the final one. With a
    // single game played, the averages equal that game's own 42 points and 7 rounds.
    EXPECT_EQ(lifetime.MaxScore, 42);
    EXPECT_EQ(lifetime.AveTotalScore, 42);
    EXPECT_EQ(lifetime.AveRoundCount, 7);
    EXPECT_EQ(lifetime.HiScoreList[0], (RecordsSaveData::HiScore{42, 7}));
    EXPECT_EQ(games->On(Board::HighScore), std::vector<std::int64_t>{42});
    EXPECT_EQ(games->On(Board::MaxRounds), std::vector<std::int64_t>{7});
    // A lost round is still entered in the list, as 0.
    EXPECT_EQ(Game().ScoreList, std::vector<int>{0});
    EXPECT_FALSE(Game().Enabled) << "a finished game leaves nothing to resume";

    // What storage holds after a restart: the game is over, the records are kept.
    Restart();
    EXPECT_FALSE(Game().Enabled);
    EXPECT_EQ(Lifetime().PlayCount, 1);
    // False means that there was nothing to resume and a new game was set up instead.
    EXPECT_FALSE(records->LoadSaveData());
}

TEST_F(GameRecordsTest, DrawnRoundsCountABlockOnlyAfterTheOpponentsKoikoi) {
    for (int koikoi : {2, 0}) {
        SCOPED_TRACE(koikoi);
        // Both steps are needed between the two passes: otherwise the counts, the runs and the
        // cleared achievement of the first would show up in the second.
        Restart();
        SaveDataManager::Instance().ResetAllData();
        Position p;
        p.playerHand = {20};
        p.opponentHand = {24};
        // Winner 2 is a drawn round; 0 and 1 are the two sides.
        p.winner = 2;
        p.koikoi = koikoi;
        // Starts from a winning run of 4, so that the draw can be seen to end it.
        Lifetime().StraightWin = 4;
        Lifetime().StraightLose = 0;
        PlayResult(p);
        EXPECT_EQ(Game().ScoreList, std::vector<int>{0});
        EXPECT_EQ(Game().KoikoiBlock, koikoi == 2 ? 1 : 0);
        EXPECT_EQ(main->KoikoiBlock, koikoi == 2 ? 1 : 0);
        EXPECT_EQ(Cleared(66), koikoi == 2);
        EXPECT_EQ(Lifetime().DrawCount, 1);
        EXPECT_EQ(Lifetime().StraightWin, 0);
        EXPECT_EQ(Lifetime().WinCount + Lifetime().LoseCount, 0);
    }
}

TEST_F(GameRecordsTest, AResultResumedAfterItWasCountedIsNotCountedAgain) {
    Position p;
    p.playerPile = cards::kFiveLights;
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    p.winner = 0;
    p.rounds = 2;
    PlayResult(p);
    ASSERT_TRUE(Game().Agari);
    // The backup strings hold the records as text, so comparing them later catches a change in any
    // stored field and not just in the few checked by name.
    const std::string lifetime = Lifetime().StoreBackupString();
    const std::string game = Game().StoreBackupString();
    const auto reports = games->reports;
    EXPECT_EQ(Lifetime().WinCount, 1);
    // The total takes 20, twice the 10 points of the five lights.
    EXPECT_EQ(Lifetime().TotalScore, 20);

    // The program stops at the result and starts again: the result is shown again.
    Restart();
    // RunToResult looks at the last action, so the result left from before the restart would end
    // it at once without the resumed engine having shown anything.
    actions.clear();
    ASSERT_TRUE(records->LoadSaveData());
    ASSERT_TRUE(RunToResult());
    EXPECT_EQ(Lifetime().StoreBackupString(), lifetime);
    EXPECT_EQ(Game().StoreBackupString(), game);
    // The win is not sent to the leaderboards a second time.
    EXPECT_TRUE(games->reports.empty());
    EXPECT_TRUE(SaveDataManager::Instance().AchievementData().ClearList[8]) << "kept from before";
}

TEST_F(GameRecordsTest, KoikoiCountersFollowTheRecordsEventsAndReachTheLifetimeRecordsAtTheResult) {
    Position p;
    p.playerPile = cards::kTenPlains;
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    p.winner = 0;
    ASSERT_TRUE(Resume(p));
    using RS = KoikoiMain::RecordsState;
    // Calls the records directly with an event, so that the engine's side and call state can be
    // set by hand before each one.
    auto send = [&](RS state) { records->Check(static_cast<int>(state), 0); };

    main->CurrentPlayer = 0;
    main->Koikoi = 1;
    send(RS::KoikoiSuccess);  // the player's new yaku while the player's koi-koi stands
    main->Koikoi = 2;
    send(RS::KoikoiSuccess);  // the opponent's call: no success of the player's
    // The call state is still 2, so this success now belongs to the opponent, whose turn it is.
    main->CurrentPlayer = 1;
    send(RS::KoikoiSuccess);
    send(RS::KoikoiCountCpu);
    send(RS::KoikoiOk);
    send(RS::KoikoiCancel);
    send(RS::KoikoiOk);
    // In order: the player's successes, the opponent's successes, the opponent's calls, the
    // player's chances and the player's calls. Two acceptances and one refusal make three chances
    // but only two calls.
    EXPECT_EQ(records->GetCounters(), (GameRecords::Counters{1, 1, 1, 3, 2}));

    // A suspension keeps them with the game.
    records->SaveGameData(0);
    Restart();
    ASSERT_TRUE(records->LoadSaveData());
    EXPECT_EQ(records->GetCounters(), (GameRecords::Counters{1, 1, 1, 3, 2}));

    Result();
    // The result moves the counters into the lifetime records and clears them, so that the next
    // round starts from nothing.
    EXPECT_EQ(records->GetCounters(), GameRecords::Counters{});
    const RecordsSaveData& lifetime = Lifetime();
    EXPECT_EQ(lifetime.KoikoiSuccess, 1);
    EXPECT_EQ(lifetime.KoikoiSuccessCpu, 1);
    EXPECT_EQ(lifetime.KoikoiCountCpu, 1);
    EXPECT_EQ(lifetime.KoikoiChance, 3);
    EXPECT_EQ(lifetime.KoikoiCount, 2);
    EXPECT_EQ(lifetime.KoikoiChanceCpu, 0);
    // The copy kept with the saved game has to be cleared too, or a later load would bring back
    // counts that are already in the lifetime records.
    EXPECT_EQ(Game().WorkKoikoiChance, 0);

    // Without an engine nothing happens.
    GameRecords alone;
    alone.Check(static_cast<int>(RS::KoikoiOk), 0);
    EXPECT_EQ(alone.GetCounters(), GameRecords::Counters{});
}

TEST_F(GameRecordsTest, ANewGameStartsTheRecordAndSeedsTheGeneratorWithItsStartTime) {
    Lifetime().StraightWin = 3;
    Lifetime().StraightLose = 2;
    // Leftovers of an earlier game, planted so that the new game can be seen to clear them.
    Game().ScoreList = {5, 0};
    Game().YakuCount[3] = 2;
    EXPECT_FALSE(records->LoadSaveData());
    EXPECT_EQ(Game().GameStartTime, kStartTime);
    EXPECT_EQ(Game().RandomSeed, kStartTime);
    EXPECT_EQ(Game().RandomCount, 0);
    EXPECT_TRUE(Game().ScoreList.empty());
    EXPECT_EQ(Game().YakuCount[3], 0);
    EXPECT_EQ(Lifetime().StraightWin, 0) << "a winning run does not carry into a new game";
    EXPECT_EQ(Lifetime().StraightLose, 2) << "a losing run does";
    // The live generator must stand at the very start of the sequence for this seed, which matches
    // the stored count of 0.
    GameRandom expected(static_cast<std::uint32_t>(kStartTime));
    EXPECT_EQ(GameRandom::Instance().GetNext(), expected.GetNext());
}

TEST_F(GameRecordsTest, TheStoredGeneratorStateAlwaysDescribesTheLiveGenerator) {
    Position p;
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    ASSERT_TRUE(Resume(p, false, 77, 9));
    GameRandom& random = GameRandom::Instance();

    // No draw since the last save: seed and count stay.
    records->SaveGameData(0);
    // Saving twice shows that a save by itself draws nothing and so does not disturb the stored
    // pair.
    records->SaveGameData(0);
    EXPECT_EQ(Game().RandomSeed, 77);
    EXPECT_EQ(Game().RandomCount, 9);

    // After draws, the save draws a new seed, keeps it with the count and reseeds.
    random.GetNext();
    random.GetNext();
    records->SaveGameData(0);
    // From 9, the two draws above make 11 and the draw of the new seed makes 12. Reseeding does
    // not set the count back.
    EXPECT_EQ(Game().RandomCount, 12);
    EXPECT_EQ(random.Count, 12);
    GameRandom reseeded(static_cast<std::uint32_t>(Game().RandomSeed));
    const auto next = random.GetNext();
    EXPECT_EQ(next, reseeded.GetNext());

    // A restart continues from the stored pair.
    Restart();
    ASSERT_TRUE(records->LoadSaveData());
    EXPECT_EQ(GameRandom::Instance().Count, 12);
    // The draw made after the save was never stored, so the restarted generator gives the first
    // value of the saved seed once more.
    GameRandom again(static_cast<std::uint32_t>(Game().RandomSeed));
    EXPECT_EQ(GameRandom::Instance().GetNext(), again.GetNext());
}

// The load seeds the generator before the engine re-sends the board: the save that FinishLoadData asks
// for then finds the stored pair unchanged, instead of drawing a new seed from an unseeded generator.
TEST_F(GameRecordsTest, TheGeneratorIsSeededBeforeTheResumedEngineAsksForASave) {
    for (int currentPlayer : {0, 1}) {
        SCOPED_TRACE(currentPlayer);
        Restart();
        Position p;
        p.playerHand = {20, 21};
        p.opponentHand = {24, 25};
        p.currentPlayer = currentPlayer;
        // Cleared so that the index checked below counts from this resume and not from the
        // previous pass.
        actions.clear();
        ASSERT_TRUE(Resume(p, false, 1234, 56));
        ASSERT_FALSE(actions.empty());
        // The save request comes second when the player is to move and first when the opponent is.
        EXPECT_EQ(actions[currentPlayer == 0 ? 1 : 0].Kind, GameActionKind::SaveData);
        // Had that save met a generator in another state, it would have drawn a new seed and
        // replaced this pair.
        EXPECT_EQ(Game().RandomSeed, 1234);
        EXPECT_EQ(Game().RandomCount, 56);
        EXPECT_EQ(GameRandom::Instance().Count, 56);
        GameRandom expected(1234);
        EXPECT_EQ(GameRandom::Instance().GetNext(), expected.GetNext());
    }
}

// Enabled = false is written only once the game has ended; a round still played at 0 lives, or won
// from 0 lives, is resumable.
TEST_F(GameRecordsTest, OnlyAnEndedGameIsMarkedAsNothingToResume) {
    struct Case {
        const char* name;
        int winner;  // -1: a save during the round
        int life;
        bool enabled;
    };
    // The poem ribbons cost 5 lives: 1 life is not enough and the game ends, while 9 lives leave 4
    // and it goes on. A draw ends the game only at 0 lives, and a win does not end it even there.
    const Case cases[] = {
        {"mid-round save at 0 lives", -1, 0, true},
        {"won from 0 lives", 0, 0, true},
        {"lost at 1 life", 1, 1, false},
        {"lost with lives to spare", 1, 9, true},
        {"drawn at 0 lives", 2, 0, false},
        {"drawn with lives", 2, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveDataManager::Instance().ResetAllData();
        Position p;
        p.playerHand = {20, 21};
        p.opponentHand = {24, 25};
        p.life = c.life;
        p.winner = c.winner;
        if (c.winner == 0) p.playerPile = cards::kTenPlains;
        if (c.winner == 1) {
            p.opponentPile = cards::kPoemRibbons;
            p.currentPlayer = 1;
        }
        // Without a winner the engine is only resumed, not driven to a result.
        if (c.winner == -1) {
            ASSERT_TRUE(Resume(p));
        } else {
            PlayResult(p);
        }
        EXPECT_EQ(Game().Enabled, c.enabled);
        Restart();
        // After a restart the load must agree with the stored flag: it resumes exactly those games
        // that were left enabled.
        EXPECT_EQ(records->LoadSaveData(), c.enabled);
    }
}

TEST_F(GameRecordsTest, TheGameOverSaveEndsTheGame) {
    Position p;
    p.opponentPile = cards::kPoemRibbons;
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    p.currentPlayer = 1;
    p.winner = 1;
    p.life = 2;
    PlayResult(p);
    ASSERT_FALSE(Game().Enabled);
    Game().Enabled = true;  // as if the result had been saved before the game-ending rule
    // Closes the result and answers each request for a touch, as a player would, until the engine
    // reaches its final state; the frame limit stops a game that hangs.
    for (int frame = 0; frame < 2000 && main->GetState() != State::GameOver; ++frame) {
        if (main->GetState() == State::ShowResult) main->CloseResult();
        if (main->GetInputState() == KoikoiMain::InputState::AddTouchCount) main->AddTouchCount();
        main->DoUpdate(1.0f / 60.0f);
    }
    ASSERT_EQ(main->GetState(), State::GameOver);
    // Reaching the state is not enough: this further update sends the game-over action and then
    // the save request, in that order.
    main->DoUpdate(1.0f / 60.0f);
    EXPECT_EQ(actions[actions.size() - 2].Kind, GameActionKind::ShowGameOver);
    EXPECT_EQ(actions.back().Kind, GameActionKind::SaveData);
    EXPECT_FALSE(Game().Enabled);
    // The game was already counted at its result, so the save at game over must not count it
    // again.
    EXPECT_EQ(Lifetime().PlayCount, 1);
}

TEST_F(GameRecordsTest, TheEnginesRecordValuesAreTheSaveRecords) {
    Lifetime().WinCount = 12;
    Lifetime().PlayCount = 3;
    Lifetime().StraightLose = 4;
    // Built without any argument: it finds the current save manager by itself, which is what lets
    // it follow a replaced one at the end of this test.
    SaveDataMatchRecords values;
    EXPECT_EQ(values.WinCount(), 12);
    EXPECT_EQ(values.PlayCount(), 3);
    EXPECT_EQ(values.StraightLose(), 4);
    values.SetTryCount(2, 7);
    values.SetAdjustCount(1, 5);
    values.SetPercent(0, 60);
    // Valid indexes are 0 to 2. A write outside them changes nothing, and a read outside them, as
    // with -1 below, gives 0.
    values.SetTryCount(3, 99);  // outside: ignored
    EXPECT_EQ(Game().TryCount, (std::array<int, 3>{0, 0, 7}));
    EXPECT_EQ(Game().AdjustCount, (std::array<int, 3>{0, 5, 0}));
    EXPECT_EQ(Game().Percent[0], 60);
    EXPECT_EQ(values.GetTryCount(2), 7);
    EXPECT_EQ(values.GetAdjustCount(1), 5);
    EXPECT_EQ(values.GetTryCount(-1), 0);

    // They follow the manager of the run (a restart brings a fresh one).
    SaveDataManager::ResetInstance();
    // The same object now reads 0 in place of 12, so it has kept nothing from the manager it used
    // before.
    EXPECT_EQ(values.WinCount(), 0);
}

TEST_F(GameRecordsTest, ADamagedInterruptedGameIsNotResumed) {
    Position p;
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    SavedGame saved = p.ToSave();
    // Card 20 is already in the player's hand, set above.
    saved.Bafuda[0] = 20;  // a card in two places
    CopySavedGame(saved, Game());
    // With the flag set, the refusal can only come from the check of the position itself.
    Game().Enabled = true;
    LogCapture log;
    EXPECT_FALSE(records->LoadSaveData());
    EXPECT_TRUE(log.Contains("cannot be resumed"));
    EXPECT_EQ(Game().GameStartTime, kStartTime) << "a new game has started";
}

// A second instance of the game holding the store: the save fails with its log line and the game goes on.
TEST_F(GameRecordsTest, ASaveThatCannotBeWrittenDoesNotStopTheGame) {
    Position p;
    p.playerHand = {20, 21};
    p.opponentHand = {24, 25};
    ASSERT_TRUE(Resume(p));
    // A short wait for the lock lets the blocked save give up after 20 milliseconds instead of
    // holding up the test.
    SaveStorage::Open(dir.Path(), {.busyTimeout = std::chrono::milliseconds(20)});
    PreferencesStore other(dir.Path());
    // The batch stays open until the end of the test, so the save below runs while the other store
    // is still writing.
    PreferencesStore::Batch hold(other);
    other.SetString("temp9", "held");
    LogCapture log;
    EXPECT_NO_THROW(records->SaveGameData(0));
    EXPECT_TRUE(log.Contains("SaveAllData() "));
    // The engine still waits for the player's move: the failed save has not changed its state.
    EXPECT_EQ(main->GetState(), State::WaitInput);
}

}  // namespace
}  // namespace koikoi

// GameRecords on a real data directory with an engine whose actions reach the records the way the game
// scene passes them on (SaveData saves the game, Records goes to Check).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../match/MatchFixture.h"
#include "../support/TempDir.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "game/GameRecords.h"
#include "game/SaveDataMatchRecords.h"
#include "game/SavedGameConversion.h"
#include "meta/AchievementManager.h"
#include "rules/GameRandom.h"
#include "services/SocialManager.h"

namespace koikoi::test {

// A games service that remembers every report by board id.
class RecordingGamesService : public IGamesService {
public:
    void Activate() override {}
    void Authenticate(AuthCallback done) override { done(true, ""); }
    bool IsAuthenticated() const override { return true; }
    void ReportScore(std::string_view id, std::int64_t score, ReportCallback done) override {
        reports.emplace_back(std::string(id), score);
        done(true);
    }
    void ShowLeaderboardUI() override {}
    std::vector<std::pair<std::string, std::int64_t>> reports;

    std::vector<std::int64_t> On(SocialManager::LeaderBoardKind kind) const {
        const std::string id(SocialManager::Instance().LeaderboardId(static_cast<int>(kind)));
        std::vector<std::int64_t> scores;
        for (const auto& [board, score] : reports)
            if (board == id) scores.push_back(score);
        return scores;
    }
};

class RecordsTest : public ::testing::Test {
protected:
    static constexpr int kStartTime = 1'700'000'000;

    void SetUp() override {
        Log::SetConsole(false);
        Restart();
    }
    void TearDown() override {
        main.reset();
        records.reset();
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
        SocialManager::ResetInstance();
        AchievementManager::ResetInstance();
        Log::SetConsole(true);
    }

    // A start of the program: fresh managers loading from storage, a fresh engine and records.
    void Restart() {
        main.reset();
        records.reset();
        SaveDataManager::ResetInstance();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir.Path()));
        AchievementManager::ResetInstance();
        SocialManager::ResetInstance();
        auto service = std::make_unique<RecordingGamesService>();
        games = service.get();
        SocialManager::Instance().SetService(std::move(service));
        GameRandom::ResetInstance();
        main = std::make_unique<KoikoiMain>();
        main->SetRecords(&matchRecords);
        main->SetActionCallback([this](GameAction a) {
            if (a.Kind == GameActionKind::SaveData) records->SaveGameData(0);
            if (a.Kind == GameActionKind::Records) records->Check(a.ValueInt0, a.ValueInt1);
            actions.push_back(std::move(a));
        });
        records = std::make_unique<GameRecords>([] { return kStartTime; });
        records->SetKoikoiMain(main.get());
    }

    // Stores `position` as the interrupted game and restores it through the records.
    bool Resume(const Position& position, bool agari = false, int seed = 5, int count = 0) {
        GameSaveData& game = Game();
        SavedGame saved = position.ToSave();
        saved.Agari = agari;
        saved.RandomSeed = seed;
        saved.RandomCount = count;
        CopySavedGame(saved, game);
        game.Enabled = true;
        game.GameStartTime = kStartTime;
        return records->LoadSaveData();
    }

    // The round result as the engine reports it.
    void Result() { records->Check(static_cast<int>(KoikoiMain::RecordsState::Result), 0); }

    static GameSaveData& Game() { return SaveDataManager::Instance().GameData(); }
    static RecordsSaveData& Lifetime() { return SaveDataManager::Instance().RecordsData(); }
    static bool Cleared(int no) { return SaveDataManager::Instance().AchievementData().ClearList[no]; }

    TempDir dir{MemoryTempBase()};
    SaveDataMatchRecords matchRecords;
    std::unique_ptr<KoikoiMain> main;
    std::unique_ptr<GameRecords> records;
    RecordingGamesService* games = nullptr;
    std::vector<GameAction> actions;
};

// Card ids for positions.
namespace cards {
inline const std::vector<int> kPoemRibbons = {1, 5, 9};                           // Akatan, 5 points
inline const std::vector<int> kTenPlains = {2, 3, 6, 7, 10, 11, 14, 15, 18, 19};  // Kasu, 1 point
inline const std::vector<int> kThirteenPlains = {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26};  // 4 points
inline const std::vector<int> kFiveLights = {0, 8, 28, 40, 44};  // Goko, 10 points
}  // namespace cards

}  // namespace koikoi::test

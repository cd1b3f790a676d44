// Plays games through real storage for the game tests: each game's actions as JSON lines (the prelude
// of a resume marked), and what the data directory holds afterwards.
#pragma once

#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "game/RecordedMatchRunner.h"
#include "game/RecordsTally.h"
#include "match/GameActionJson.h"

namespace koikoi::test {

struct PlayedGames {
    std::vector<std::string> actions;  // every action; a prelude line starts with "P "
    long long straightActions = 0;
    long long rounds = 0;  // counted by the tally
    long long games = 0;
    long long saves = 0;
    long long restarts = 0;
    // The stored records as JSON.
    std::string records;
    std::string achievements;
    std::string game;

    // The stream without the preludes of the resumes.
    std::vector<std::string> Straight() const {
        std::vector<std::string> out;
        for (const auto& line : actions)
            if (line.rfind("P ", 0) != 0) out.push_back(line);
        return out;
    }
    long long PreludeLines() const { return static_cast<long long>(actions.size() - Straight().size()); }
};

// Equal streams, or the first place where they differ with a little context.
inline ::testing::AssertionResult SameStream(const std::vector<std::string>& actual,
                                             const std::vector<std::string>& expected) {
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    if (i == actual.size() && i == expected.size()) return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure();
    result << "streams of " << actual.size() << " and " << expected.size() << " actions differ at " << i
           << "\n";
    for (size_t j = i >= 3 ? i - 3 : 0; j < i + 3; ++j)
        result << j << ": " << (j < actual.size() ? actual[j] : "-") << "  |  "
               << (j < expected.size() ? expected[j] : "-") << "\n";
    return result;
}

// Plays `games` games with start times (and seeds) first, first + 1, ... in `dir`.
// A tally, when given, follows the straight stream and is compared with what storage holds afterwards
// (its differences are returned in `differences`).
inline PlayedGames PlayGames(const std::filesystem::path& dir, int first, int games, int resumeEvery,
                             bool tsukiHana = false, std::vector<std::string>* differences = nullptr) {
    RecordedMatchRunner::Settings settings;
    settings.dataDirectory = dir;
    settings.resumeEvery = resumeEvery;
    settings.tsukiHana = tsukiHana;
    PlayedGames played;
    RecordsTally tally;
    {
        RecordedMatchRunner runner(settings);
        EXPECT_TRUE(runner.Boot());
        if (differences)
            tally.Begin(SaveDataManager::Instance().RecordsData(),
                        SaveDataManager::Instance().AchievementData(), runner.Leaderboards());
        runner.onAction = [&](const GameAction& action, bool prelude) {
            if (!differences) played.actions.push_back((prelude ? "P " : "") + ToJsonLine(action));
            if (!prelude) {
                ++played.straightActions;
                if (differences) tally.Observe(action, runner.Main());
            }
        };
        for (int g = 0; g < games; ++g) {
            if (!runner.StartGame(first + g)) tally.NewGame();
            for (int frame = 0; !runner.IsGameOver(); ++frame) {
                runner.Frame();
                if (frame > 5'000'000) {
                    ADD_FAILURE() << "game " << first + g << " does not end";
                    break;
                }
            }
        }
        played.saves = runner.Saves();
        played.restarts = runner.Restarts();
    }
    // What a later start of the program finds.
    SaveDataManager::ResetInstance();
    EXPECT_TRUE(SaveDataUtility::Initialize(dir));
    SaveDataManager& data = SaveDataManager::Instance();
    played.records = data.RecordsData().StoreBackupString();
    played.achievements = data.AchievementData().StoreBackupString();
    played.game = data.GameData().StoreBackupString();
    if (differences) {
        LocalLeaderboards boards(SaveStorage::Prefs().File());
        *differences = tally.Compare(data.RecordsData(), data.AchievementData(), &boards);
        played.rounds = tally.Rounds();
        played.games = tally.Games();
    }
    SaveStorage::Close();
    return played;
}

}  // namespace koikoi::test

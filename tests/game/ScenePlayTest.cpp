// Whole games through the game scene, played by the auto-player through the input path (pointer
// presses and releases on the board and the dialogs), with the card invariant checked every frame
// and the board compared with the engine whenever it comes to rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "game/autoplay/AutoplayDriver.h"

namespace koikoi {
namespace {

using autoplay::AutoplayDriver;
using autoplay::AutoplayOptions;
using test::SceneHarness;

struct Outcome {
    std::vector<int> scoreList;
    int score = 0;
    int suspensions = 0;
    int resumes = 0;
    std::int64_t boardChecks = 0;
};

// Plays one game; each suspension to the title is followed by a new game scene, which resumes it.
Outcome Play(SceneHarness& h, int suspendPercent, unsigned seed = 7) {
    AutoplayOptions options;
    options.enabled = true;
    options.check = true;
    options.suspendPercent = suspendPercent;
    options.seed = seed;
    h.runtime.Scenes().Persistent().CreateNode("Autoplay").AddComponent<AutoplayDriver>(options);
    h.Build();
    size_t scenesSeen = 0;
    for (long long frame = 0; frame < 400000; ++frame) {
        h.Frame();
        const auto& report = AutoplayDriver::LastReport();
        if (report.failure) ADD_FAILURE() << *report.failure;
        if (report.failure || report.gamesFinished == 1) break;
        if (h.scenes.size() > scenesSeen) {
            scenesSeen = h.scenes.size();
            EXPECT_EQ(h.scenes.back(), "Top");
            h.Build();
        }
    }
    const auto& report = AutoplayDriver::LastReport();
    EXPECT_EQ(report.gamesFinished, 1);
    Outcome outcome;
    outcome.scoreList = SaveDataManager::Instance().GameData().ScoreList;
    outcome.score = SaveDataManager::Instance().GameData().Score;
    outcome.suspensions = report.suspensions;
    outcome.resumes = report.resumes;
    outcome.boardChecks = report.boardChecks;
    return outcome;
}

TEST(ScenePlay, AWholeGameThroughTheInputPathKeepsTheBoardInStep) {
    for (const auto& size : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SceneHarness h(size.first, size.second);
        const Outcome outcome = Play(h, 0);
        EXPECT_GT(outcome.boardChecks, 20);
        EXPECT_FALSE(outcome.scoreList.empty());
        EXPECT_FALSE(SaveDataManager::Instance().GameData().Enabled);
        EXPECT_EQ(SaveDataManager::Instance().RecordsData().PlayCount, 1);
    }
}

TEST(ScenePlay, SuspendedAndResumedGamesGoOnAsIfPlayedStraight) {
    SceneHarness straight;
    const Outcome reference = Play(straight, 0);
    SceneHarness suspended;
    const Outcome outcome = Play(suspended, 12);
    EXPECT_GT(outcome.suspensions, 2);
    EXPECT_EQ(outcome.resumes, outcome.suspensions);
    EXPECT_EQ(outcome.scoreList, reference.scoreList);
    EXPECT_EQ(outcome.score, reference.score);
}

}  // namespace
}  // namespace koikoi

#include <gtest/gtest.h>

#include "PlayThrough.h"
#include "core/Log.h"
#include "data/SaveStorage.h"

namespace koikoi {
namespace {

using test::PlayGames;

// Every save encodes all five records; under the sanitizers that is ten times slower, so fewer games.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kManyGames = 15, kMoreGames = 4;
const std::vector<int> kSeeds = {1};
#else
constexpr int kManyGames = 250, kMoreGames = 20;
const std::vector<int> kSeeds = {1, 2, 3};
#endif
using test::TempDir;

class ResumeTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override {
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
        Log::SetConsole(true);
    }
};

// Resuming through storage after every save (and after every second and seventh, which mixes the kinds
// of save points differently) gives the game played straight through: the same actions apart from the
// marked preludes, and the same records in storage.
TEST_F(ResumeTest, ResumingAtEverySavePointGivesTheSameGame) {
    for (int seed : kSeeds) {
        TempDir straightDir(test::MemoryTempBase());
        const auto straight = PlayGames(straightDir.Path(), seed, 2, 0);
        ASSERT_EQ(straight.PreludeLines(), 0);
        for (int every : {1, 2, 7}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", resume every " << every);
            TempDir dir(test::MemoryTempBase());
            const auto resumed = PlayGames(dir.Path(), seed, 2, every);
            EXPECT_GT(resumed.restarts, 10);
            EXPECT_EQ(resumed.restarts, resumed.saves / every);
            EXPECT_GT(resumed.PreludeLines(), 0);
            EXPECT_TRUE(test::SameStream(resumed.Straight(), straight.actions));
            EXPECT_EQ(resumed.records, straight.records);
            EXPECT_EQ(resumed.achievements, straight.achievements);
            EXPECT_EQ(resumed.game, straight.game);
        }
    }
}

// Lifetime statistics, high scores, achievements and leaderboards after a few hundred games, resumed
// through storage now and then, agree with a tally kept from the games' action streams.
TEST_F(ResumeTest, RecordsAgreeWithTheActionStreamsAfterManyGames) {
    TempDir dir(test::MemoryTempBase());
    std::vector<std::string> differences;
    const auto played = PlayGames(dir.Path(), 1000, kManyGames, 13, true, &differences);
    EXPECT_EQ(played.games, kManyGames);
    EXPECT_GT(played.restarts, kManyGames);
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);

    // A second run on the same directory starts from what the first left.
    const auto more = PlayGames(dir.Path(), 5000, kMoreGames, 5, false, &differences);
    EXPECT_EQ(more.games, kMoreGames);
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
}

}  // namespace
}  // namespace koikoi

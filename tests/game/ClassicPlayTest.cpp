// Classic matches through real storage: a whole match fills its table and its records and leaves the
// endless run's records alone; suspended at every kind of save point it resumes to the same match; data
// stored before the mode existed, or a damaged suspended match, starts a fresh one.
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "core/Log.h"
#include "data/PreferencesStore.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "game/classic/RecordedClassicRunner.h"
#include "match/GameActionJson.h"
#include "services/LocalLeaderboards.h"

namespace koikoi {
namespace {

using test::TempDir;

// What a run leaves to compare. Actions are kept as JSON lines so that two runs can be compared as
// plain strings; preludes and restarts are only counted, because they differ between a straight
// and a resumed run.
struct PlayedMatches {
    std::vector<std::string> straight;  // the actions without the preludes
    long long preludes = 0, restarts = 0;
    std::vector<ClassicMatch> matches;
    std::string classic, endless;  // the stored classic record, and the other five records, as JSON
};

// Joins the five records in a fixed order, so equal strings mean that no stored member of any of
// them differs. The classic record is left out on purpose: it is expected to change.
std::string EndlessJson(SaveDataManager& data) {
    return data.OptionData().StoreBackupString() + data.AchievementData().StoreBackupString() +
           data.RecordsData().StoreBackupString() + data.GameData().StoreBackupString() +
           data.CollectionData().StoreBackupString();
}

// Plays matches seeded first, first + 1 and so on in the given directory; a resumeEvery of 0 plays
// straight through. The records returned are read back from storage after the runner is gone, and
// storage is left open for the caller.
PlayedMatches Play(const std::filesystem::path& dir, int first, int matches, int resumeEvery, ClassicRules rules,
                   bool kuttuki = false) {
    RecordedClassicRunner::Settings settings;
    settings.dataDirectory = dir;
    settings.resumeEvery = resumeEvery;
    settings.kuttukiTeshi = kuttuki;
    settings.newMatch.rules = rules;
    PlayedMatches played;
    {
        // The runner lives in an inner scope so that it is destroyed before the save data is
        // dropped and loaded again below.
        RecordedClassicRunner runner(settings);
        EXPECT_TRUE(runner.Boot());
        runner.onAction = [&](const GameAction& action, bool prelude) {
            if (prelude)
                ++played.preludes;
            else
                played.straight.push_back(ToJsonLine(action));
        };
        for (int m = 0; m < matches; ++m) {
            runner.StartMatch(first + m);
            // The frame limit turns a match that hangs into a failure. The break leaves just this
            // loop, so the unfinished match is still added and the next one starts.
            for (int frame = 0; !runner.IsGameOver(); ++frame) {
                runner.Frame();
                if (frame > 5'000'000) {
                    ADD_FAILURE() << "match " << first + m << " does not end";
                    break;
                }
            }
            played.matches.push_back(runner.Match());
        }
        played.restarts = runner.Restarts();
    }
    // Dropping the instance first makes the two JSON strings show what was written to disk, not
    // what was still in memory.
    SaveDataManager::ResetInstance();
    EXPECT_TRUE(SaveDataUtility::Initialize(dir));
    played.classic = SaveDataManager::Instance().ClassicData().StoreBackupString();
    played.endless = EndlessJson(SaveDataManager::Instance());
    return played;
}

ClassicRules Months(int months) {
    ClassicRules rules;
    rules.months = months;
    return rules;
}

// Storage, save data and the log's console switch are shared by the whole process. TearDown
// restores them even when an ASSERT leaves a test early, so the next test does not inherit them.
class ClassicPlay : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override {
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
        Log::SetConsole(true);
    }
};

TEST_F(ClassicPlay, AMatchFillsItsTableAndRecordsAndLeavesTheEndlessRunAlone) {
    TempDir dir(test::MemoryTempBase());
    SaveDataManager::ResetInstance();
    ASSERT_TRUE(SaveDataUtility::Initialize(dir.Path()));
    // The baseline goes through the same serialisation as the result, so defaults written out in a
    // fresh directory compare equal. Storage is then closed before the runner opens that
    // directory.
    const std::string endlessBefore = EndlessJson(SaveDataManager::Instance());
    SaveStorage::Close();

    const PlayedMatches played = Play(dir.Path(), 500, 3, 0, Months(3));
    ASSERT_EQ(played.matches.size(), 3u);
    int results = 0;
    for (const std::string& line : played.straight)
        if (line.find("\"Kind\":\"ShowResult\"") != std::string::npos) ++results;
    EXPECT_EQ(results, 9) << "three months in each of three matches";
    int won = 0, drawn = 0, lost = 0, best = 0;
    for (const ClassicMatch& match : played.matches) {
        ASSERT_EQ(match.Table().size(), 3u);
        int sum[2] = {0, 0};
        for (const ClassicMonth& month : match.Table()) {
            sum[0] += month.points[0];
            sum[1] += month.points[1];
            // A winner of 2 stands for a month without one and must not be used as an index.
            // Otherwise only the winner scores: with winner 0, points[0] is positive and points[1]
            // is 0.
            if (month.winner != 2) {
                EXPECT_GT(month.points[month.winner], 0);
                EXPECT_EQ(month.points[1 - month.winner], 0);
            }
        }
        EXPECT_EQ(match.Total(0), sum[0]);
        EXPECT_EQ(match.Total(1), sum[1]);
        (match.Winner() == 0 ? won : match.Winner() == 1 ? lost : drawn)++;
        // Margins count towards the best only in matches the player won; with no win it stays 0.
        if (match.Winner() == 0) best = std::max(best, match.Margin());
    }
    const Json stored = Json::parse(played.classic);
    EXPECT_FALSE(stored["enabled"].get<bool>()) << "nothing left to resume";
    // Three-month matches are counted in entry 0; entry 2 must stay at zero, which shows that
    // lengths are kept apart.
    EXPECT_EQ(stored["byLength"][0]["played"], 3);
    EXPECT_EQ(stored["byLength"][0]["won"], won);
    EXPECT_EQ(stored["byLength"][0]["drawn"], drawn);
    EXPECT_EQ(stored["byLength"][0]["lost"], lost);
    EXPECT_EQ(stored["byLength"][2]["played"], 0);
    EXPECT_EQ(stored["bestMargin"], best);
    EXPECT_EQ(played.endless, endlessBefore) << "the endless run's records, achievements and prints";

    LocalLeaderboards boards(SaveStorage::Prefs().File());
    EXPECT_EQ(boards.Count("koikoi.classic"), 3) << "one margin per match";
    EXPECT_EQ(boards.Count("koikoi.highscore"), 0);
}

// Resuming through storage after every save (and every fourth, which mixes the kinds of save points
// differently) gives the match played straight through, action for action, under both no-yaku rules
// and with the hand yaku at the deal.
TEST_F(ClassicPlay, ResumingAtEverySavePointGivesTheSameMatch) {
    // The second case changes the length and two rules from the first, so a resume that fell back
    // to default rules would play a different match.
    ClassicRules privilege = Months(6);
    privilege.dealerPrivilege = true;
    privilege.doubleOnKoikoi = false;
    struct Case {
        ClassicRules rules;
        bool kuttuki;
    };
    for (const Case& c : {Case{Months(3), false}, Case{privilege, true}}) {
        TempDir straightDir(test::MemoryTempBase());
        const PlayedMatches straight = Play(straightDir.Path(), 77, 2, 0, c.rules, c.kuttuki);
        for (int every : {1, 4}) {
            SCOPED_TRACE(testing::Message() << c.rules.months << " months, resume every " << every);
            // Each run gets its own empty directory; records left by an earlier run would add up
            // and spoil the comparison of the stored JSON.
            TempDir dir(test::MemoryTempBase());
            const PlayedMatches resumed = Play(dir.Path(), 77, 2, every, c.rules, c.kuttuki);
            // Without restarts and preludes the equalities below would hold trivially, so these
            // two show that resuming took place.
            EXPECT_GT(resumed.restarts, 10);
            EXPECT_GT(resumed.preludes, 0);
            EXPECT_EQ(resumed.straight, straight.straight);
            EXPECT_EQ(resumed.matches, straight.matches);
            EXPECT_EQ(resumed.classic, straight.classic);
        }
    }
}

// Stored data from before the classic match existed has no record temp6: it loads with the defaults, the
// endless game suspended in it is untouched, and a match plays.
TEST_F(ClassicPlay, OlderStoredDataWithoutTheRecordLoadsItsDefaults) {
    TempDir dir(test::MemoryTempBase());
    SaveDataManager::ResetInstance();
    ASSERT_TRUE(SaveDataUtility::Initialize(dir.Path()));
    SaveDataManager::Instance().GameData().Enabled = false;
    SaveDataManager::Instance().RecordsData().WinCount = 9;
    // A marker: if the record outlived the deletion of its key, 30 would be loaded instead of the
    // default 0. The win count of 9 shows in turn that the other records still load.
    SaveDataManager::Instance().ClassicData().BestMargin = 30;
    SaveDataManager::Instance().SaveAllData();
    SaveStorage::Prefs().DeleteKey("temp6");
    SaveStorage::Prefs().Save();
    SaveStorage::Close();

    SaveDataManager::ResetInstance();
    ASSERT_TRUE(SaveDataUtility::Initialize(dir.Path()));
    EXPECT_TRUE(SaveDataManager::Instance().IsLoadSuccess());
    EXPECT_EQ(SaveDataManager::Instance().ClassicData().BestMargin, 0);
    EXPECT_EQ(SaveDataManager::Instance().RecordsData().WinCount, 9);
    SaveStorage::Close();

    const PlayedMatches played = Play(dir.Path(), 9, 1, 0, Months(3));
    EXPECT_EQ(played.matches.at(0).Table().size(), 3u);
    EXPECT_NE(played.endless.find("\"winCount\":9"), std::string::npos);
}

// A record written before some of its members existed keeps their defaults; a suspended match that
// cannot be a match starts a new one instead of playing from nonsense.
TEST_F(ClassicPlay, MissingMembersKeepDefaultsAndADamagedMatchStartsAfresh) {
    // The two twelves have different sources: the best margin comes from the JSON, the number of
    // months is the default. A record without a suspended match must not be reported as damaged.
    ClassicSaveData record;
    record.CopyData(ClassicSaveData::SaveData::FromJson(Json::parse(R"({"formatVersion":1,"bestMargin":12})")));
    EXPECT_EQ(record.BestMargin, 12);
    EXPECT_EQ(record.MatchRules.months, 12);
    EXPECT_TRUE(record.MatchRules.doubleAtSeven);
    EXPECT_EQ(record.MatchesPlayed(), 0);
    EXPECT_EQ(ClassicRecords::ResumeProblem(record), std::nullopt);

    struct Case {
        const char* name;
        void (*damage)(ClassicSaveData&);
    };
    // The match is three months long and still in its first, so round 5 and a table of three
    // finished months both contradict it. Copying entry 46 over 47 doubles one card and loses
    // another.
    const Case cases[] = {
        {"a month beyond the length", [](ClassicSaveData& r) { r.Game.Rounds = 5; }},
        {"a table ahead of the round", [](ClassicSaveData& r) { r.Table.assign(3, {}); }},
        {"an unknown opponent", [](ClassicSaveData& r) { r.Opponent = 7; }},
        {"a card twice in the pile", [](ClassicSaveData& r) { r.Game.FudaOrder[47] = r.Game.FudaOrder[46]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir(test::MemoryTempBase());
        RecordedClassicRunner::Settings settings;
        settings.dataDirectory = dir.Path();
        settings.resumeEvery = 0;
        settings.newMatch.rules = Months(3);
        RecordedClassicRunner runner(settings);
        ASSERT_TRUE(runner.Boot());
        runner.StartMatch(40);
        for (int frame = 0; frame < 3000; ++frame) runner.Frame();  // into the first month
        ClassicSaveData& stored = SaveDataManager::Instance().ClassicData();
        ASSERT_TRUE(stored.Enabled);
        // The record must be sound before the damage, so that the problem found afterwards comes
        // from this case's change alone.
        ASSERT_EQ(ClassicRecords::ResumeProblem(stored), std::nullopt);
        // stored refers to the live record, so the damage is what SaveAllData writes and the
        // second Boot finds.
        c.damage(stored);
        EXPECT_NE(ClassicRecords::ResumeProblem(stored), std::nullopt);
        SaveDataManager::Instance().SaveAllData();
        ASSERT_TRUE(runner.Boot());
        // StartMatch returns false when it did not resume; the empty table confirms that nothing
        // of the damaged match was carried over.
        EXPECT_FALSE(runner.StartMatch(41)) << "a new match";
        EXPECT_TRUE(runner.Match().Table().empty());
    }
}

}  // namespace
}  // namespace koikoi

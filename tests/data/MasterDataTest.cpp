// The print catalogue and the collection record's queries and draw, on a small fixture catalogue.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "core/Resources.h"
#include "data/CollectionSaveData.h"
#include "data/DataBaseUtility.h"
#include "data/MasterDataManager.h"

using namespace koikoi;

namespace {

// Loads a small print catalogue from the test fixtures and checks lookups, malformed input and the
// collection queries and draws built on it. The fixture points Resources at the test data and
// boots the catalogue into the MasterDataManager singleton, which the collection record then
// consults. Both are global state, so TearDown puts them back for other tests. This helper reduces
// a list of prints to file numbers, so that content and order can be compared in one step.
std::vector<int> Files(const std::vector<HangaMasterInfo>& list) {
    std::vector<int> files;
    for (const auto& info : list) files.push_back(info.File);
    return files;
}

class MasterData : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The old instance goes first and the root is set before the boot, because the boot reads
        // the catalogue from the current root.
        MasterDataManager::ResetInstance();
        Resources::SetRoot(KOIKOI_TEST_FIXTURES "/data");
        DataBaseUtility::BootInitializeLocal();
    }
    void TearDown() override {
        Resources::SetRoot(Resources::FindDefaultRoot());
        MasterDataManager::ResetInstance();
        Log::SetConsole(true);
    }
    HangaDataBase& Db() { return MasterDataManager::Instance().HangaDataBase(); }
};

}  // namespace

TEST_F(MasterData, LoadsTheCatalogueInResourceOrder) {
    // The key is rank * 10000 + file, so 3 and 12 give 30012.
    EXPECT_EQ(HangaDataBase::GetKey(3, 12), 30012);
    EXPECT_EQ(HangaDataBase::GetKey(1, 1), 10001);
    // The replaced row counts once: the keys are 30001, 30002, 30003 and 20001.
    EXPECT_EQ(Db().GetMasterInfoDic().Count(), 4u);

    const HangaMasterInfo& first = Db().GetMasterInfo(30001);
    EXPECT_FALSE(first.IsNull());
    EXPECT_EQ(first.Title, "北斎 一 改") << "a later row with the same key replaces the earlier one";
    EXPECT_EQ(first.TitleEn, "Hokusai One, revised");
    EXPECT_EQ(first.Artist, "葛飾北斎");
    EXPECT_EQ(first.ArtistEn, "Katsushika Hokusai");
    EXPECT_EQ(first.Year, "1834");
    EXPECT_EQ(first.Page, 2);
    EXPECT_EQ(first.PositionX, 11);
    EXPECT_EQ(first.PositionY, 21);

    EXPECT_EQ(Db().GetMasterInfo(30002).Year, "1832") << "a number becomes text";
    EXPECT_EQ(Db().GetMasterInfo(30003).Year, "") << "a missing key gives the empty text";
    const HangaMasterInfo& a1 = Db().GetMasterInfo(20001);
    EXPECT_EQ(a1.Rank, 2) << "numeric text becomes a number";
    EXPECT_EQ(a1.PositionX, -5);

    EXPECT_EQ(Files(Db().GetRankList(3)), (std::vector<int>{1, 2, 3})) << "the replaced row keeps its place";
    EXPECT_EQ(Files(Db().GetPageList(3, 2)), (std::vector<int>{1, 3}));
    EXPECT_TRUE(Db().GetRankList(1).empty());
    EXPECT_TRUE(Db().GetPageList(2, 5).empty());
}

TEST_F(MasterData, MissingRowsAreTheSharedNullRow) {
    LogCapture log;
    const HangaMasterInfo& missing = Db().GetMasterInfo(10009);
    EXPECT_TRUE(missing.IsNull());
    // The null row compares equal to a null pointer, so callers can treat both as no print.
    EXPECT_TRUE(HangaMasterInfo::Same(&missing, nullptr));
    EXPECT_TRUE(log.Contains("Not find master. id:10009. HangaMasterInfo"));

    // A table that was never loaded also gives the null row, but logs a different message from a
    // loaded table without the key.
    HangaDataBase empty;
    EXPECT_TRUE(empty.GetMasterInfo(30001).IsNull());
    EXPECT_TRUE(log.Contains("Not initialize access to master. id:30001. HangaMasterInfo"));
}

TEST_F(MasterData, MalformedCataloguesFailAndLeaveTheTableEmpty) {
    for (const char* json :
         {"{}", "[1]", "[{\"Rank\": 3}, []]", "[{\"Rank\": true}]", "[{\"File\": \"12a\"}]",
          "[{\"File\": 4294967296}]", "[{\"Page\": 1.5}]", "[{\"Title\": [\"x\"]}]", "[", "not json"}) {
        HangaDataBase db;
        // A good row is loaded first, so a count of 0 afterwards proves that the failed load
        // emptied the table.
        db.FromJson(R"([{"Rank": 1, "File": 1}])");
        EXPECT_THROW(db.FromJson(json), MasterDataError) << json;
        EXPECT_EQ(db.GetMasterInfoDic().Count(), 0u) << json;
    }
    HangaDataBase db;
    // Absent keys and null fall back to defaults, so the empty object gets rank 0, file 0 and key
    // 0. The number 2.0 is accepted as a whole number, unlike the 1.5 above.
    db.FromJson(R"([{}, {"Rank": 1, "File": 2.0, "Title": null}])");
    EXPECT_EQ(db.GetMasterInfo(0).Title, "");
    EXPECT_EQ(db.GetMasterInfo(10002).File, 2);

    Resources::SetRoot(KOIKOI_TEST_FIXTURES "/nowhere");
    EXPECT_THROW(DataBaseUtility::BootInitializeLocal(), MasterDataError);
}

TEST_F(MasterData, CollectionQueriesFollowTheCatalogue) {
    CollectionSaveData collection;
    EXPECT_TRUE(collection.IsExecuteGacha(3));
    EXPECT_FALSE(collection.IsExecuteGacha(1)) << "no prints of rank B in the catalogue";
    EXPECT_TRUE(collection.IsNewBadge(3, 2)) << "never opened";

    collection.SetCollected(3, 2, 1);
    collection.SetNewBadge(3, 2, false);
    EXPECT_TRUE(collection.IsCollected(3, 2));
    EXPECT_FALSE(collection.IsNewBadge(3, 2));
    EXPECT_EQ(Files(collection.GetCollectedList(3)), (std::vector<int>{2}));
    EXPECT_EQ(Files(collection.GetUncollectedList(3)), (std::vector<int>{1, 3}));

    // Ranks run from 1 to 3. Outside them writes are ignored, and reads answer as for a print that
    // was never collected or opened.
    for (const int rank : {0, 4, -1}) {
        collection.SetCollected(rank, 2, 1);
        collection.SetNewBadge(rank, 2, false);
        EXPECT_FALSE(collection.IsCollected(rank, 2));
        EXPECT_TRUE(collection.IsNewBadge(rank, 2));
    }
    // Files count from 1 to 1024, so 0 and 1025 are the nearest values outside.
    for (const int file : {0, 1025, -3}) {
        collection.SetCollected(3, file, 1);  // outside the arrays: ignored, not a crash
        EXPECT_FALSE(collection.IsCollected(3, file));
    }

    // File 2 was collected above, so these two complete the rank and leave nothing to draw.
    collection.SetCollected(3, 1, 1);
    collection.SetCollected(3, 3, 1);
    EXPECT_FALSE(collection.IsExecuteGacha(3));
    EXPECT_EQ(collection.ExecuteGacha(3), std::nullopt);
}

TEST_F(MasterData, FirstDrawOfARankPrefersPageOne) {
    CollectionSaveData collection;
    // Rank S: files 1 and 3 are on page 2, file 2 on page 1.
    int calls = 0;
    // The callback gets the number of candidates and returns an index into them. Index 0 is file 1
    // on page 2, so it is drawn again five times, until the sixth call returns index 1, file 2.
    const auto draw = collection.ExecuteGacha(3, [&](int count) {
        EXPECT_EQ(count, 3);
        return calls++ < 5 ? 0 : 1;
    });
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->File, 2);
    EXPECT_EQ(calls, 6);

    calls = 0;
    // Alternates between files 1 and 3, both on page 2. The 64th call sees an odd counter and
    // returns index 2, which is file 3.
    const auto unlucky = collection.ExecuteGacha(3, [&](int) { return calls++ % 2 == 0 ? 0 : 2; });
    EXPECT_EQ(calls, 64) << "64 draws that all miss page 1";
    EXPECT_EQ(unlucky->File, 3) << "the last draw is kept";

    // Collecting file 1 leaves files 2 and 3 as candidates, so index 1 now means file 3. It stands
    // although it is on page 2.
    collection.SetCollected(3, 1, 1);
    calls = 0;
    const auto later = collection.ExecuteGacha(3, [&](int count) {
        ++calls;
        EXPECT_EQ(count, 2);
        return 1;
    });
    EXPECT_EQ(calls, 1) << "with a print of the rank collected, one draw decides";
    EXPECT_EQ(later->File, 3);
    EXPECT_FALSE(collection.IsCollected(3, 3)) << "the draw does not mark the print";
}

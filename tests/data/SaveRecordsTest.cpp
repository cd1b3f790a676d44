// The record-level behaviour of the five save records: operations, load-copy rules, typed members and
// copying through JSON.
#include <gtest/gtest.h>

#include "DataTestSupport.h"

using namespace koikoi;

// The rate climbs from 0.5 in steps of 0.125: resolution 2 gives 0.5 + 2 * 0.125 = 0.75, and 4
// gives 1.0. The values -1 and 7, outside that range, also give 1.0. EXPECT_EQ works on these
// floats because eighths have an exact binary form.
TEST(OptionSaveData, ResolutionRate) {
    OptionSaveData option;
    const std::vector<std::pair<int, float>> cases = {{-1, 1.0f},  {0, 0.5f}, {1, 0.625f}, {2, 0.75f},
                                                      {3, 0.875f}, {4, 1.0f}, {7, 1.0f}};
    for (const auto& [resolution, rate] : cases) {
        option.SetResolution(resolution);
        EXPECT_EQ(option.GetResolutionRate(), rate) << resolution;
    }
}

TEST(RecordsSaveData, HiScoreListOrder) {
    using H = RecordsSaveData::HiScore;
    RecordsSaveData records;
    // Entries rank by score first and by rounds second, both descending. {50, 6} arrives after
    // {50, 4} but has more rounds, so it lands at index 1 and pushes the earlier one to index 2.
    for (const auto& [score, rounds] : std::vector<std::pair<int, int>>{{50, 4}, {80, 3}, {50, 6}, {10, 1}})
        records.CheckHiScore(score, rounds);
    EXPECT_EQ(records.HiScoreList[0], (H{80, 3}));
    EXPECT_EQ(records.HiScoreList[1], (H{50, 6}));
    EXPECT_EQ(records.HiScoreList[2], (H{50, 4}));
    EXPECT_EQ(records.HiScoreList[3], (H{10, 1}));
    EXPECT_EQ(records.HiScoreList[4], (H{0, 0}));

    records.CheckHiScore(50, 4);  // a tie on both goes ahead of the older entry
    EXPECT_EQ(records.HiScoreList[2], (H{50, 4}));
    EXPECT_EQ(records.HiScoreList[3], (H{50, 4}));
    // The two tied entries compare equal, so what proves the insert is {10, 1} moving from index 3
    // to index 4.
    EXPECT_EQ(records.HiScoreList[4], (H{10, 1}));

    // Each score from 100 to 109 beats everything listed so far and goes to index 0. After ten of
    // them the earlier scores have dropped off the end, and 100 is the lowest left.
    for (int i = 0; i < 10; ++i) records.CheckHiScore(100 + i, 1);
    const auto full = records.HiScoreList;
    records.CheckHiScore(99, 20);  // below all ten: nothing changes
    EXPECT_EQ(records.HiScoreList, full);
    EXPECT_EQ(records.HiScoreList[0], (H{109, 1}));
    EXPECT_EQ(records.HiScoreList[9], (H{100, 1}));
}

TEST(GameSaveData, GachaRankThresholds) {
    GameSaveData game;
    // Each threshold is tested from both sides: 9 and 10, 59 and 60, 119 and 120. A negative score
    // stays at rank 0, and 900 is still rank 3.
    for (const auto& [score, rank] : std::vector<std::pair<int, int>>{
             {-5, 0}, {9, 0}, {10, 1}, {59, 1}, {60, 2}, {119, 2}, {120, 3}, {900, 3}}) {
        game.Score = score;
        EXPECT_EQ(game.GetGachaRank(), rank) << score;
    }
}

TEST(GameSaveData, ResetPlayDataStartsANewGameAndKeepsTheBoard) {
    GameSaveData game;
    game.Enabled = true;
    game.Bafuda[3] = 17;
    game.AdjustCount = {1, 2, 3};
    game.TryCount = {4, 5, 6};
    game.YakuCount[4] = 2;
    game.WorkKoikoiChance = 3;
    game.ResultRounds = 5;
    game.Rewarded = true;
    game.RandomCount = 99;
    game.InputTefuda = 2;
    game.ScoreList = {1, 2};
    game.OwedGachaRank = 2;
    // The one argument becomes both the start time and the random seed, and RandomCount goes back
    // to 0 with it, so a fixed time gives a fixed seed.
    game.ResetPlayData(1700000000);
    EXPECT_EQ(game.OwedGachaRank, 2) << "a draw owed by an earlier game stays owed";
    EXPECT_EQ(game.GameStartTime, 1700000000);
    EXPECT_EQ(game.RandomSeed, 1700000000);
    EXPECT_EQ(game.RandomCount, 0);
    EXPECT_EQ(game.ResultRounds, 0);
    EXPECT_FALSE(game.Rewarded);
    EXPECT_EQ(game.InputTefuda, -1);
    EXPECT_TRUE(game.ScoreList.empty());
    EXPECT_EQ(game.AdjustCount, (std::array<int, 3>{}));
    EXPECT_EQ(game.TryCount, (std::array<int, 3>{}));
    EXPECT_EQ(game.YakuCount[4], 0);
    EXPECT_EQ(game.WorkKoikoiChance, 0);
    EXPECT_TRUE(game.Enabled);  // not touched
    EXPECT_EQ(game.Bafuda[3], 17);
}

namespace {

// A record with a marker in every entry, so that a load shows what it copied.
template <class Record>
Record Marked();

// The record type is deduced from the return type. The primary template above has no body, so
// using CheckCopyRule with a record that lacks a specialization here does not build.
template <>
AchievementSaveData Marked() {
    AchievementSaveData r;
    r.ClearList.fill(true);
    return r;
}
template <>
RecordsSaveData Marked() {
    RecordsSaveData r;
    // The marker -7 differs from the values the cases store, such as 1, 4 or 5, and from the
    // default 0.
    r.YakuCount.fill(-7);
    r.HiScoreList.fill({-7, -7});
    r.WinCount = -7;
    return r;
}
template <>
GameSaveData Marked() {
    GameSaveData r;
    r.YakuCount.fill(-7);
    r.FudaOrder.fill(-7);
    r.Bafuda.fill(-7);
    r.Fuda[0].torifuda.fill(-7);
    r.Fuda[1].tefuda.fill(-7);
    r.AdjustCount.fill(-7);
    r.TryCount.fill(-7);
    r.ScoreList = {-7};
    r.Percent = {33, 66};
    return r;
}
template <>
CollectionSaveData Marked() {
    CollectionSaveData r;
    r.RankA.fill(-7);
    r.NewRankB.fill(true);
    return r;
}

// With n == 0 the empty vector becomes the array [], not null. The tryCount case of length 0 needs
// this to store a list that is present but empty.
Json ArrayOf(size_t n, const Json& value) {
    return Json(std::vector<Json>(n, value));
}

struct CopyCase {
    const char* member;  // top-level member, or "fuda.N.name" inside the game record's fuda
    size_t length;       // stored entries
    bool fails;
};

// Loads `Record` from its own fresh JSON with one member replaced by `length` entries of 1 (or true).
template <class Record>
void CheckCopyRule(const CopyCase& c, const Json& entry, const std::function<void(Record&)>& check = {}) {
    SCOPED_TRACE(std::string(c.member) + " x" + std::to_string(c.length));
    // The text of a new record is complete and valid, so only the member replaced below can make
    // the load fail.
    Json json = Json::parse(Record().StoreBackupString());
    std::string member = c.member;
    Json* target = &json[member];
    // In "fuda.1.tefuda" the character at index 5 gives the side, '1' - '0' = 1, and the text from
    // index 7 is the member, "tefuda", so the side must be a single digit. The line before has
    // already added a null member under the dotted name, which the load ignores like other unknown
    // members.
    if (member.starts_with("fuda.")) target = &json["fuda"][member[5] - '0'][member.substr(7)];
    *target = ArrayOf(c.length, entry);
    Record record = Marked<Record>();
    if (c.fails) {
        EXPECT_THROW(record.RestoreBackupString(json.dump()), RecordFormatError);
    } else {
        EXPECT_NO_THROW(record.RestoreBackupString(json.dump()));
        if (check) check(record);
    }
}

}  // namespace

// Most arrays copy as many entries as are stored: fewer than the record holds leaves its remaining
// entries alone, and more than it holds fails. adjustCount and tryCount copy as many entries as
// the record holds, which is 3: five stored entries load and the last two are dropped, while two
// or none fail. scoreList is a vector and takes the stored length.
TEST(SaveRecordLoad, CopyStoredLengthAndRecordLength) {
    for (const CopyCase& c : {CopyCase{"clearList", 201, true}, CopyCase{"clearList", 200, false}})
        CheckCopyRule<AchievementSaveData>(c, true);
    CheckCopyRule<AchievementSaveData>({"clearList", 3, false}, false, [](AchievementSaveData& r) {
        EXPECT_FALSE(r.ClearList[2]);
        EXPECT_TRUE(r.ClearList[3]) << "entries beyond the stored ones keep their values";
    });

    // One entry past the capacity, 15 and 10 here, is enough to fail. The entry has the right type
    // for its member, a number or an object, so only the length can be the cause.
    for (const CopyCase& c : {CopyCase{"yakuCount", 16, true}, CopyCase{"hiScoreList", 11, true}})
        CheckCopyRule<RecordsSaveData>(c, c.member[0] == 'y' ? Json(1) : Json{{"score", 1}, {"rounds", 1}});
    CheckCopyRule<RecordsSaveData>({"hiScoreList", 2, false}, Json{{"score", 5}, {"rounds", 2}},
                                   [](RecordsSaveData& r) {
                                       EXPECT_EQ(r.HiScoreList[1], (RecordsSaveData::HiScore{5, 2}));
                                       EXPECT_EQ(r.HiScoreList[2], (RecordsSaveData::HiScore{-7, -7}));
                                   });

    // The first five lengths are one above the capacities 15, 48, 14, 45 and 14. The last two fail
    // for the opposite reason: they hold fewer than the 3 entries the record needs.
    for (const CopyCase& c :
         {CopyCase{"yakuCount", 16, true}, CopyCase{"fudaOrder", 49, true}, CopyCase{"bafuda", 15, true},
          CopyCase{"fuda.0.torifuda", 46, true}, CopyCase{"fuda.1.tefuda", 15, true},
          CopyCase{"adjustCount", 2, true}, CopyCase{"tryCount", 0, true}})
        CheckCopyRule<GameSaveData>(c, 1);
    CheckCopyRule<GameSaveData>({"fudaOrder", 10, false}, 1, [](GameSaveData& r) {
        EXPECT_EQ(r.FudaOrder[9], 1);
        EXPECT_EQ(r.FudaOrder[10], -7);
    });
    CheckCopyRule<GameSaveData>({"adjustCount", 5, false}, 1, [](GameSaveData& r) {
        EXPECT_EQ(r.AdjustCount, (std::array<int, 3>{1, 1, 1})) << "copy record length takes the first three";
    });
    CheckCopyRule<GameSaveData>({"scoreList", 300, false}, 4, [](GameSaveData& r) {
        EXPECT_EQ(r.ScoreList, std::vector<int>(300, 4)) << "the list is replaced, any length";
        EXPECT_EQ(r.Percent, (std::array<int, 2>{33, 66})) << "Percent is not stored";
    });
    CheckCopyRule<GameSaveData>({"fuda.1.tefuda", 8, false}, 1, [](GameSaveData& r) {
        EXPECT_EQ(r.Fuda[1].tefuda[7], 1);
        EXPECT_EQ(r.Fuda[1].tefuda[8], -7);
    });

    for (const CopyCase& c : {CopyCase{"rankS", 1025, true}, CopyCase{"rankA", 1024, false}})
        CheckCopyRule<CollectionSaveData>(c, 1);
    CheckCopyRule<CollectionSaveData>({"newRankB", 1025, true}, false);
    CheckCopyRule<CollectionSaveData>({"newRankB", 2, false}, false, [](CollectionSaveData& r) {
        EXPECT_FALSE(r.NewRankB[1]);
        EXPECT_TRUE(r.NewRankB[2]);
    });
}

TEST(SaveRecordLoad, FudaNeedsBothSides) {
    for (const auto& [entries, fails] :
         std::vector<std::pair<size_t, bool>>{{0, true}, {1, true}, {3, false}}) {
        Json json = Json::parse(GameSaveData().StoreBackupString());
        // Each entry is a copy of a valid side, so only the count differs between the cases.
        // ArrayOf makes its copies before the assignment replaces the array they come from.
        json["fuda"] = ArrayOf(entries, json["fuda"][0]);
        GameSaveData game;
        if (fails) {
            EXPECT_THROW(game.RestoreBackupString(json.dump()), RecordFormatError) << entries;
        } else {
            EXPECT_NO_THROW(game.RestoreBackupString(json.dump())) << entries;
        }
    }
}

TEST(SaveRecordLoad, MembersOfTheWrongTypeFail) {
    struct Case {
        const char* json;
        bool fails;
    };
    // An int member takes a number without a fraction inside the 32-bit range: 3.0 and -2147483648
    // load, while 3.5 and 2147483648 fail. Bools and ints do not stand in for each other, and
    // 1e300 exceeds the float range. A null, missing or unknown member is accepted, but the root
    // must be an object. The last row lacks its closing brace, so parse errors come out as
    // RecordFormatError too.
    const std::vector<Case> cases = {
        {R"({"resolution": "2"})", true},
        {R"({"guide": 1})", true},
        {R"({"bgmVolume": "loud"})", true},
        {R"({"bgmVolume": 1e300})", true},
        {R"({"StartCount": 2147483648})", true},
        {R"({"StartCount": -2147483649})", true},
        {R"({"StartCount": 3.5})", true},
        {R"({"StartCount": 3.0})", false},
        {R"({"StartCount": -2147483648})", false},
        {R"({"bgmVolume": 0})", false},
        {R"({"StartCount": null})", false},
        {R"({})", false},
        {R"({"unknown": [1, 2, 3], "guide": false})", false},
        {R"([])", true},
        {R"("text")", true},
        {R"(null)", true},
        {R"({"guide": false)", true},
    };
    for (const Case& c : cases) {
        OptionSaveData option;
        if (c.fails) {
            EXPECT_THROW(option.RestoreBackupString(c.json), RecordFormatError) << c.json;
        } else {
            EXPECT_NO_THROW(option.RestoreBackupString(c.json)) << c.json;
        }
    }
    // The type checks reach into nested data: a number in place of an array, numbers in place of
    // the side objects, and a bool in an int list, which is not converted to 1.
    GameSaveData game;
    EXPECT_THROW(game.RestoreBackupString(R"({"fuda": [{"torifuda": 5}, {}]})"), RecordFormatError);
    EXPECT_THROW(game.RestoreBackupString(R"({"fuda": [1, 2]})"), RecordFormatError);
    EXPECT_THROW(game.RestoreBackupString(R"({"scoreList": [1, true]})"), RecordFormatError);
}

TEST(SaveRecordLoad, MissingMembersTakeTheStoredFormDefaults) {
    GameSaveData game = Marked<GameSaveData>();
    game.Life = 12;
    game.OwedGachaRank = 3;
    game.RestoreBackupString("{}");
    EXPECT_EQ(game.Life, 0);
    EXPECT_EQ(game.OwedGachaRank, 0) << "records stored before the owed draw existed owe none";
    EXPECT_EQ(game.AdjustCount, (std::array<int, 3>{}));
    EXPECT_TRUE(game.ScoreList.empty());
    OptionSaveData option;
    // Guide is set to false first because the stored form's default is true: finding true after
    // the load shows that the default was applied and the old value was not kept.
    option.Guide = false;
    option.RestoreBackupString(R"({"hint": false})");
    EXPECT_TRUE(option.Guide);
    EXPECT_FALSE(option.Hint);
    CollectionSaveData collection = Marked<CollectionSaveData>();
    collection.RestoreBackupString("{}");
    EXPECT_EQ(collection.RankA[0], -7) << "the collection form's arrays are empty: nothing is copied";
}

// The opponent members: records stored before they existed lack them (Standard, no advice, no
// months), and what is stored comes back.
TEST(SaveRecordLoad, OpponentMembersAbsentInOlderRecordsAndKeptWhenStored) {
    OptionSaveData option;
    option.Opponent = 2;
    option.Advice = true;
    option.RestoreBackupString(R"({"guide": false})");
    EXPECT_EQ(option.Opponent, 0);
    EXPECT_FALSE(option.Advice);
    GameSaveData game;
    game.Opponent = 1;
    game.LaidVoidMonths = {3, 4};
    game.RestoreBackupString("{}");
    EXPECT_EQ(game.Opponent, 0);
    EXPECT_EQ(game.LaidVoidMonths, (std::array<int, 2>{}));
    RecordsSaveData records;
    records.RestoreBackupString(R"({"hiScoreList": [{"score": 40, "rounds": 6}]})");
    EXPECT_EQ(records.HiScoreList[0], (RecordsSaveData::HiScore{40, 6, 0}));

    option.Opponent = 2;
    option.Advice = true;
    OptionSaveData optionBack;
    optionBack.RestoreBackupString(option.StoreBackupString());
    EXPECT_EQ(optionBack.Opponent, 2);
    EXPECT_TRUE(optionBack.Advice);
    game.Opponent = 1;
    game.LaidVoidMonths = {1 << 3, 1 << 12};
    GameSaveData gameBack;
    gameBack.RestoreBackupString(game.StoreBackupString());
    EXPECT_EQ(gameBack.Opponent, 1);
    EXPECT_EQ(gameBack.LaidVoidMonths, game.LaidVoidMonths);
    // The third argument is the opponent of the new entry. 50 beats the loaded 40, so the loaded
    // entry moves to index 1.
    records.CheckHiScore(50, 3, 2);
    RecordsSaveData recordsBack;
    recordsBack.RestoreBackupString(records.StoreBackupString());
    EXPECT_EQ(recordsBack.HiScoreList[0], (RecordsSaveData::HiScore{50, 3, 2}));
    EXPECT_EQ(recordsBack.HiScoreList[1], (RecordsSaveData::HiScore{40, 6, 0}));
    // More months than sides is a damaged record.
    EXPECT_THROW(gameBack.RestoreBackupString(R"({"laidVoidMonths": [1, 2, 3]})"), RecordFormatError);
}

TEST(LowSaveData, BackupStringRoundTripKeepsRecordAndPlace) {
    GameSaveData game = Marked<GameSaveData>();
    game.Life = 20;
    game.Enabled = true;
    game.ScoreList = {3, 0, 7};
    const IPreservationPlace* place = &game.Place();
    const std::string before = game.StoreBackupString();
    game.RestoreBackupString(before);
    // Comparing the stored text covers the stored members at once, but not those outside the
    // stored form, such as Percent.
    EXPECT_EQ(game.StoreBackupString(), before);
    EXPECT_EQ(&game.Place(), place);

    GameSaveData copy;
    EXPECT_EQ(copy.CopyLow(&game), before);
    EXPECT_EQ(copy.StoreBackupString(), before);
    EXPECT_EQ(copy.CopyLow(nullptr), "");

    // A failed restore still puts the storage place back.
    EXPECT_THROW(copy.RestoreBackupString("not json"), RecordFormatError);
    EXPECT_NE(dynamic_cast<const ModePrefs*>(&copy.Place()), nullptr);
}

TEST(LowSaveData, SetupSelectsThePlace) {
    test::TempDir dir;
    // Console logging and the storage opened next are reached through static calls and outlive
    // this test, so its last two lines have to undo both.
    Log::SetConsole(false);
    SaveStorage::Open(dir.Path());
    OptionSaveData option;
    EXPECT_NE(dynamic_cast<const ModePrefs*>(&option.Place()), nullptr);
    EXPECT_EQ(&option.SetupCompJson(), &option);
    EXPECT_NE(dynamic_cast<const ModeCompJson*>(&option.Place()), nullptr);
    option.StartCount = 5;
    option.Save();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "temp1.jsoncomp"));
    EXPECT_FALSE(SaveStorage::Prefs().HasKey("temp1"));
    OptionSaveData loaded;
    loaded.SetupCompJson().Load();
    EXPECT_EQ(loaded.StartCount, 5);

    {
        LogCapture log;
        const IPreservationPlace* place = &option.Place();
        // 7 is no supported mode: the call logs that and leaves the record with the place chosen
        // before.
        option.Setup(static_cast<LowSaveData::Mode>(7));
        EXPECT_TRUE(log.Contains("Not support."));
        EXPECT_EQ(&option.Place(), place);
    }
    option.SetupPrefs().Save();
    EXPECT_TRUE(SaveStorage::Prefs().HasKey("temp1"));
    SaveStorage::Close();
    Log::SetConsole(true);
}

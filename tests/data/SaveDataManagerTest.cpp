// The save manager on real storage: first start, load order and the failure handling of a damaged
// store (damaged data is never overwritten), atomic saves, the game record's single write, and the
// boot step.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/AES.h"
#include "data/Base64.h"
#include "data/PrefsUtility.h"

using namespace koikoi;

namespace {

// Stored values, one per key.
std::map<std::string, std::optional<std::string>> StoredValues(PreferencesStore& prefs) {
    std::map<std::string, std::optional<std::string>> values;
    for (int k = 1; k <= 5; ++k)
        values["temp" + std::to_string(k)] = prefs.GetString("temp" + std::to_string(k));
    return values;
}

}  // namespace

class SaveManager : public test::StorageTest {
protected:
    // Saves five records that differ from the defaults, then restarts the program.
    void SaveKnownData() {
        Manager().LoadAllData();
        Manager().OptionData().StartCount = 11;
        Manager().AchievementData().ClearList[3] = true;
        Manager().RecordsData().WinCount = 33;
        Manager().GameData().Life = 44;
        Manager().CollectionData().RankB[4] = 1;
        Manager().SaveAllData();
        Restart();
    }
};

TEST_F(SaveManager, FirstStartLoadsDefaultsAndTheFirstSaveCreatesEveryKey) {
    EXPECT_FALSE(Manager().IsLoadSuccess());
    Manager().LoadAllData();
    EXPECT_TRUE(Manager().IsLoadSuccess());
    EXPECT_EQ(Manager().OptionData().Resolution, 4) << "a new player renders at full resolution";
    EXPECT_EQ(Manager().RecordsData().HiScoreList[9].score, 0);
    for (const auto& [key, value] : StoredValues(Prefs())) EXPECT_FALSE(value) << key;
    Manager().SaveAllData();
    for (const auto& [key, value] : StoredValues(Prefs())) EXPECT_TRUE(value) << key;

    Restart();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().OptionData().StoreBackupString(), OptionSaveData().StoreBackupString());
}

TEST_F(SaveManager, EveryRecordRoundTripsThroughStorage) {
    SaveKnownData();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().OptionData().StartCount, 11);
    EXPECT_TRUE(Manager().AchievementData().ClearList[3]);
    EXPECT_EQ(Manager().RecordsData().WinCount, 33);
    EXPECT_EQ(Manager().GameData().Life, 44);
    EXPECT_TRUE(Manager().CollectionData().IsCollected(1, 5));
}

TEST_F(SaveManager, SaveBeforeLoadWritesNothing) {
    LogCapture log;
    Manager().SaveAllData();
    EXPECT_TRUE(log.Contains("SaveAllData() IsLoadSuccess == false"));
    for (const auto& [key, value] : StoredValues(Prefs())) EXPECT_FALSE(value) << key;
}

// Damage of the records record (temp3) in each stage of the chain. Damage that the store absorbs
// leaves the record at its defaults and the walk goes on; damage that reaches the manager stops the
// walk there. Either way saving is off for the run and the damaged value stays in storage untouched.
TEST_F(SaveManager, FailureHandlingOfADamagedStore) {
    struct Case {
        const char* situation;
        std::string stored;
        bool walkGoesOn;
    };
    const std::string tooLong = [] {
        Json json = Json::parse(RecordsSaveData().StoreBackupString());
        json["yakuCount"] = std::vector<int>(16, 1);
        return PrefsUtility::EncodeCompressed(json.dump());
    }();
    const std::vector<Case> cases = {
        {"does not decrypt", Base64::Encode(Bytes(48, 3)), true},
        {"does not decompress", Base64::Encode(Crypt::AES::Encrypt(AsBytes("{\"winCount\":1}"))), true},
        {"not valid Base64", "*** damaged ***", false},
        {"not valid JSON", PrefsUtility::EncodeCompressed("{\"winCount\":"), false},
        {"JSON of the wrong type", PrefsUtility::EncodeCompressed("{\"winCount\":\"many\"}"), false},
        {"array longer than the record", tooLong, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SaveKnownData();
        Prefs().SetString("temp3", c.stored);
        Prefs().Save();
        const auto before = StoredValues(Prefs());

        LogCapture log;
        if (c.walkGoesOn) {
            EXPECT_NO_THROW(Manager().LoadAllData());
        } else {
            EXPECT_THROW(Manager().LoadAllData(), StorageError);
        }
        EXPECT_TRUE(log.Contains("LoadAllData() "));
        EXPECT_FALSE(Manager().IsLoadSuccess());
        EXPECT_EQ(Manager().OptionData().StartCount, 11) << "records before temp3 hold their stored values";
        EXPECT_TRUE(Manager().AchievementData().ClearList[3]);
        EXPECT_EQ(Manager().RecordsData().WinCount, 0);
        EXPECT_EQ(Manager().GameData().Life, c.walkGoesOn ? 44 : 0)
            << "records after it load only when the walk goes on";
        EXPECT_EQ(Manager().CollectionData().IsCollected(1, 5), c.walkGoesOn);

        Manager().RecordsData().WinCount = 1;
        Manager().GameData().SetInputTefuda(3);
        Manager().SaveAllData();
        EXPECT_EQ(StoredValues(Prefs()), before) << "nothing is written for the rest of the run";
        EXPECT_TRUE(log.Contains("SaveAllData() IsLoadSuccess == false"));
        EXPECT_TRUE(log.Contains("SetInputTefuda() IsLoadSuccess == false"));
        Restart();
        Prefs().DeleteKey("temp3");
        Prefs().Save();
    }
}

TEST_F(SaveManager, ResetAllDataWritesDefaultsOverTheStoredRecords) {
    SaveKnownData();
    Manager().LoadAllData();
    OptionSaveData& option = Manager().OptionData();
    Manager().ResetAllData();
    EXPECT_EQ(&Manager().OptionData(), &option) << "references to the records stay valid";
    EXPECT_EQ(option.StartCount, 0);
    Restart();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().OptionData().StartCount, 11) << "storage changes only with the next save";
    Manager().ResetAllData();
    Manager().SaveAllData();
    Restart();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().OptionData().StartCount, 0);
    EXPECT_EQ(Manager().GameData().Life, 0);
}

// A record that fails to write (here the game record, moved to the file store with a directory in the
// way of its file) fails the whole save: no record of the preferences store changes.
TEST_F(SaveManager, SaveAllDataIsAtomic) {
    SaveKnownData();
    Manager().LoadAllData();
    const auto before = StoredValues(Prefs());
    Manager().OptionData().StartCount = 12;
    Manager().RecordsData().WinCount = 34;
    Manager().GameData().SetupCompJson();
    std::filesystem::create_directories(dir.Path() / "temp4.jsoncomp" / "in-the-way");
    LogCapture log;
    EXPECT_THROW(Manager().SaveAllData(), FileStoreError);
    EXPECT_TRUE(log.Contains("SaveAllData() FileStoreError"));
    EXPECT_EQ(StoredValues(Prefs()), before);

    std::filesystem::remove_all(dir.Path() / "temp4.jsoncomp");
    Manager().SaveAllData();
    Restart();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().OptionData().StartCount, 12);
    EXPECT_EQ(Manager().RecordsData().WinCount, 34);
}

TEST_F(SaveManager, SetInputTefudaWritesTheGameRecordAloneAtOnce) {
    SaveKnownData();
    Manager().LoadAllData();
    Manager().OptionData().StartCount = 99;  // not part of this write
    Manager().GameData().SetInputTefuda(5);
    Restart();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().GameData().InputTefuda, 5);
    EXPECT_EQ(Manager().GameData().Life, 44);
    EXPECT_EQ(Manager().OptionData().StartCount, 11);
}

TEST_F(SaveManager, SecondInstanceCannotCorruptTheStore) {
    SaveKnownData();
    Manager().LoadAllData();
    SaveStorage::Open(dir.Path(), {.busyTimeout = std::chrono::milliseconds(20)});
    PreferencesStore other(dir.Path());
    {
        PreferencesStore::Batch holding(other);
        other.SetString("temp1", PrefsUtility::EncodeCompressed(OptionSaveData().StoreBackupString()));
        Manager().OptionData().StartCount = 70;
        LogCapture log;
        EXPECT_THROW(Manager().SaveAllData(), PreferencesError);
        EXPECT_TRUE(log.Contains("a second instance of the game"));
        holding.Commit();
    }
    Manager().SaveAllData();
    Restart();
    Manager().LoadAllData();
    EXPECT_TRUE(Manager().IsLoadSuccess());
    EXPECT_EQ(Manager().OptionData().StartCount, 70);
    EXPECT_EQ(Manager().RecordsData().WinCount, 33);
}

TEST(SaveDataUtility, BootLoadAbsorbsFailures) {
    test::TempDir dir;
    Log::SetConsole(false);
    SaveDataManager::ResetInstance();
    test::WriteAll(dir.Path() / "not-a-directory", "x");
    {
        LogCapture log;
        EXPECT_FALSE(SaveDataUtility::Initialize(dir.Path() / "not-a-directory"));
        EXPECT_TRUE(log.Contains("LoadAllData() PreferencesError"));
    }
    EXPECT_TRUE(SaveDataUtility::Initialize(dir.Path() / "data"));
    SaveStorage::Prefs().SetString("temp2", "###");
    SaveStorage::Prefs().Save();
    SaveDataManager::ResetInstance();
    EXPECT_FALSE(SaveDataUtility::Initialize(dir.Path() / "data"));
    SaveStorage::Close();
    SaveDataManager::ResetInstance();
    Log::SetConsole(true);
}

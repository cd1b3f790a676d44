// The save manager on real storage: first start, load order and the failure handling of a damaged
// store (damaged data is never overwritten), atomic saves, the game record's single write, and the
// boot step.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/AES.h"
#include "data/Base64.h"
#include "data/PrefsUtility.h"
#include "data/SetAsideValues.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace koikoi;

namespace {

// Stored values, one per key.
std::map<std::string, std::optional<std::string>> StoredValues(PreferencesStore& prefs) {
    // The map is ordered by key and keeps an absent key as nullopt, so that comparing two
    // snapshots with == also notices a key that appeared or vanished, and an absent value stays
    // distinct from a stored empty string.
    std::map<std::string, std::optional<std::string>> values;
    for (int k = 1; k <= 5; ++k)
        values["temp" + std::to_string(k)] = prefs.GetString("temp" + std::to_string(k));
    return values;
}

// A default SQLite file system on which every write fails with "disk full" while `full` is set.
class FullDisk {
public:
    // Copies the default file system under a new name and registers the copy as the default (the
    // argument 1). Only databases opened afterwards go through Open, so a store has to be reopened
    // once this object exists.
    FullDisk() {
        _base = sqlite3_vfs_find(nullptr);
        _vfs = *_base;
        _vfs.zName = "koikoi-test-full-disk";
        // The copied link describes the original's place in SQLite's list of file systems;
        // registering gives the copy a link of its own.
        _vfs.pNext = nullptr;
        _vfs.xOpen = &Open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    // Makes the original the default again. SQLite keeps only a pointer to _vfs, so every
    // connection opened through it must be closed before this object goes.
    ~FullDisk() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_base, 1);
    }
    // Static because Write receives only the SQLite file and has no way to reach a FullDisk
    // object. It outlives the object, so a test that sets it must clear it again.
    static inline bool full = false;

private:
    // The files' own methods with the write replaced, one copy per kind of file (the database and its
    // journals may differ); a copy starts with its original's table, so the original is found from it.
    struct Methods {
        // Must stay the first member: Write casts a file's pMethods, which points at this copy,
        // back to the whole Methods in order to reach `real`.
        sqlite3_io_methods copy;
        const sqlite3_io_methods* real;
    };
    static int Write(sqlite3_file* file, const void* data, int n, sqlite3_int64 offset) {
        // Fails before anything reaches the file, so what was on disk stays as it was. Reads,
        // syncs and locks keep the original functions.
        if (full) return SQLITE_FULL;
        return reinterpret_cast<const Methods*>(file->pMethods)->real->xWrite(file, data, n, offset);
    }
    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        // Asked for by name, since the default is by now this very file system and opening through
        // it would call Open again without end. The base is also passed as the first argument, as
        // its own function expects.
        sqlite3_vfs* base = sqlite3_vfs_find("unix");
        const int code = base->xOpen(base, name, file, flags, outFlags);
        if (code != SQLITE_OK || !file->pMethods) return code;
        // Open files point into these tables, so they live until the program ends. Holding them
        // through unique_ptr keeps their addresses fixed while the vector grows.
        static std::vector<std::unique_ptr<Methods>> kinds;
        // A kind of file met before reuses its copy, so the list grows with the number of distinct
        // method tables and not with the number of files opened.
        for (const auto& kind : kinds)
            if (kind->real == file->pMethods) {
                file->pMethods = &kind->copy;
                return code;
            }
        // Both members start from the original table: a full copy, in which only xWrite is then
        // exchanged, and the pointer that Write forwards to and the loop above compares.
        auto kind = std::make_unique<Methods>(Methods{*file->pMethods, file->pMethods});
        kind->copy.xWrite = &Write;
        file->pMethods = &kind->copy;
        kinds.push_back(std::move(kind));
        return code;
    }
    sqlite3_vfs* _base = nullptr;
    sqlite3_vfs _vfs{};
};

}  // namespace

class SaveManager : public test::StorageTest {
protected:
    // Saves five records that differ from the defaults, then restarts the program.
    void SaveKnownData() {
        // Loading has to come first, because a manager that has not loaded refuses to save. When a
        // test calls this repeatedly, the assignments below replace whatever the previous round
        // left in these fields.
        Manager().LoadAllData();
        Manager().OptionData().StartCount = 11;
        Manager().AchievementData().ClearList[3] = true;
        Manager().RecordsData().WinCount = 33;
        Manager().GameData().Life = 44;
        // Tests read this entry back as IsCollected(1, 5): index 4 here answers to number 5 there.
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
    // An empty store counts as a successful load, yet loading alone writes nothing; the five keys
    // appear only with the save below.
    for (const auto& [key, value] : StoredValues(Prefs())) EXPECT_FALSE(value) << key;
    Manager().SaveAllData();
    for (const auto& [key, value] : StoredValues(Prefs())) EXPECT_TRUE(value) << key;

    Restart();
    Manager().LoadAllData();
    // Compares the whole record as JSON text with a newly constructed one, so a default that
    // changed on its way through storage shows up whichever field it is in.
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
    // Without this refusal a manager still holding its defaults could replace a player's stored
    // records. It is a log line and not an exception, so the call returns normally.
    Manager().SaveAllData();
    EXPECT_TRUE(log.Contains("SaveAllData() IsLoadSuccess == false"));
    for (const auto& [key, value] : StoredValues(Prefs())) EXPECT_FALSE(value) << key;
}

// Damage of the records record (temp3) in each stage of the chain: the damaged value is kept aside byte
// for byte, the record starts from its defaults, every other record loads, and saving goes on.
TEST_F(SaveManager, AnUnreadableRecordIsKeptAsideAndSavingGoesOn) {
    struct Case {
        const char* situation;
        std::string stored;
    };
    // Starts from the valid JSON of a default record and replaces just one array, so that its
    // length of 16 is the only thing wrong and every earlier stage passes.
    const std::string tooLong = [] {
        Json json = Json::parse(RecordsSaveData().StoreBackupString());
        json["yakuCount"] = std::vector<int>(16, 1);
        return PrefsUtility::EncodeCompressed(json.dump());
    }();
    // The brackets are balanced, so depth is the only obstacle. The readable winCount of 9 in
    // front would betray a record that was filled in part before the failure, since the test
    // compares the whole record with its defaults.
    const std::string tooDeep = PrefsUtility::EncodeCompressed(
        "{\"winCount\":9,\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
    // Each value is built to pass the stages before the one it should fail in. For example, 48
    // bytes are three whole AES blocks, so the first gets past Base64 and the length requirement,
    // and the second is properly encrypted but was never compressed.
    const std::vector<Case> cases = {
        {"does not decrypt", Base64::Encode(Bytes(48, 3))},
        {"does not decompress", Base64::Encode(Crypt::AES::Encrypt(AsBytes("{\"winCount\":1}")))},
        {"not valid Base64", "*** damaged ***"},
        {"not valid JSON", PrefsUtility::EncodeCompressed("{\"winCount\":")},
        {"JSON of the wrong type", PrefsUtility::EncodeCompressed("{\"winCount\":\"many\"}")},
        {"array longer than the record", tooLong},
        {"nested 200,000 levels deep", tooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SaveKnownData();
        // Written past the manager, after SaveKnownData() has restarted, so the load below is the
        // first to meet the damage while the other four keys still hold good values.
        Prefs().SetString("temp3", c.stored);
        Prefs().Save();

        LogCapture log;
        EXPECT_NO_THROW(Manager().LoadAllData());
        EXPECT_TRUE(log.Contains("LoadAllData() temp3 cannot be read"));
        EXPECT_TRUE(Manager().IsLoadSuccess());
        EXPECT_EQ(Manager().OptionData().StartCount, 11);
        EXPECT_TRUE(Manager().AchievementData().ClearList[3]);
        EXPECT_EQ(Manager().RecordsData().StoreBackupString(), RecordsSaveData().StoreBackupString())
            << "the damaged record starts from its defaults";
        EXPECT_EQ(Manager().GameData().Life, 44) << "the records after it load";
        EXPECT_TRUE(Manager().CollectionData().IsCollected(1, 5));
        const auto kept = SetAsideValues::List(Prefs(), "temp3");
        ASSERT_EQ(kept.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks the prefix.
        EXPECT_EQ(kept[0].rfind("temp3.damaged.", 0), 0u);
        EXPECT_TRUE(Prefs().GetString(kept[0]) == c.stored) << "kept byte for byte";
        ASSERT_EQ(Manager().Problems().size(), 1u);
        EXPECT_EQ(Manager().Problems()[0].kind, SaveProblem::Kind::RecordsSetAside);
        EXPECT_EQ(Manager().Problems()[0].what, std::vector<std::string>{"temp3"});

        Manager().RecordsData().WinCount = 1;
        Manager().SaveAllData();
        Restart();
        Manager().LoadAllData();
        EXPECT_EQ(Manager().RecordsData().WinCount, 1) << "saving went on";
        EXPECT_TRUE(Manager().Problems().empty());
        // The second load finds a readable temp3, so it reports nothing and leaves the copy kept
        // earlier alone.
        EXPECT_EQ(SetAsideValues::List(Prefs(), "temp3"), kept);
        // Removes the copy so that the next case again finds exactly one; otherwise the size check
        // above would count the copies of earlier cases too.
        Prefs().DeleteKey(kept[0]);
        Prefs().Save();
        Restart();
    }
}

// A few values are kept per record, the oldest dropped; a value already kept is not kept twice.
TEST_F(SaveManager, KeptAsideValuesAreFewAndNotRepeated) {
    for (int i = 0; i < 5; ++i) {
        Prefs().SetString("temp3", "damage " + std::to_string(i));
        Prefs().Save();
        // Nothing is saved between the two loads, so the second meets the same damaged value under
        // temp3 again and must not add another copy.
        for (int again = 0; again < 2; ++again) {
            Restart();
            Manager().LoadAllData();
        }
    }
    const auto kept = SetAsideValues::List(Prefs(), "temp3");
    ASSERT_EQ(kept.size(), static_cast<size_t>(SetAsideValues::kKeptPerRecord));
    // The list runs from oldest to newest. Of the values 0 to 4 the last three remain, so the
    // front is 2 and the back is 4.
    EXPECT_EQ(Prefs().GetString(kept.front()), "damage 2");
    EXPECT_EQ(Prefs().GetString(kept.back()), "damage 4");
    EXPECT_TRUE(SetAsideValues::List(Prefs(), "temp1").empty());
    EXPECT_EQ(SetAsideValues::RecordKeyOf(kept.back()), "temp3");
    // A key that merely begins with the record's name is not taken for a kept copy; the part after
    // it has to match as well.
    EXPECT_EQ(SetAsideValues::RecordKeyOf("temp3.other.12"), std::nullopt);
}

// A save on a full disk fails with SQLite's own cause in the log and the problem (SQLite has rolled the
// transaction back already; the store once read its message after its own rollback and logged "cannot
// rollback - no transaction is active"); the next save on free space goes through.
TEST_F(SaveManager, AFullDiskIsReportedWithItsRealCause) {
    // Created before Restart(), so that the store opened from here on uses the failing file
    // system.
    FullDisk disk;
    Restart();
    Manager().LoadAllData();
    Manager().SaveAllData();
    Manager().RecordsData().WinCount = 5;
    FullDisk::full = true;
    LogCapture log;
    // Caught by hand, because the test needs the exception's cause and not just its type.
    try {
        Manager().SaveAllData();
        ADD_FAILURE() << "the save went through";
    } catch (const PreferencesError& e) {
        EXPECT_EQ(e.Cause(), StoreFailure::DiskFull);
    }
    FullDisk::full = false;
    EXPECT_TRUE(log.Contains("database or disk is full"));
    EXPECT_FALSE(log.Contains("no transaction is active"));
    EXPECT_EQ(Manager().FailedSaves(), 1);
    ASSERT_EQ(Manager().Problems().size(), 1u);
    EXPECT_EQ(Manager().Problems()[0].kind, SaveProblem::Kind::NotSaved);
    EXPECT_EQ(Manager().Problems()[0].cause, StoreFailure::DiskFull);
    // The failed save left WinCount at 5 in memory, so simply saving again writes it once there is
    // space.
    Manager().SaveAllData();
    Restart();
    Manager().LoadAllData();
    EXPECT_EQ(Manager().RecordsData().WinCount, 5);
    // Closes the connection while `disk` still exists; locals are destroyed at the end of the
    // body, before the fixture's own teardown.
    SaveStorage::Close();
}

TEST_F(SaveManager, ResetAllDataWritesDefaultsOverTheStoredRecords) {
    SaveKnownData();
    Manager().LoadAllData();
    OptionSaveData& option = Manager().OptionData();
    // Resets the records in place and in memory only: the address taken above still matches, and
    // the restart below brings back the stored 11.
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
    // A directory that is not empty cannot be replaced by a file, so writing the game record fails
    // even for a privileged user, whom file modes would not stop.
    std::filesystem::create_directories(dir.Path() / "temp4.jsoncomp" / "in-the-way");
    LogCapture log;
    EXPECT_THROW(Manager().SaveAllData(), FileStoreError);
    EXPECT_TRUE(log.Contains("SaveAllData() FileStoreError"));
    // The option and records changes were pending in the same save, so this holds only if their
    // writes are dropped together with the failed one.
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
    // Stores the game record without a call to SaveAllData(). The 99 set above exists only in
    // memory, so after the restart the option record is back at 11.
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
    // Reopens the manager's store with a short timeout, so the save that meets the lock gives up
    // after about 20 ms.
    SaveStorage::Open(dir.Path(), {.busyTimeout = std::chrono::milliseconds(20)});
    PreferencesStore other(dir.Path());
    {
        PreferencesStore::Batch holding(other);
        // The first write in the batch takes the write lock and holds it until the commit. The
        // value is a valid encoded record, so the store stays readable once it is committed.
        other.SetString("temp1", PrefsUtility::EncodeCompressed(OptionSaveData().StoreBackupString()));
        Manager().OptionData().StartCount = 70;
        LogCapture log;
        EXPECT_THROW(Manager().SaveAllData(), PreferencesError);
        EXPECT_TRUE(log.Contains("a second instance of the game"));
        holding.Commit();
    }
    // With the lock released the same save succeeds, and its 70 replaces the default option record
    // that the other connection committed.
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
    // A regular file where the data directory should be makes opening the store fail, whatever the
    // user's rights.
    test::WriteAll(dir.Path() / "not-a-directory", "x");
    {
        LogCapture log;
        EXPECT_FALSE(SaveDataUtility::Initialize(dir.Path() / "not-a-directory"));
        EXPECT_TRUE(log.Contains("LoadAllData() PreferencesError"));
        ASSERT_EQ(SaveDataManager::Instance().Problems().size(), 1u);
        EXPECT_EQ(SaveDataManager::Instance().Problems()[0].kind, SaveProblem::Kind::NotLoaded);
    }
    // The same manager recovers from the failed boot when given a usable directory; no reset is
    // needed in between.
    EXPECT_TRUE(SaveDataUtility::Initialize(dir.Path() / "data"));
    SaveStorage::Prefs().SetString("temp2", "###");
    SaveStorage::Prefs().Save();
    SaveDataManager::ResetInstance();
    EXPECT_TRUE(SaveDataUtility::Initialize(dir.Path() / "data")) << "an unreadable record is kept aside";
    SaveStorage::Close();
    SaveDataManager::ResetInstance();
    Log::SetConsole(true);
}

// A database file that SQLite cannot use is moved aside, byte for byte, and a fresh store is made; a
// FIFO in its place is refused at once instead of blocking the first read for ever.
TEST(SaveDataUtility, ADamagedDatabaseIsMovedAsideForAFreshStore) {
    Log::SetConsole(false);
    struct Case {
        const char* situation;
        std::function<void(const std::filesystem::path& file)> damage;
        // False for the FIFO, whose content must not be read: opening it without a writer would
        // block the test.
        bool regular;
    };
    const Case cases[] = {
        {"not a database", [](const auto& file) { test::WriteAll(file, std::string(5000, 'x')); }, true},
        {"truncated", [](const auto& file) { std::filesystem::resize_file(file, 4096 + 100); }, true},
        {"a FIFO",
         [](const auto& file) {
             std::filesystem::remove(file);
             ::mkfifo(file.c_str(), 0600);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        test::TempDir dir;
        SaveDataManager::ResetInstance();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir.Path()));
        SaveDataManager::Instance().OptionData().StartCount = 9;
        // Adds 25,000 bytes of values, so that cutting the file to 4,196 bytes really removes
        // data.
        for (int i = 0; i < 50; ++i)
            SaveStorage::Prefs().SetString("filler" + std::to_string(i), std::string(500, 'f'));
        SaveDataManager::Instance().SaveAllData();
        // Closed first, so that the damage is done to a file no connection has open and the next
        // boot has to read it afresh.
        SaveStorage::Close();
        const auto file = dir.Path() / PreferencesStore::kFileName;
        c.damage(file);
        const std::string before = c.regular ? test::ReadAll(file) : "";

        SaveDataManager::ResetInstance();
        EXPECT_TRUE(SaveDataUtility::Initialize(dir.Path()));
        SaveDataManager& m = SaveDataManager::Instance();
        EXPECT_EQ(m.OptionData().StartCount, 0);
        ASSERT_EQ(m.Problems().size(), 1u);
        EXPECT_EQ(m.Problems()[0].kind, SaveProblem::Kind::StoreSetAside);
        // The problem names the moved file relative to the data directory; at() throws if no name
        // was given.
        const std::filesystem::path aside = dir.Path() / m.Problems()[0].what.at(0);
        EXPECT_EQ(aside.filename().string().rfind("preferences.sqlite3.damaged-", 0), 0u);
        if (c.regular) {
            EXPECT_TRUE(test::ReadAll(aside) == before) << "moved aside byte for byte";
        }
        m.SaveAllData();
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir.Path()));
        EXPECT_TRUE(SaveDataManager::Instance().Problems().empty()) << "the fresh store reads";
        SaveStorage::Close();
    }
    SaveDataManager::ResetInstance();
    Log::SetConsole(true);
}

// A store that cannot be written is told with its cause: a file that reads but cannot be written loads
// (every save fails), a read-only folder or another user's file does not open. The boot runs in a child
// that, when the test runs privileged, drops to an unprivileged user, for whom file modes count.
TEST(SaveDataUtility, AStoreThatCannotBeWrittenIsToldWithItsCause) {
    // Sent through a pipe as raw bytes, so it may hold only plain values, no strings or pointers.
    // The -1 stands for a child that gave no answer and fails the check for exactly one problem.
    struct Told {
        bool loaded = false;
        int problems = -1;
        SaveProblem::Kind kind{};
        StoreFailure cause{};
    };
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid();
    const auto bootInChild = [&](const std::filesystem::path& dir) {
        int fds[2];
        if (::pipe(fds) != 0) return Told{};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // The group goes first: once the user has changed, the process no longer has the right
            // to change its group.
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            Log::SetConsole(false);
            // The fork copied the parent's manager along with its state; the child needs a new
            // one, so that it reports only its own problems.
            SaveDataManager::ResetInstance();
            Told told;
            told.loaded = SaveDataUtility::Initialize(dir);
            if (told.loaded) {
                // The exception is dropped because the failure is read from Problems() just below,
                // the same place where a failed load leaves its cause.
                try {
                    SaveDataManager::Instance().SaveAllData();
                } catch (const std::exception&) {
                }
            }
            const auto& problems = SaveDataManager::Instance().Problems();
            told.problems = static_cast<int>(problems.size());
            if (!problems.empty()) {
                told.kind = problems[0].kind;
                told.cause = problems[0].cause;
            }
            // The struct is small enough for a pipe to take it in one piece. Leaving through _exit
            // skips the destructors and exit handlers inherited from the parent, so the child does
            // not clean up things the parent still uses.
            const bool sent = ::write(fds[1], &told, sizeof told) == static_cast<ssize_t>(sizeof told);
            ::_exit(sent ? 0 : 3);
        }
        ::close(fds[1]);
        Told told;
        // The parent has closed its own write end by now, so a child that died early yields end of
        // file, a short read, instead of an endless wait. A partial answer is discarded.
        if (pid > 0 && ::read(fds[0], &told, sizeof told) != static_cast<ssize_t>(sizeof told)) told = Told{};
        ::close(fds[0]);
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        return told;
    };
    struct Case {
        const char* situation;
        mode_t dirMode, fileMode;
        bool ownedByUser;  // else by another user (only when privileged)
        bool loaded;
        SaveProblem::Kind kind;
        StoreFailure cause;
    };
    const Case cases[] = {
        {"the file is read-only", 0777, 0444, true, true, SaveProblem::Kind::NotSaved,
         StoreFailure::ReadOnly},
        {"the folder is read-only", 0555, 0644, true, false, SaveProblem::Kind::NotLoaded,
         StoreFailure::ReadOnly},
        {"another user's file", 0777, 0600, false, false, SaveProblem::Kind::NotLoaded,
         StoreFailure::OtherOwner},
    };
    Log::SetConsole(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // Only a privileged run can leave the file with a different owner than the user who boots.
        if (!c.ownedByUser && !root) continue;
        test::TempDir temp;
        const auto dir = temp.Path() / "data";
        SaveDataManager::ResetInstance();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir));
        SaveDataManager::Instance().SaveAllData();
        SaveStorage::Close();
        const auto file = dir / PreferencesStore::kFileName;
        // In a privileged run everything so far belongs to root and is handed to the user the
        // child becomes. In the last case it stays with root, which makes it another user's file.
        if (c.ownedByUser && root) {
            ASSERT_EQ(::chown(temp.Path().c_str(), user, user), 0);
            ASSERT_EQ(::chown(dir.c_str(), user, user), 0);
            ASSERT_EQ(::chown(file.c_str(), user, user), 0);
        }
        // Lets the unprivileged child pass through the temporary directory, so that only the modes
        // of the data folder and its file decide the outcome.
        ASSERT_EQ(::chmod(temp.Path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.dirMode), 0);
        // The folder's mode is restored straight after the boot, before the checks, so that a
        // failed assertion cannot leave behind a folder whose content cannot be removed.
        const Told told = bootInChild(dir);
        ::chmod(dir.c_str(), 0700);
        EXPECT_EQ(told.loaded, c.loaded);
        ASSERT_EQ(told.problems, 1);
        EXPECT_EQ(told.kind, c.kind);
        EXPECT_EQ(told.cause, c.cause);
    }
    SaveDataManager::ResetInstance();
    Log::SetConsole(true);
}

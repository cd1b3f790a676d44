// The SQLite preferences store: values, durable commits, batches, permissions and a second process.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "DataTestSupport.h"
#include "data/PreferencesStore.h"
#include "data/StorageError.h"

using namespace koikoi;
using koikoi::test::TempDir;

namespace {

mode_t Permissions(const std::filesystem::path& p) {
    struct stat info {};
    ::stat(p.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

TEST(PreferencesStore, StringsUnderKeysSurviveACommitOnly) {
    TempDir dir;
    {
        PreferencesStore store(dir.Path());
        EXPECT_FALSE(store.HasKey("temp1"));
        EXPECT_EQ(store.GetString("temp1"), std::nullopt);
        store.SetString("temp1", "one");
        store.SetString("empty", "");
        store.SetString("nul", std::string("a\0b", 3));
        EXPECT_EQ(store.GetString("temp1"), "one");  // visible before the commit
        store.Save();
        store.SetString("temp1", "replaced");
        store.SetString("uncommitted", "lost");
        // Closing without Save() drops the writes since the last commit.
    }
    PreferencesStore store(dir.Path());
    EXPECT_EQ(store.GetString("temp1"), "one");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_EQ(store.GetString("nul"), std::string("a\0b", 3));
    EXPECT_FALSE(store.HasKey("uncommitted"));
    store.DeleteKey("temp1");
    store.Save();
    EXPECT_FALSE(store.HasKey("temp1"));
}

TEST(PreferencesStore, BatchCommitsOnceOrDropsEverything) {
    TempDir dir;
    PreferencesStore store(dir.Path());
    {
        PreferencesStore::Batch batch(store);
        store.SetString("a", "1");
        store.Save();  // deferred to the batch
        store.SetString("b", "2");
        store.Save();
        EXPECT_THROW(PreferencesStore::Batch nested(store), PreferencesError);
        batch.Commit();
    }
    {
        PreferencesStore::Batch batch(store);
        store.SetString("a", "changed");
        store.Save();
        // Ends without Commit(), as when a record fails to write.
    }
    PreferencesStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("a"), "1");
    EXPECT_EQ(reopened.GetString("b"), "2");
}

TEST(PreferencesStore, CreatesOwnerOnlyDirectoryAndDatabase) {
    TempDir dir;
    const auto dataDir = dir.Path() / "new" / "data";
    PreferencesStore store(dataDir);
    store.SetString("k", "v");
    store.Save();
    EXPECT_EQ(Permissions(dataDir), 0700u);
    EXPECT_EQ(Permissions(dir.Path() / "new"), 0700u);
    EXPECT_EQ(Permissions(store.File()), 0600u);
    const auto wal = std::filesystem::path(store.File().string() + "-wal");
    if (std::filesystem::exists(wal)) {
        EXPECT_EQ(Permissions(wal), 0600u);
    }
}

TEST(PreferencesStore, ReadOnlyOpenCreatesNothing) {
    TempDir dir;
    EXPECT_THROW(PreferencesStore(dir.Path() / "missing", {.readOnly = true}), PreferencesError);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
    {
        PreferencesStore store(dir.Path());
        store.SetString("k", "v");
        store.Save();
    }
    PreferencesStore reader(dir.Path(), {.readOnly = true});
    EXPECT_EQ(reader.GetString("k"), "v");
}

TEST(PreferencesStore, DamagedDatabaseFileIsReportedNotReplaced) {
    TempDir dir;
    const auto file = dir.Path() / PreferencesStore::kFileName;
    const std::string garbage(8192, 'G');
    test::WriteAll(file, garbage);
    EXPECT_THROW(PreferencesStore store(dir.Path()), PreferencesError);
    EXPECT_EQ(test::ReadAll(file), garbage);
}

// A second instance of the game on the same directory is another connection to the database: while
// one holds the write lock the other's write fails after the busy timeout, with a clear log line, and
// nothing is corrupted.
TEST(PreferencesStore, SecondInstanceWaitsThenFailsCleanly) {
    TempDir dir;
    PreferencesStore first(dir.Path(), {.busyTimeout = std::chrono::milliseconds(50)});
    PreferencesStore second(dir.Path(), {.busyTimeout = std::chrono::milliseconds(50)});
    first.SetString("temp1", "first");
    first.Save();

    PreferencesStore::Batch holding(first);
    first.SetString("temp1", "first again");  // takes the write lock until the batch ends
    {
        LogCapture log;
        Log::SetConsole(false);
        EXPECT_THROW(second.SetString("temp1", "second"), PreferencesError);
        Log::SetConsole(true);
        EXPECT_TRUE(log.Contains("is locked by another process (is a second instance of the game running"));
    }
    EXPECT_EQ(second.GetString("temp1"), "first");  // readers are not blocked
    holding.Commit();

    second.SetString("temp1", "second");
    second.Save();
    EXPECT_EQ(first.GetString("temp1"), "second");
    char* error = nullptr;
    std::string result;
    sqlite3_exec(
        first.Handle(), "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &result, &error);
    EXPECT_EQ(result, "ok");
}

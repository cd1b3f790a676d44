// The preferences store's background checkpoints: the write-ahead log stays bounded, a checkpoint that
// cannot run costs no commit, and closing the store in the middle of one is clean.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "DataTestSupport.h"
#include "data/PreferencesStore.h"
#include "data/WalCheckpointer.h"

using namespace koikoi;
using koikoi::test::TempDir;

namespace {

std::filesystem::path WalFile(const PreferencesStore& store) {
    return store.File().string() + "-wal";
}

std::uintmax_t WalSize(const PreferencesStore& store) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(WalFile(store), ec);
    return ec ? 0 : size;
}

// SQLite numbers the log's generations in its header (bytes 12-15, big-endian) and advances the number
// each time a commit restarts the log after a complete checkpoint.
std::uint32_t WalGeneration(const PreferencesStore& store) {
    const std::string header = test::ReadAll(WalFile(store)).substr(0, 16);
    if (header.size() < 16) return 0;
    std::uint32_t n = 0;
    for (int i = 12; i < 16; ++i) n = (n << 8) | static_cast<unsigned char>(header[static_cast<size_t>(i)]);
    return n;
}

std::string Key(int i) {
    return "key" + std::to_string(i);
}

std::string Value(int i) {
    return std::string(40, 'v') + std::to_string(i);
}

// Commits keys [first, first + count) one save at a time, leaving the background checkpoint time to
// finish before the next save, as the game's saves (seconds apart) do.
void SaveEach(PreferencesStore& store, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        store.SetString(Key(i), Value(i));
        store.Save();
        store.WaitForCheckpoint();
    }
}

void ExpectAllKeys(PreferencesStore& store, int count) {
    int missing = 0;
    for (int i = 0; i < count; ++i) missing += store.GetString(Key(i)) != Value(i);
    EXPECT_EQ(missing, 0) << "of " << count << " keys";
}

std::string IntegrityCheck(sqlite3* db) {
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    return result;
}

int PageSize(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
    const int size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return size;
}

}  // namespace

TEST(Checkpoints, KeepTheLogBoundedAndLoseNothing) {
    TempDir dir;
    constexpr int kKeys = 3000;  // each save adds at least one page to the log
    {
        PreferencesStore store(dir.Path());
        const std::uint32_t generation = WalGeneration(store);
        SaveEach(store, 0, kKeys);
        // Without checkpoints the log would hold every page written; with them it is restarted once it
        // has grown past the threshold, and it never grows much beyond it.
        EXPECT_GE(WalGeneration(store), generation + kKeys / WalCheckpointer::kThresholdPages / 2);
        const std::uintmax_t frame = static_cast<std::uintmax_t>(PageSize(store.Handle())) + 24;
        EXPECT_LE(WalSize(store), 2 * WalCheckpointer::kThresholdPages * frame);
        ExpectAllKeys(store, kKeys);

        PreferencesStore second(dir.Path());
        ExpectAllKeys(second, kKeys);
        second.SetString(Key(kKeys), Value(kKeys));
        second.Save();
        ExpectAllKeys(store, kKeys + 1);
    }
    // The last close copies the rest of the log into the database file and removes the log.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / (std::string(PreferencesStore::kFileName) + "-wal")));
    PreferencesStore reader(dir.Path(), {.readOnly = true});
    ExpectAllKeys(reader, kKeys + 1);
    EXPECT_EQ(IntegrityCheck(reader.Handle()), "ok");
}

// Something keeps the background checkpoint from running for a while: saves go on, none is lost, and
// the log is checkpointed once the obstacle is gone.
TEST(Checkpoints, ACheckpointThatCannotRunCostsNoCommit) {
    struct Obstacle {
        const char* name;
        // Sets the obstacle up on the store's file and returns what removes it.
        std::function<std::function<void()>(const std::filesystem::path&)> start;
        bool warns;  // the failed checkpoints are logged (a reader only holds part of the log back)
    };
    const Obstacle obstacles[] = {
        {"a reader holds a snapshot of the log",
         [](const std::filesystem::path& file) -> std::function<void()> {
             sqlite3* reader = nullptr;
             sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
             sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM preferences", nullptr, nullptr, nullptr);
             return [reader] {
                 sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
                 sqlite3_close_v2(reader);
             };
         },
         false},
        {"no file descriptor is left for the checkpoint's connection",
         [](const std::filesystem::path&) -> std::function<void()> {
             rlimit saved{};
             ::getrlimit(RLIMIT_NOFILE, &saved);
             const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
             ::close(lowestFree);
             rlimit none = saved;
             none.rlim_cur = static_cast<rlim_t>(lowestFree);
             ::setrlimit(RLIMIT_NOFILE, &none);
             return [saved] { ::setrlimit(RLIMIT_NOFILE, &saved); };
         },
         true},
    };
    constexpr int kBlocked = 2 * WalCheckpointer::kThresholdPages;
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        TempDir dir;
        LogCapture log;
        Log::SetConsole(false);
        {
            PreferencesStore store(dir.Path());
            SaveEach(store, 0, 1);
            const std::uint32_t generation = WalGeneration(store);
            const auto stop = obstacle.start(store.File());
            EXPECT_NO_THROW(SaveEach(store, 1, kBlocked));
            stop();
            // Read once the obstacle is gone (the test needs a file descriptor too); only a commit
            // restarts the log.
            const std::uint32_t blockedGeneration = WalGeneration(store);
            EXPECT_EQ(blockedGeneration, generation) << "the obstacle did not keep the log from restarting";
            EXPECT_EQ(log.Contains("background checkpoint"), obstacle.warns);

            SaveEach(store, 1 + kBlocked, WalCheckpointer::kThresholdPages);
            EXPECT_GT(WalGeneration(store), generation);
            PreferencesStore second(dir.Path());
            ExpectAllKeys(second, 1 + kBlocked + WalCheckpointer::kThresholdPages);
        }
        Log::SetConsole(true);
        PreferencesStore reopened(dir.Path());
        ExpectAllKeys(reopened, 1 + kBlocked + WalCheckpointer::kThresholdPages);
        EXPECT_EQ(IntegrityCheck(reopened.Handle()), "ok");
    }
}

// Waits until the background checkpoint has begun to copy the log into the database file, which then
// grows (at most a few seconds, so that a checkpoint that never starts cannot hang the test).
void WaitForTheCopyToStart(const std::filesystem::path& file, std::uintmax_t sizeBefore) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::filesystem::file_size(file) == sizeBefore && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
}

// The store is closed while the background checkpoint copies a log of thousands of pages: the checkpoint
// is interrupted, the thread joins, and the close leaves a complete database.
TEST(Checkpoints, ClosingDuringACheckpointIsClean) {
    TempDir dir;
    LogCapture log;
    constexpr int kRounds = 3;
    constexpr int kPerRound = 60000;
    for (int round = 0; round < kRounds; ++round) {
        PreferencesStore store(dir.Path());
        const std::uintmax_t sizeBefore = std::filesystem::file_size(store.File());
        {
            PreferencesStore::Batch batch(store);
            for (int i = round * kPerRound; i < (round + 1) * kPerRound; ++i)
                store.SetString(Key(i), Value(i));
            batch.Commit();
        }
        WaitForTheCopyToStart(store.File(), sizeBefore);
    }
    EXPECT_FALSE(log.Contains("background checkpoint"));
    PreferencesStore store(dir.Path());
    ExpectAllKeys(store, kRounds * kPerRound);
    EXPECT_EQ(IntegrityCheck(store.Handle()), "ok");
}

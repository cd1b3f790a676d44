// The key-value preferences store: string values under string keys, kept in an SQLite database in the
// data directory. Several processes may open the same directory; SQLite's locking serialises their
// writes, and a write that cannot get the lock within the busy timeout fails with a PreferencesError
// (and a log line) instead of waiting forever.
//
// Save() commits in the write-ahead log (WAL, synchronous = NORMAL): a commit writes the log and does
// not sync it, so it never waits for the disk. Once Save() has returned, the values survive the process
// dying at any moment (they are in the operating system's cache). A power cut or a crash of the
// operating system leaves a consistent store: the last commits may be lost, never a mix of two saves.
//
// Checkpoints (copying the log into the database, which syncs both) run on a background thread with its
// own connection (see WalCheckpointer), never inside a commit. What remains on the committing thread:
// after a complete checkpoint, the next commit restarts the log and SQLite syncs the new log header once
// (in NORMAL mode too): one fdatasync of the log about every 256 commits. Creating the store syncs a
// few times, and closing it checkpoints what is left (two syncs) so that the database file is complete
// and the log is removed. Counted (one file of calls per thread) with
//     strace -ff -o t -e trace=fsync,fdatasync build/dev/bench/data/data_bench
//         --benchmark_filter='SaveAllData/paced:1/iterations:1000'
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/StorageError.h"

struct sqlite3;

namespace koikoi {

class WalCheckpointer;

class PreferencesStore {
public:
    // The database file inside the data directory.
    static constexpr std::string_view kFileName = "preferences.sqlite3";

    struct Options {
        std::chrono::milliseconds busyTimeout{2000};
        // Opens an existing store for reading only (inspection tools); nothing is created.
        bool readOnly = false;
    };

    // Opens the store in `directory`, creating the directory (owner-only) and the database (owner-only)
    // when they do not exist. Throws PreferencesError when the store cannot be opened, with its cause:
    // Damaged for a file that is not a database, fails its integrity check or is not a regular file
    // (a FIFO would block the first read for ever), ReadOnly, OtherOwner, Locked... A database that can
    // be read but not written opens for reading (Writable() is false; every write fails).
    explicit PreferencesStore(std::filesystem::path directory)
        : PreferencesStore(std::move(directory), Options{}) {}
    PreferencesStore(std::filesystem::path directory, Options options);
    // Writes that were not committed by Save() are dropped.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    bool HasKey(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    // Pending until the next Save().
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Every key that starts with `prefix`, in key order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    // False for a store opened for reading only, or whose file cannot be written.
    bool Writable() const { return _writable; }
    // Why a store opened for writing is not Writable() (ReadOnly or OtherOwner).
    StoreFailure ReadOnlyCause() const { return _readOnlyCause; }
    // Commits every write since the last Save() (see above for what survives what). Inside a batch the
    // commit waits for the batch.
    void Save();

    // Groups the writes and Saves of its lifetime into one transaction: Commit() commits all of them at
    // once; a batch that ends without Commit() (a failure) drops all of them. Not nested.
    class Batch {
    public:
        explicit Batch(PreferencesStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Commit();

    private:
        PreferencesStore* _store;
    };

    const std::filesystem::path& Directory() const { return _directory; }
    std::filesystem::path File() const { return _directory / kFileName; }
    // Blocks until the background checkpoints that commits have asked for so far have been tried (for
    // tools and tests that look at the database file itself).
    void WaitForCheckpoint();

    // The connection, for other tables kept in the same database. Use it outside of pending writes.
    sqlite3* Handle() const { return _db.get(); }

private:
    struct Statements;
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };

    void Begin();
    void Commit();
    void Rollback();
    void CheckIntegrity();
    [[noreturn]] void Fail(std::string_view what, int code) const;
    [[noreturn]] void Fail(std::string_view what, int code, const std::string& reason) const;

    std::filesystem::path _directory;
    std::unique_ptr<sqlite3, CloseDb> _db;
    std::unique_ptr<Statements> _statements;
    std::unique_ptr<WalCheckpointer> _checkpointer;  // none for read-only stores
    bool _writable = false;
    StoreFailure _readOnlyCause = StoreFailure::ReadOnly;
    bool _inTransaction = false;
    bool _inBatch = false;
};

}  // namespace koikoi

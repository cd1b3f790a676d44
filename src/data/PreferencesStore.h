// The key-value preferences store: string values under string keys, kept in an SQLite database in the
// data directory. Writes become durable when Save() commits them (synchronous, write-ahead log), so a
// crash or power cut leaves either the previous or the new values. Several processes may open the same
// directory; SQLite's locking serialises their writes, and a write that cannot get the lock within the
// busy timeout fails with a PreferencesError (and a log line) instead of waiting forever.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace koikoi {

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
    // when they do not exist. Throws PreferencesError when the store cannot be opened.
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
    // Commits every write since the last Save() durably. Inside a batch the commit waits for the batch.
    void Save();

    // Groups the writes and Saves of its lifetime into one transaction: Commit() makes all of them
    // durable at once; a batch that ends without Commit() (a failure) drops all of them. Not nested.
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
    [[noreturn]] void Fail(std::string_view what, int code) const;

    std::filesystem::path _directory;
    std::unique_ptr<sqlite3, CloseDb> _db;
    std::unique_ptr<Statements> _statements;
    bool _inTransaction = false;
    bool _inBatch = false;
};

}  // namespace koikoi

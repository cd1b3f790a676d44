// A connection of the local service back ends to the game's SQLite database (the file of the
// preferences store). Each back end keeps its own table in it. The connection is set up like the
// preferences store's: write-ahead log, a synced commit for every write, and a busy timeout, so that a
// second instance of the game on the same data directory waits for the lock a little and then fails
// with a clear log line instead of corrupting anything or waiting forever.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace koikoi {

class ServiceDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ServiceDatabase {
public:
    struct Options {
        std::chrono::milliseconds busyTimeout{2000};
    };

    // Opens the database file, creating it (and its directory) readable by the owner only when it does
    // not exist. Throws ServiceDatabaseError when it cannot be opened.
    explicit ServiceDatabase(const std::filesystem::path& file) : ServiceDatabase(file, Options{}) {}
    ServiceDatabase(const std::filesystem::path& file, Options options);
    ~ServiceDatabase();
    ServiceDatabase(const ServiceDatabase&) = delete;
    ServiceDatabase& operator=(const ServiceDatabase&) = delete;

    // Runs SQL without results (schema statements). Throws ServiceDatabaseError.
    void Exec(std::string_view sql);

    // A prepared statement; bind with 1-based indexes, then Step() until it returns false.
    class Statement {
    public:
        Statement(ServiceDatabase& db, std::string_view sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, std::int64_t value);
        // True while a row is available; false when done. Throws ServiceDatabaseError.
        bool Step();
        std::int64_t Int(int column) const;
        std::string Text(int column) const;

    private:
        ServiceDatabase* _db;
        sqlite3_stmt* _stmt = nullptr;
    };

    const std::filesystem::path& File() const { return _file; }
    // Rows changed by the last finished insert, update or delete.
    int Changes() const;

private:
    [[noreturn]] void Fail(std::string_view what, int code) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
};

}  // namespace koikoi

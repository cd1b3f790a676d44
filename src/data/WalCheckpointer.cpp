/*
 * Copies the write-ahead log into the database on a separate thread. OnCommit runs on the
 * committing connection and only raises _requested; Run notes that count, works with the mutex
 * released, then publishes the count as _tried, which Wait watches. The mutex also guards
 * _stopping and the changes to _connection, so the destructor can interrupt a running checkpoint.
 */
#include "data/WalCheckpointer.h"

#include <sqlite3.h>

#include <string>

#include "core/Format.h"
#include "core/Log.h"

namespace koikoi {

WalCheckpointer::WalCheckpointer(sqlite3* db, std::filesystem::path file)
    : _db(db), _file(std::move(file)), _thread(&WalCheckpointer::Run, this) {
    // Installed once the thread runs, so that no commit can signal a checkpointer that failed to start.
    sqlite3_wal_hook(_db, &WalCheckpointer::OnCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
    // Removed first, so that no later commit calls into an object being destroyed.
    sqlite3_wal_hook(_db, nullptr, nullptr);
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Disconnect clears _connection under this same mutex before closing it, so a handle seen
        // here is still open.
        if (_connection) sqlite3_interrupt(_connection);
    }
    _changed.notify_all();
    _thread.join();
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kThresholdPages) {
        auto* checkpointer = static_cast<WalCheckpointer*>(self);
        {
            std::lock_guard lock(checkpointer->_mutex);
            ++checkpointer->_requested;
        }
        checkpointer->_changed.notify_all();
    }
    // Another result would make SQLite report an error for a commit that has already happened.
    return SQLITE_OK;
}

void WalCheckpointer::Wait() {
    std::unique_lock lock(_mutex);
    // Fixed on entry, so commits made during the wait do not prolong it.
    const std::uint64_t target = _requested;
    _changed.wait(lock, [&] { return _tried >= target || _stopping; });
}

void WalCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] { return _stopping || _tried < _requested; });
        if (_stopping) break;
        // Commits made while this checkpoint runs are covered by the next one.
        const std::uint64_t target = _requested;
        lock.unlock();
        if (Connect()) Checkpoint();
        lock.lock();
        // If commits raise _requested from 3 to 5 while target 3 is being worked on, _tried
        // becomes 3 and the loop runs once more for both.
        _tried = target;
        _changed.notify_all();
    }
    lock.unlock();
    Disconnect();
}

bool WalCheckpointer::Connect() {
    if (_connection) return true;
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        Log::Warning(
            Format("cannot open {0} for a background checkpoint ({1}); it is tried again after the "
                   "next save",
                   _file.string(), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // A connection finds the log at its first read; until then a checkpoint would do nothing.
    const int read = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (read != SQLITE_OK) {
        Log::Warning(
            Format("cannot read {0} for a background checkpoint ({1}); it is tried again after the "
                   "next save",
                   _file.string(), sqlite3_errmsg(db)));
        sqlite3_close_v2(db);
        return false;
    }
    std::lock_guard lock(_mutex);
    _connection = db;
    // A stop that came before _connection was set found nothing to interrupt, so the checkpoint is
    // skipped here.
    return !_stopping;
}

void WalCheckpointer::Checkpoint() {
    const int code =
        sqlite3_wal_checkpoint_v2(_connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK) return;
    // Extended result codes keep the primary code in their low byte.
    if ((code & 0xff) == SQLITE_INTERRUPT) return;  // the store is closing
    Log::Warning(
        Format("the background checkpoint of {0} failed ({1}); it is tried again after the next save",
               _file.string(), sqlite3_errmsg(_connection)));
    // The next attempt starts from a fresh connection.
    Disconnect();
}

void WalCheckpointer::Disconnect() {
    sqlite3* db = nullptr;
    {
        std::lock_guard lock(_mutex);
        db = _connection;
        _connection = nullptr;
    }
    sqlite3_close_v2(db);
}

}  // namespace koikoi

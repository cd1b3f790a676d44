/*
 * Wraps an SQLite connection and its prepared statements so that handles are released by
 * destructors and failed opens, statements and steps become ServiceDatabaseError. A Statement is
 * prepared on construction, bound, stepped, and read while a row is current. Errors from running
 * SQL go through Fail, which singles out lock conflicts. A Statement keeps a pointer to its
 * ServiceDatabase, so the database must outlive it.
 */
#include "services/ServiceDatabase.h"

#include <sqlite3.h>

#include "core/Log.h"
#include "core/OwnerOnlyFiles.h"

namespace koikoi {

ServiceDatabase::ServiceDatabase(const std::filesystem::path& file, Options options) : _file(file) {
    if (!file.parent_path().empty())
        if (auto error = CreateOwnerOnlyDirectories(file.parent_path())) throw ServiceDatabaseError(*error);
    // The file is created first, with owner-only access, and the open below omits
    // SQLITE_OPEN_CREATE so that SQLite does not create it with other permissions.
    if (auto error = CreateOwnerOnlyFile(file)) throw ServiceDatabaseError(*error);
    const int code = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed.
        const std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        sqlite3_close_v2(_db);
        _db = nullptr;
        throw ServiceDatabaseError("cannot open the database " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, static_cast<int>(options.busyTimeout.count()));
    try {
        Exec("PRAGMA journal_mode = WAL");
        // This setting belongs to the connection and is not stored in the file, so it is needed at
        // every open.
        Exec("PRAGMA synchronous = FULL");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close_v2(_db);
        _db = nullptr;
        throw;
    }
}

ServiceDatabase::~ServiceDatabase() {
    sqlite3_close_v2(_db);
}

void ServiceDatabase::Fail(std::string_view what, int code) const {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT, 517,
    // gives 517 & 0xff = 5, which is SQLITE_BUSY.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        const std::string message = "the database " + _file.string() +
                                    " is locked by another process (is a second instance of the game running "
                                    "on this data directory?); " +
                                    std::string(what) + " was not done";
        Log::Warning(message);
        throw ServiceDatabaseError(message);
    }
    throw ServiceDatabaseError(std::string(what) + ": " + sqlite3_errmsg(_db));
}

void ServiceDatabase::Exec(std::string_view sql) {
    // sqlite3_exec needs a null-terminated string, which a string_view does not guarantee.
    const std::string text(sql);
    const int code = sqlite3_exec(_db, text.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) Fail("running " + text, code);
}

int ServiceDatabase::Changes() const {
    return sqlite3_changes(_db);
}

ServiceDatabase::Statement::Statement(ServiceDatabase& db, std::string_view sql) : _db(&db) {
    const int code = sqlite3_prepare_v2(db._db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
        db.Fail("preparing " + std::string(sql), code);
    }
}

ServiceDatabase::Statement::~Statement() {
    sqlite3_finalize(_stmt);
}

ServiceDatabase::Statement& ServiceDatabase::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
    sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

ServiceDatabase::Statement& ServiceDatabase::Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(_stmt, index, value);
    return *this;
}

bool ServiceDatabase::Statement::Step() {
    const int code = sqlite3_step(_stmt);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // Ends the failed run before Fail throws; Fail does not return, so no return value is needed
    // after it.
    sqlite3_reset(_stmt);
    _db->Fail("a database statement", code);
}

// Columns count from 0, unlike the bind indexes, and a null column reads as 0.
std::int64_t ServiceDatabase::Statement::Int(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

std::string ServiceDatabase::Statement::Text(int column) const {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. A null column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
}

}  // namespace koikoi

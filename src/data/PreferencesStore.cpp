/*
 * Keeps string preferences in one SQLite table through four statements prepared when the store
 * opens. The first write opens a transaction that later writes join, and Save() commits it, unless
 * a Batch is active and holds the commit back until its own Commit(). Reads use the same
 * connection, so they already see pending writes. SQLite errors on these paths go through Fail(),
 * which turns the result code into a PreferencesError.
 */
#include "data/PreferencesStore.h"

#include <sqlite3.h>

#include "core/Log.h"
#include "core/OwnerOnlyFiles.h"
#include "data/StorageError.h"
#include "data/WalCheckpointer.h"

namespace koikoi {

namespace {

struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A prepared statement that resets itself after each use.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        // Owned before the code is checked, so the throw below leaks nothing. SQL that does not
        // compile gives a null statement, which sqlite3_finalize accepts.
        _stmt.reset(stmt);
        if (code != SQLITE_OK)
            throw PreferencesError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
    sqlite3_stmt* Bind(std::string_view a) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes first. SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive
        // this call.
        sqlite3_reset(_stmt.get());
        sqlite3_bind_text(_stmt.get(), 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
        return _stmt.get();
    }
    sqlite3_stmt* Bind(std::string_view a, std::string_view b) {
        sqlite3_stmt* stmt = Bind(a);
        sqlite3_bind_text(stmt, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return stmt;
    }
    // Ends the statement's read or write and lets go of the bound copies, which may be large.
    void Reset() {
        sqlite3_reset(_stmt.get());
        sqlite3_clear_bindings(_stmt.get());
    }

private:
    StatementPtr _stmt;
};

// 256 << 20 is 268,435,456 bytes. It is SQLite's own length limit for this connection as well as
// the check in SetString(), and it fits the int that Bind() casts sizes to.
constexpr int kMaxValue = 256 << 20;

}  // namespace

struct PreferencesStore::Statements {
    explicit Statements(sqlite3* db)
        : has(db, "SELECT 1 FROM preferences WHERE key = ?1"),
          get(db, "SELECT value FROM preferences WHERE key = ?1"),
          set(db,
              "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
          remove(db, "DELETE FROM preferences WHERE key = ?1") {}
    Statement has, get, set, remove;
};

// The statements are declared after the connection in the store, so they are finalized before this
// runs. It also runs for a handle whose opening failed.
void PreferencesStore::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PreferencesStore::PreferencesStore(std::filesystem::path directory, Options options)
    : _directory(std::move(directory)) {
    const auto file = File();
    int flags = SQLITE_OPEN_READONLY;
    if (!options.readOnly) {
        // Directory and file are created here, with owner-only access, before SQLite opens them.
        // The open flags leave out SQLITE_OPEN_CREATE, so SQLite never creates the database file
        // itself.
        if (auto error = CreateOwnerOnlyDirectories(_directory)) throw PreferencesError(*error);
        if (auto error = CreateOwnerOnlyFile(file)) throw PreferencesError(*error);
        flags = SQLITE_OPEN_READWRITE;
    }
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must still be closed. The
    // handle is null only when it could not be allocated, and then the message below comes from
    // the code alone.
    _db.reset(db);
    if (code != SQLITE_OK) {
        throw PreferencesError("cannot open the preferences store " + file.string() + ": " +
                               (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValue);

    auto exec = [&](const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(std::string("cannot prepare the preferences store (") + sql + ")", rc);
    };
    if (!options.readOnly) {
        // A commit writes the write-ahead log without syncing it; checkpoints (which sync) run on the
        // checkpointer's thread, never inside a commit.
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
        exec("PRAGMA wal_autocheckpoint = 0");
        exec(
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
            "WITHOUT ROWID");
    }
    // Preparing needs the preferences table, so this follows its creation. A read-only store
    // creates nothing and must already contain the table, or this throws.
    _statements = std::make_unique<Statements>(db);
    if (!options.readOnly) _checkpointer = std::make_unique<WalCheckpointer>(db, file);
}

PreferencesStore::~PreferencesStore() {
    if (_inTransaction) sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    // The checkpointer's connection goes first, so that closing the store's connection (the last one of
    // this process) checkpoints the whole log into the database and removes it.
    _checkpointer.reset();
}

void PreferencesStore::WaitForCheckpoint() {
    if (_checkpointer) _checkpointer->Wait();
}

void PreferencesStore::Fail(std::string_view what, int code) const {
    std::string message = std::string(what) + ": " + sqlite3_errmsg(_db.get());
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY. Without the mask such variants would miss the message about a locked
    // store.
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        message = "the preferences store " + File().string() +
                  " is locked by another process (is a second instance of the game running on this data "
                  "directory?); " +
                  std::string(what) + " was not done";
        Log::Warning(message);
    }
    throw PreferencesError(message);
}

bool PreferencesStore::HasKey(std::string_view key) {
    sqlite3_stmt* stmt = _statements->has.Bind(key);
    const int code = sqlite3_step(stmt);
    // Reset before any return or throw, since a statement left on a row would keep its read open.
    // The result code is already saved.
    _statements->has.Reset();
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    Fail("reading a preference", code);
}

std::optional<std::string> PreferencesStore::GetString(std::string_view key) {
    sqlite3_stmt* stmt = _statements->get.Bind(key);
    const int code = sqlite3_step(stmt);
    std::optional<std::string> value;
    if (code == SQLITE_ROW) {
        // The text is fetched before its size, the order SQLite documents, and copied out before
        // Reset() makes the pointer invalid. Taking the size from SQLite keeps text with embedded
        // zero bytes whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int size = sqlite3_column_bytes(stmt, 0);
        value.emplace(text ? text : "", static_cast<size_t>(size));
    }
    _statements->get.Reset();
    // SQLITE_DONE means the key is absent and gives nullopt, which differs from a stored empty
    // string.
    if (code != SQLITE_ROW && code != SQLITE_DONE) Fail("reading a preference", code);
    return value;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    // Checked before Begin(), so a value that is too large neither opens a transaction nor touches
    // pending writes.
    if (value.size() > static_cast<size_t>(kMaxValue))
        throw PreferencesError("preference value is too large");
    Begin();
    sqlite3_stmt* stmt = _statements->set.Bind(key, value);
    const int code = sqlite3_step(stmt);
    _statements->set.Reset();
    if (code != SQLITE_DONE) Fail("writing a preference", code);
}

// Deleting an absent key also ends in SQLITE_DONE, so it counts as success. Like SetString(), it
// stays pending until Save().
void PreferencesStore::DeleteKey(std::string_view key) {
    Begin();
    sqlite3_stmt* stmt = _statements->remove.Bind(key);
    const int code = sqlite3_step(stmt);
    _statements->remove.Reset();
    if (code != SQLITE_DONE) Fail("deleting a preference", code);
}

void PreferencesStore::Save() {
    // Inside a batch this does nothing; the writes stay in the open transaction.
    if (!_inBatch) Commit();
}

void PreferencesStore::Begin() {
    if (_inTransaction) return;
    // IMMEDIATE takes the write lock now, so a busy store fails here rather than at the commit.
    const int code = sqlite3_exec(_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) Fail("starting a write", code);
    _inTransaction = true;
}

void PreferencesStore::Commit() {
    if (!_inTransaction) return;
    const int code = sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        // Drops the pending writes and clears _inTransaction, so the next write begins a new
        // transaction.
        Rollback();
        Fail("committing the preferences", code);
    }
    _inTransaction = false;
}

void PreferencesStore::Rollback() {
    if (!_inTransaction) return;
    sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    _inTransaction = false;
}

// Opens no transaction itself; the first write does. Writes already pending when the batch starts
// share its transaction and are committed or dropped with it.
PreferencesStore::Batch::Batch(PreferencesStore& store) : _store(&store) {
    if (store._inBatch) throw PreferencesError("preference batches do not nest");
    store._inBatch = true;
}

PreferencesStore::Batch::~Batch() {
    // Null after Commit(), so only a batch that was not committed rolls back.
    if (!_store) return;
    _store->_inBatch = false;
    _store->Rollback();
}

void PreferencesStore::Batch::Commit() {
    PreferencesStore* store = _store;
    // Cleared before the commit, so the destructor does nothing even if the commit throws; the
    // store's Commit() has then rolled back already. Call this once per batch.
    _store = nullptr;
    store->_inBatch = false;
    store->Commit();
}

}  // namespace koikoi

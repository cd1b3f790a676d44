/*
 * Stores string values under string keys in one SQLite table, with writes held in a transaction
 * until they are committed. The first SetString or DeleteKey opens the transaction and takes the
 * write lock, and Save commits it; while a Batch is open, Save does nothing and Batch::Commit does
 * the work. Reads use the same connection, so they see pending writes. Fail turns an SQLite result
 * code into a PreferencesError whose cause comes from Classify.
 */
#include "data/PreferencesStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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
        _stmt.reset(stmt);
        if (code != SQLITE_OK)
            throw PreferencesError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
    // The reset comes first because SQLite refuses to bind to a statement that is still in
    // mid-step. SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the
    // call.
    sqlite3_stmt* Bind(std::string_view a) {
        sqlite3_reset(_stmt.get());
        sqlite3_bind_text(_stmt.get(), 1, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
        return _stmt.get();
    }
    sqlite3_stmt* Bind(std::string_view a, std::string_view b) {
        sqlite3_stmt* stmt = Bind(a);
        sqlite3_bind_text(stmt, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return stmt;
    }
    // Resetting ends the statement's hold on the database, as a SELECT left on a row would keep
    // its read open. Clearing the bindings lets go of the copied key and value.
    void Reset() {
        sqlite3_reset(_stmt.get());
        sqlite3_clear_bindings(_stmt.get());
    }

private:
    StatementPtr _stmt;
};

// 256 MiB (268435456 bytes), which still fits the int lengths that SQLite's bind calls take.
constexpr int kMaxValue = 256 << 20;

// The database and its journal files must be regular files (or absent): SQLite would wait for ever on
// the first read of a FIFO.
void RequireRegularFiles(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path path = file;
        path += suffix;
        // status follows symbolic links, so a link to a regular file passes. A path that cannot be
        // examined passes too, and the open that follows reports the error.
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (ec || status.type() == std::filesystem::file_type::not_found ||
            status.type() == std::filesystem::file_type::regular)
            continue;
        throw PreferencesError(path.string() + " is not a regular file", StoreFailure::Damaged);
    }
}

// Why opening or writing the store failed, from SQLite's code and what the file system says.
StoreFailure Classify(int code, const std::filesystem::path& directory, const std::filesystem::path& file) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY. Codes not listed here are explained by ownership and permissions
    // below.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFailure::Locked;
        case SQLITE_FULL:
            return StoreFailure::DiskFull;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return StoreFailure::Damaged;
        default:
            break;
    }
    struct stat info {};
    // Ownership is tested before write access, so another user's file is reported as OtherOwner
    // even when it is also unwritable.
    if (::stat(file.c_str(), &info) == 0 && info.st_uid != ::geteuid()) return StoreFailure::OtherOwner;
    const bool fileExists = ::access(file.c_str(), F_OK) == 0;
    // The directory counts as well as the file, because SQLite creates the -wal and -shm files
    // beside the database.
    if ((code & 0xff) == SQLITE_READONLY || ::access(directory.c_str(), W_OK) != 0 ||
        (fileExists && ::access(file.c_str(), W_OK) != 0))
        return StoreFailure::ReadOnly;
    return StoreFailure::Other;
}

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

// _db is declared before the statements and the checkpointer, so it is destroyed after them and no
// statement is left on the connection when it closes.
void PreferencesStore::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PreferencesStore::PreferencesStore(std::filesystem::path directory, Options options)
    : _directory(std::move(directory)) {
    const auto file = File();
    RequireRegularFiles(file);
    int flags = SQLITE_OPEN_READONLY;
    if (!options.readOnly) {
        if (auto error = CreateOwnerOnlyDirectories(_directory))
            throw PreferencesError(*error, Classify(SQLITE_CANTOPEN, _directory.parent_path(), _directory));
        // The file is created here with its permissions already narrowed, so SQLite is opened
        // without SQLITE_OPEN_CREATE and never makes the file itself.
        if (auto error = CreateOwnerOnlyFile(file))
            throw PreferencesError(*error, Classify(SQLITE_CANTOPEN, _directory, file));
        flags = SQLITE_OPEN_READWRITE;
    }
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // SQLite usually returns a handle even when opening fails. Owning it before the check closes
    // it on the throw and lets its message be read; without a handle only the code's general text
    // is available.
    _db.reset(db);
    if (code != SQLITE_OK) {
        throw PreferencesError("cannot open the preferences store " + file.string() + ": " +
                                   (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                               Classify(code, _directory, file));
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
        CheckIntegrity();
        // A file the process may read but not write opens for reading: the records still load, and
        // every write fails (the player is told).
        _writable = sqlite3_db_readonly(db, "main") == 0;
        // With SQLITE_READONLY, Classify can answer only OtherOwner or ReadOnly.
        if (!_writable) _readOnlyCause = Classify(SQLITE_READONLY, _directory, file);
    }
    // The statements are compiled against the schema, so this must follow CREATE TABLE. A store
    // opened for reading only creates nothing, and one without the table throws here.
    _statements = std::make_unique<Statements>(db);
    if (_writable) _checkpointer = std::make_unique<WalCheckpointer>(db, file);
}

// quick_check(1) stops at the first problem and yields a single row, "ok" for a sound database. It
// walks the whole file, so opening takes longer as the store grows.
void PreferencesStore::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(_db.get(), "PRAGMA quick_check(1)", -1, &raw, nullptr);
    StatementPtr stmt(raw);
    if (code != SQLITE_OK) Fail("checking the preferences store", code);
    code = sqlite3_step(stmt.get());
    if (code != SQLITE_ROW) Fail("checking the preferences store", code);
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    // Copied because the text belongs to the statement.
    const std::string verdict = result ? result : "";
    if (verdict != "ok")
        throw PreferencesError(
            "the preferences store " + File().string() + " fails its integrity check: " + verdict,
            StoreFailure::Damaged);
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

// Reads the connection's current message, so a caller that must make another SQLite call first, as
// Commit does with its rollback, saves the text and uses the other overload.
void PreferencesStore::Fail(std::string_view what, int code) const {
    Fail(what, code, sqlite3_errmsg(_db.get()));
}

void PreferencesStore::Fail(std::string_view what, int code, const std::string& reason) const {
    const StoreFailure cause = Classify(code, _directory, File());
    std::string message = std::string(what) + ": " + reason;
    // A lock failure is also logged, and its message names the likely cause in place of SQLite's
    // reason.
    if (cause == StoreFailure::Locked) {
        message = "the preferences store " + File().string() +
                  " is locked by another process (is a second instance of the game running on this data "
                  "directory?); " +
                  std::string(what) + " was not done";
        Log::Warning(message);
    }
    throw PreferencesError(message, cause);
}

bool PreferencesStore::HasKey(std::string_view key) {
    sqlite3_stmt* stmt = _statements->has.Bind(key);
    const int code = sqlite3_step(stmt);
    // The statement is reset before Fail can throw, so an error does not leave it active.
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
        // The text is fetched before its size, because column_bytes then gives the length of that
        // same UTF-8 text. Both are copied into value before Reset invalidates the pointer. An
        // absent key gives nullopt, a stored empty text an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int size = sqlite3_column_bytes(stmt, 0);
        value.emplace(text ? text : "", static_cast<size_t>(size));
    }
    _statements->get.Reset();
    if (code != SQLITE_ROW && code != SQLITE_DONE) Fail("reading a preference", code);
    return value;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    // Checked before Begin, so a refused value opens no transaction and takes no lock.
    if (value.size() > static_cast<size_t>(kMaxValue))
        throw PreferencesError("preference value is too large");
    Begin();
    sqlite3_stmt* stmt = _statements->set.Bind(key, value);
    const int code = sqlite3_step(stmt);
    _statements->set.Reset();
    if (code != SQLITE_DONE) Fail("writing a preference", code);
}

// Deleting an absent key is not an error, but it still opens a transaction and takes the write
// lock.
void PreferencesStore::DeleteKey(std::string_view key) {
    Begin();
    sqlite3_stmt* stmt = _statements->remove.Bind(key);
    const int code = sqlite3_step(stmt);
    _statements->remove.Reset();
    if (code != SQLITE_DONE) Fail("deleting a preference", code);
}

void PreferencesStore::Save() {
    if (!_inBatch) Commit();
}

// Later writes join the open transaction. Its lock is held until Commit or Rollback, and other
// processes cannot write to the store meanwhile.
void PreferencesStore::Begin() {
    if (_inTransaction) return;
    // IMMEDIATE takes the write lock now, so a busy store fails here rather than at the commit.
    const int code = sqlite3_exec(_db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) Fail("starting a write", code);
    _inTransaction = true;
}

// A failed commit drops the pending writes: a later Save does not retry them, so the caller must
// set the values again.
void PreferencesStore::Commit() {
    if (!_inTransaction) return;
    const int code = sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        // SQLite may have rolled back already (a full disk does); its message is read before the
        // rollback replaces it.
        const std::string reason = sqlite3_errmsg(_db.get());
        Rollback();
        Fail("committing the preferences", code, reason);
    }
    _inTransaction = false;
}

void PreferencesStore::Rollback() {
    if (!_inTransaction) return;
    // Autocommit is on when SQLite has already ended the transaction itself, and a ROLLBACK would
    // then be an error.
    if (!sqlite3_get_autocommit(_db.get())) sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    _inTransaction = false;
}

std::vector<std::string> PreferencesStore::KeysWithPrefix(std::string_view prefix) {
    sqlite3_stmt* raw = nullptr;
    // Comparing with substr keeps the match exact, where LIKE would treat % and _ in the prefix as
    // wildcards and ignore ASCII case. For the prefix "temp", the first 4 characters of "temp1"
    // are "temp", so the key is listed.
    const char* sql = "SELECT key FROM preferences WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key";
    int code = sqlite3_prepare_v2(_db.get(), sql, -1, &raw, nullptr);
    StatementPtr stmt(raw);
    if (code != SQLITE_OK) Fail("listing preferences", code);
    sqlite3_bind_text(stmt.get(), 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
    std::vector<std::string> keys;
    while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    if (code != SQLITE_DONE) Fail("listing preferences", code);
    return keys;
}

// Opens no transaction itself. Writes already pending when the batch starts become part of it and
// are dropped with it, so call Save first to keep them apart. The store must outlive the batch.
PreferencesStore::Batch::Batch(PreferencesStore& store) : _store(&store) {
    if (store._inBatch) throw PreferencesError("preference batches do not nest");
    store._inBatch = true;
}

PreferencesStore::Batch::~Batch() {
    // _store is null once Commit has been called, and nothing is left to undo.
    if (!_store) return;
    _store->_inBatch = false;
    _store->Rollback();
}

// Call at most once, since the batch lets go of the store here. It does so before committing, so
// if the commit throws, the store's own Commit has rolled back and the destructor does nothing
// more.
void PreferencesStore::Batch::Commit() {
    PreferencesStore* store = _store;
    _store = nullptr;
    store->_inBatch = false;
    store->Commit();
}

}  // namespace koikoi

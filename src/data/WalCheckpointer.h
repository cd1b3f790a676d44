// Checkpoints a write-ahead-logged SQLite database on a background thread, so that the connection that
// commits (the game's, on its main thread) never copies the log into the database nor waits for the
// syncs that copy needs. The committing connection's automatic checkpoints must be off; after each of
// its commits SQLite reports the size of the log, and once that has reached the threshold the thread
// runs a passive checkpoint through a connection of its own to the same file. Passive checkpoints never
// wait for a lock and never block a writer; a checkpoint that fails (or cannot open its connection) is
// logged and tried again after the next commit.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace koikoi {

class WalCheckpointer {
public:
    // Log size (in pages) from which a commit starts a checkpoint.
    static constexpr int kThresholdPages = 256;

    // Watches the commits of `db`, a connection to `file`, and starts the thread. The thread opens its
    // own connection at its first checkpoint.
    WalCheckpointer(sqlite3* db, std::filesystem::path file);
    // Stops watching, interrupts a checkpoint in progress (the database stays consistent; the log is
    // checkpointed again later) and joins the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Blocks until every checkpoint asked for so far has been tried.
    void Wait();

private:
    static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
    void Run();
    // Opens the thread's connection when it is not open yet; false (logged) when it cannot.
    bool Connect();
    void Checkpoint();
    void Disconnect();

    sqlite3* _db;
    std::filesystem::path _file;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::uint64_t _requested = 0;  // checkpoints asked for by commits
    std::uint64_t _tried = 0;      // of those, the ones the thread has run
    bool _stopping = false;
    sqlite3* _connection = nullptr;  // the thread's; published under the mutex for interruption

    std::thread _thread;  // last: starts once everything above is set up
};

}  // namespace koikoi

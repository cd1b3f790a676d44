/*
 * Records review requests as rows in SQLite and uses the row id as the flow number that ties a
 * launch to its request. RequestReviewFlow inserts the row and answers with its id;
 * LaunchReviewFlow later stamps the launch time on that row. Both catch ServiceDatabaseError and
 * run their callback before they return, whereas Requests lets the error through to its caller.
 * They share one connection, which Database opens on first use.
 */
#include "services/LocalReviewService.h"

#include <chrono>
#include <string>

#include "core/Log.h"

namespace koikoi {

LocalReviewService::LocalReviewService(std::filesystem::path databaseFile, Clock clock,
                                       ServiceDatabase::Options options)
    : _databaseFile(std::move(databaseFile)), _clock(std::move(clock)), _options(options) {}

std::int64_t LocalReviewService::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ServiceDatabase* LocalReviewService::Database() {
    if (!_db) {
        auto db = std::make_unique<ServiceDatabase>(_databaseFile, _options);
        db->Exec(
            "CREATE TABLE IF NOT EXISTS review_requests ("
            "id INTEGER PRIMARY KEY, requested INTEGER NOT NULL, launched INTEGER NOT NULL DEFAULT 0)");
        // The connection is kept only once the table exists. If opening or creating throws, _db
        // stays null and the next call tries again from the start.
        _db = std::move(db);
    }
    return _db.get();
}

void LocalReviewService::RequestReviewFlow(RequestCallback done) {
    FlowRequest answer;
    try {
        ServiceDatabase& db = *Database();
        ServiceDatabase::Statement insert(db,
                                          "INSERT INTO review_requests (requested) VALUES (?1) RETURNING id");
        insert.Bind(1, _clock());
        if (insert.Step()) answer.flow = static_cast<int>(insert.Int(0));
        // Stepping to the end completes the insert and its implicit commit while an error can
        // still be thrown; the statement's destructor would discard it.
        while (insert.Step()) {
        }
        Log::Info("Store review requested");
    } catch (const ServiceDatabaseError& e) {
        // The error can come after the id was read, when the commit fails, so the id is withdrawn
        // along with reporting the error.
        answer.flow.reset();
        answer.error = e.what();
        Log::Warning("the store review request was not recorded: " + answer.error);
    }
    if (done) done(answer);
}

// A flow number without a row updates nothing and is no error. Launching the same flow twice
// overwrites the first launch time.
void LocalReviewService::LaunchReviewFlow(int flow, LaunchCallback finished) {
    try {
        ServiceDatabase::Statement update(*Database(),
                                          "UPDATE review_requests SET launched = ?1 WHERE id = ?2");
        update.Bind(1, _clock()).Bind(2, std::int64_t{flow});
        update.Step();
        Log::Info("Store review prompt shown (the desktop build has no store to rate the game in)");
    } catch (const ServiceDatabaseError& e) {
        Log::Warning(std::string("the store review launch was not recorded: ") + e.what());
    }
    // Runs after a failed update too, because StoreReviewManager counts its routine as ended only
    // here.
    if (finished) finished();
}

std::vector<LocalReviewService::Request> LocalReviewService::Requests() {
    std::vector<Request> requests;
    ServiceDatabase::Statement query(*Database(),
                                     "SELECT requested, launched FROM review_requests ORDER BY id");
    while (query.Step()) requests.push_back({query.Int(0), query.Int(1)});
    return requests;
}

}  // namespace koikoi

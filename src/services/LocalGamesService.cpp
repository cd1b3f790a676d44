/*
 * Implements the games service on top of LocalLeaderboards, turning database exceptions into log
 * lines and failed callbacks. Activate has to come before Authenticate and the reports, since they
 * succeed only with the leaderboards open. Callbacks run before the method that takes them
 * returns.
 */
#include "services/LocalGamesService.h"

#include <chrono>

#include "core/Log.h"

namespace koikoi {

LocalGamesService::LocalGamesService(std::filesystem::path databaseFile, Clock clock,
                                     ServiceDatabase::Options options)
    : _databaseFile(std::move(databaseFile)), _clock(std::move(clock)), _options(options) {}

std::int64_t LocalGamesService::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void LocalGamesService::Activate() {
    // Once open, the leaderboards are kept; after a failed attempt the pointer is still null, so
    // another call tries again.
    if (_leaderboards) return;
    try {
        _leaderboards = std::make_unique<LocalLeaderboards>(_databaseFile, _options);
    } catch (const ServiceDatabaseError& e) {
        Log::Warning(std::string("the local leaderboards are not available: ") + e.what());
    }
}

void LocalGamesService::Authenticate(AuthCallback done) {
    // Signed in means that the leaderboards were open at this moment; a later Activate does not
    // change the answer until Authenticate runs again.
    _authenticated = _leaderboards != nullptr;
    if (done)
        done(_authenticated, _authenticated ? "local player" : "the local leaderboards are not available");
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, std::int64_t score, ReportCallback done) {
    ReportSubmission(leaderboardId, score, {}, std::move(done));
}

void LocalGamesService::ReportSubmission(std::string_view leaderboardId, std::int64_t score,
                                         std::string_view submission, ReportCallback done) {
    bool success = false;
    if (_leaderboards) {
        try {
            _leaderboards->Submit(leaderboardId, score, _clock(), submission);
            // Submit's result is ignored on purpose of the count: a submission already stored also
            // reports success, because its score is on the board.
            success = true;
        } catch (const ServiceDatabaseError& e) {
            Log::Warning(std::string("a leaderboard score was not stored: ") + e.what());
        }
    }
    // Called outside the try block, so an exception thrown by the callback is not taken for a
    // storage failure.
    if (done) done(success);
}

void LocalGamesService::ShowLeaderboardUI() {
    if (_viewHandler) {
        _viewHandler();
    } else {
        Log::Info("the leaderboard view is not available");
    }
}

}  // namespace koikoi

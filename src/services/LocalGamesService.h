// The games service of the desktop: a local player who is signed in once the local leaderboards are
// open, every reported score stored in them, and a view that the game draws itself (the screen side
// installs it with SetViewHandler and reads the scores through Leaderboards()). Nothing leaves the
// machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "services/IGamesService.h"
#include "services/LocalLeaderboards.h"

namespace koikoi {

class LocalGamesService : public IGamesService {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    using Clock = std::function<std::int64_t()>;

    // `databaseFile` is the game's SQLite database (the preferences store's file).
    explicit LocalGamesService(std::filesystem::path databaseFile, Clock clock = SystemClock,
                               ServiceDatabase::Options options = {});

    // Opens the leaderboards; when they cannot be opened the failure is logged and the service stays
    // without them (sign-in and reports then fail).
    void Activate() override;
    void Authenticate(AuthCallback done) override;
    bool IsAuthenticated() const override { return _authenticated; }
    void ReportScore(std::string_view leaderboardId, std::int64_t score, ReportCallback done) override;
    void ReportSubmission(std::string_view leaderboardId, std::int64_t score, std::string_view submission,
                          ReportCallback done) override;
    void ShowLeaderboardUI() override;

    void SetViewHandler(std::function<void()> handler) { _viewHandler = std::move(handler); }
    // The open leaderboards, or nullptr before Activate or after it failed.
    LocalLeaderboards* Leaderboards() { return _leaderboards.get(); }

    static std::int64_t SystemClock();

private:
    std::filesystem::path _databaseFile;
    Clock _clock;
    ServiceDatabase::Options _options;
    std::unique_ptr<LocalLeaderboards> _leaderboards;
    std::function<void()> _viewHandler;
    bool _authenticated = false;
};

}  // namespace koikoi

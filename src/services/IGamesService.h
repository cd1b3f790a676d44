// The platform's games service as the game uses it: sign-in, score reports to leaderboards and the
// leaderboard view. Answers arrive through the callbacks on the main thread, possibly later.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace koikoi {

class IGamesService {
public:
    using AuthCallback = std::function<void(bool success, const std::string& message)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~IGamesService() = default;

    // Initialises the service with its default client configuration and makes it the active platform.
    virtual void Activate() = 0;
    virtual void Authenticate(AuthCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(std::string_view leaderboardId, std::int64_t score, ReportCallback done) = 0;
    // A score that stands for one event, named by `submission` (one game's end, one round's win): a
    // back end that keeps every report keeps this one once however often it comes, so that a game
    // that resumes before its records were saved cannot enter it twice. A service that keeps each
    // player's best score needs nothing more than the plain report.
    virtual void ReportSubmission(std::string_view leaderboardId, std::int64_t score,
                                  std::string_view /*submission*/, ReportCallback done) {
        ReportScore(leaderboardId, score, std::move(done));
    }
    // Opens the view of all leaderboards.
    virtual void ShowLeaderboardUI() = 0;
};

}  // namespace koikoi

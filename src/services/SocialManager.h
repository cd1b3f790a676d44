// The games service as the game uses it: one sign-in per run, score reports to the four leaderboards
// (sent whether or not the player is signed in, fire and forget) and the leaderboard view. Every outcome
// is only logged.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "services/IGamesService.h"

namespace koikoi {

class SocialManager : public Singleton<SocialManager> {
public:
    enum class LeaderBoardKind : int { HighScore = 0, MaxRounds = 1, Achievements = 2, Wins = 3, Classic = 4 };
    static constexpr int LeaderBoardKindCount = 5;

    SocialManager();

    // The service back end; installed before Start. Without one, sign-in and reports fail.
    void SetService(std::unique_ptr<IGamesService> service) { _service = std::move(service); }
    IGamesService* Service() { return _service.get(); }

    // When the manager starts: initialise the service and make it the active platform.
    void Start();

    // Without `force` only the first call of the run proceeds. A call that proceeds stops when a sign-in
    // is under way or the player is signed in; otherwise it starts the authentication, whose answer is
    // logged ("!!!success:" or "!!!error").
    void SignIn(bool force);
    bool IsAuthenticated() const { return _service && _service->IsAuthenticated(); }
    void ShowLeaderBoard();
    // Kinds outside 0 to 3 and kinds without a leaderboard id are ignored; the outcome is logged as
    // "report success" or "report fail". A score that stands for one event names it in `submission`
    // (IGamesService::ReportSubmission): sent again after a restart, it is not entered twice.
    void SendScore(int kind, std::int64_t score, std::string_view submission = {});
    void SendScore(LeaderBoardKind kind, std::int64_t score, std::string_view submission = {}) {
        SendScore(static_cast<int>(kind), score, submission);
    }

    // The leaderboard id of a kind ("" for none); the build settings give them.
    std::string_view LeaderboardId(int kind) const;
    void SetLeaderboardIds(const std::array<std::string, LeaderBoardKindCount>& ids) { _ids = ids; }

    bool IsWaitingForAuth() const { return _waitingForAuth; }

private:
    bool _waitingForAuth = false;
    bool _first = true;
    std::array<std::string, LeaderBoardKindCount> _ids;
    std::unique_ptr<IGamesService> _service;
};

}  // namespace koikoi

/*
 * Passes sign-in, the leaderboard view and scores on to the games service, doing without it when
 * none is set. Start activates the service and should precede SignIn and SendScore.
 */
#include "services/SocialManager.h"

#include "core/Log.h"
#include "services/LeaderboardConfig.h"

namespace koikoi {

SocialManager::SocialManager() {
    for (int i = 0; i < LeaderBoardKindCount; ++i) _ids[i] = std::string(config::kLeaderboardIds[i]);
}

void SocialManager::Start() {
    if (_service) _service->Activate();
}

// An unforced call goes on only while _first is set, and the first call to get past that check
// clears it, even if no service is there.
void SocialManager::SignIn(bool force) {
    if (!force && !_first) return;
    _first = false;
    if (_waitingForAuth || IsAuthenticated()) return;
    if (!_service) {
        Log::Info("!!!error");
        return;
    }
    // Set before the call because a service may answer at once; set afterwards, it would stay true
    // and block later sign-ins.
    _waitingForAuth = true;
    _service->Authenticate([this](bool success, const std::string&) {
        _waitingForAuth = false;
        Log::Info(success ? "!!!success:" : "!!!error");
    });
}

void SocialManager::ShowLeaderBoard() {
    if (_service) _service->ShowLeaderboardUI();
}

std::string_view SocialManager::LeaderboardId(int kind) const {
    if (kind < 0 || kind >= LeaderBoardKindCount) return {};
    return _ids[kind];
}

void SocialManager::SendScore(int kind, std::int64_t score, std::string_view submission) {
    const std::string_view id = LeaderboardId(kind);
    // An out-of-range kind or an empty id ends here, with nothing sent or logged.
    if (id.empty()) return;
    if (!_service) {
        Log::Info("report fail");
        return;
    }
    auto logged = [](bool success) { Log::Info(success ? "report success" : "report fail"); };
    if (submission.empty())
        _service->ReportScore(id, score, logged);
    else
        _service->ReportSubmission(id, score, submission, logged);
}

}  // namespace koikoi

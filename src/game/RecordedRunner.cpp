/*
 * Drives the engine frame by frame and imitates a program that is ended and started again. The
 * engine's actions arrive in Receive, which has them saved or checked; CountSave counts the saves
 * and sets _killed when a restart is due. Frame acts on that flag once the update has returned: it
 * boots the managers again and lets the derived class load the game into a new engine. Actions
 * replayed by a load are marked as prelude and are not counted as saves.
 */
#include "game/RecordedRunner.h"

#include <stdexcept>

#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "meta/AchievementManager.h"
#include "rules/GameRandom.h"
#include "services/LocalGamesService.h"
#include "services/SocialManager.h"

namespace koikoi {

// The order matters: the old save manager goes before storage is initialized, and the games
// service is made only once storage is open, since it works on the storage's preferences file. The
// result tells only whether the save data loaded; the rest of the boot is done either way.
bool BootStoredProgram(const std::filesystem::path& dataDirectory) {
    SaveDataManager::ResetInstance();
    const bool loaded = SaveDataUtility::Initialize(dataDirectory);
    AchievementManager::ResetInstance();
    SocialManager::ResetInstance();
    if (SaveStorage::IsOpen()) {
        SocialManager& social = SocialManager::Instance();
        social.SetService(std::make_unique<LocalGamesService>(SaveStorage::Prefs().File()));
        social.Start();
    }
    GameRandom::ResetInstance();
    return loaded;
}

LocalLeaderboards* StoredProgramLeaderboards() {
    // Gives null when there is no service or it is one of another kind.
    auto* local = dynamic_cast<LocalGamesService*>(SocialManager::Instance().Service());
    return local ? local->Leaderboards() : nullptr;
}

RecordedRunner::RecordedRunner(const RecordedRunSettings& settings) : _run(settings) {
    // This runs inside the auto-player's Act and may set _killed there, which is why Frame looks
    // at the flag again afterwards.
    _autoPlayer.onSelectTefuda = [this](int slot) {
        StoreInputTefuda(slot);
        CountSave();
    };
}

RecordedRunner::~RecordedRunner() = default;

void RecordedRunner::DropGame() {
    _main.reset();
    ResetRecords();
}

void RecordedRunner::EndProgram() {
    DropGame();
    SocialManager::ResetInstance();
    SaveStorage::Close();
}

bool RecordedRunner::Boot() {
    DropGame();
    // The boot discards the manager together with its count, so the count is added up first: 2
    // failures before a restart and 1 after it report as 3.
    _failedSavesBefore += SaveDataManager::Instance().FailedSaves();
    return BootStoredProgram(_run.dataDirectory);
}

long long RecordedRunner::FailedSaves() const {
    return _failedSavesBefore + SaveDataManager::Instance().FailedSaves();
}

KoikoiMain& RecordedRunner::NewMain(int startTime) {
    _startTime = startTime;
    _gameOver = false;
    // Clearing the flag with each new engine is what lets Receive accept actions again and Frame
    // leave its loop.
    _killed = false;
    _main = std::make_unique<KoikoiMain>();
    _main->TsukiHana = _run.tsukiHana;
    _main->KuttukiTeshi = _run.kuttukiTeshi;
    _main->AnimationSpeed = _run.animationSpeed;
    _main->SetActionCallback([this](const GameAction& action) { Receive(action); });
    return *_main;
}

bool RecordedRunner::Load(bool storedEnabled, bool storedAgari, const std::function<bool()>& load) {
    // Opened before the load, because actions sent during it pass through Receive, which asks the
    // prelude about each one.
    _prelude.BeginLoad(storedEnabled, storedAgari);
    const bool resumed = load();
    _prelude.EndLoad(resumed);
    if (resumed && onResumed) onResumed(*_main);
    return resumed;
}

void RecordedRunner::Restart() {
    ++_restarts;
    if (!Boot()) throw std::runtime_error("the save data written by this run cannot be loaded again");
    StartAgain();
}

void RecordedRunner::Frame() {
    _main->DoUpdate(_run.frameTime);
    // A save in the update, or the hand card the auto-player picks, may end this run of the program;
    // the restarted game then gets the frame's input.
    for (;;) {
        // Restart replaces _main, so Act below is given the new engine.
        if (_killed) Restart();
        _autoPlayer.Act(*_main);
        if (!_killed) break;
    }
}

void RecordedRunner::CountSave() {
    if (_prelude.Active() || _run.resumeEvery <= 0) return;
    if (!HasStoredGame()) return;  // nothing to resume
    ++_saves;
    // With resumeEvery 3 the saves 3, 6 and 9 end the program; the count runs on across restarts.
    // Only a flag is set, because this can run inside a callback of the engine, which must not be
    // destroyed during its own update.
    if (_saves % _run.resumeEvery == 0) _killed = true;
}

void RecordedRunner::Receive(const GameAction& action) {
    // The engine still finishes its update after the flag is set, and what it sends then must not
    // change the stored game.
    if (_killed) return;  // the program has ended
    const bool prelude = _prelude.Take(action);
    if (onAction) onAction(action, prelude);
    switch (action.Kind) {
        case GameActionKind::SaveData:
            // Saved before counting, so that HasStoredGame judges the state just written.
            SaveRecords();
            CountSave();
            break;
        case GameActionKind::Records:
            CheckRecords(action);
            // A replayed result is where the game stood when it was saved, not a new save.
            if (!prelude && ResumePrelude::IsResultRecords(action)) CountSave();
            break;
        case GameActionKind::ShowGameOver:
            _gameOver = true;
            break;
        default:
            break;
    }
}

}  // namespace koikoi

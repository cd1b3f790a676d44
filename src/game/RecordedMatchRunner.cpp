#include "game/RecordedMatchRunner.h"

#include <stdexcept>

#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "meta/AchievementManager.h"
#include "rules/GameRandom.h"
#include "services/LocalGamesService.h"
#include "services/SocialManager.h"

namespace koikoi {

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
    auto* local = dynamic_cast<LocalGamesService*>(SocialManager::Instance().Service());
    return local ? local->Leaderboards() : nullptr;
}

RecordedMatchRunner::RecordedMatchRunner(Settings settings) : _settings(std::move(settings)) {
    _autoPlayer.onSelectTefuda = [this](int slot) {
        SaveDataManager::Instance().GameData().SetInputTefuda(slot);
        CountSave();
    };
}

RecordedMatchRunner::~RecordedMatchRunner() {
    _main.reset();
    _records.reset();
    SocialManager::ResetInstance();
    SaveStorage::Close();
}

bool RecordedMatchRunner::Boot() {
    _main.reset();
    _records.reset();
    _failedSavesBefore += SaveDataManager::Instance().FailedSaves();
    return BootStoredProgram(_settings.dataDirectory);
}

long long RecordedMatchRunner::FailedSaves() const {
    return _failedSavesBefore + SaveDataManager::Instance().FailedSaves();
}

LocalLeaderboards* RecordedMatchRunner::Leaderboards() {
    return StoredProgramLeaderboards();
}

void RecordedMatchRunner::CreateGame(int startTime) {
    _startTime = startTime;
    _gameOver = false;
    _killed = false;
    _main = std::make_unique<KoikoiMain>();
    _main->SetRecords(&_matchRecords);
    _main->TsukiHana = _settings.tsukiHana;
    _main->KuttukiTeshi = _settings.kuttukiTeshi;
    _main->AnimationSpeed = _settings.animationSpeed;
    _main->SetActionCallback([this](GameAction action) { Receive(action); });
    _records = std::make_unique<GameRecords>([this] { return _startTime; });
    _records->SetKoikoiMain(_main.get());
    _records->SetNewGameOpponent(_settings.opponent);
    _records->onOpponent = [this](OpponentKind kind) { _opponent.Use(kind, *_main, true, _settings.budget); };
}

bool RecordedMatchRunner::StartGame(int startTime) {
    CreateGame(startTime);
    const GameSaveData& stored = SaveDataManager::Instance().GameData();
    _prelude.BeginLoad(stored.Enabled, stored.Agari);
    const bool resumed = _records->LoadSaveData();
    _prelude.EndLoad(resumed);
    if (resumed && onResumed) onResumed(*_main);
    return resumed;
}

void RecordedMatchRunner::Restart() {
    ++_restarts;
    if (!Boot()) throw std::runtime_error("the save data written by this run cannot be loaded again");
    StartGame(_startTime);
}

void RecordedMatchRunner::Frame() {
    _main->DoUpdate(_settings.frameTime);
    // A save in the update, or the hand card the auto-player picks, may end this run of the program;
    // the restarted game then gets the frame's input.
    for (;;) {
        if (_killed) Restart();
        _autoPlayer.Act(*_main);
        if (!_killed) break;
    }
}

void RecordedMatchRunner::CountSave() {
    if (_prelude.Active() || _settings.resumeEvery <= 0) return;
    if (!SaveDataManager::Instance().GameData().Enabled) return;  // nothing to resume
    ++_saves;
    if (_saves % _settings.resumeEvery == 0) _killed = true;
}

void RecordedMatchRunner::Receive(const GameAction& action) {
    if (_killed) return;  // the program has ended
    const bool prelude = _prelude.Take(action);
    if (onAction) onAction(action, prelude);
    switch (action.Kind) {
        case GameActionKind::SaveData:
            _records->SaveGameData(0);
            CountSave();
            break;
        case GameActionKind::Records:
            _records->Check(action.ValueInt0, action.ValueInt1);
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

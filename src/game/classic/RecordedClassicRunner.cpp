#include "game/classic/RecordedClassicRunner.h"

#include <algorithm>
#include <stdexcept>

#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "game/RecordedMatchRunner.h"
#include "match/OpponentKind.h"
#include "services/SocialManager.h"

namespace koikoi {

RecordedClassicRunner::RecordedClassicRunner(Settings settings) : _settings(std::move(settings)) {
    _autoPlayer.player = _settings.player;
    _autoPlayer.onSelectTefuda = [this](int slot) {
        SaveDataManager::Instance().ClassicData().SetInputTefuda(slot);
        CountSave();
    };
}

RecordedClassicRunner::~RecordedClassicRunner() {
    _main.reset();
    _records.reset();
    SocialManager::ResetInstance();
    SaveStorage::Close();
}

bool RecordedClassicRunner::Boot() {
    _main.reset();
    _records.reset();
    _failedSavesBefore += SaveDataManager::Instance().FailedSaves();
    return BootStoredProgram(_settings.dataDirectory);
}

long long RecordedClassicRunner::FailedSaves() const {
    return _failedSavesBefore + SaveDataManager::Instance().FailedSaves();
}

void RecordedClassicRunner::CreateMatch(int startTime) {
    _startTime = startTime;
    _gameOver = false;
    _killed = false;
    _main = std::make_unique<KoikoiMain>();
    _main->TsukiHana = _settings.tsukiHana;
    _main->KuttukiTeshi = _settings.kuttukiTeshi;
    _main->AnimationSpeed = _settings.animationSpeed;
    _main->SetActionCallback([this](GameAction action) { Receive(action); });
    _records = std::make_unique<ClassicRecords>([this] { return _startTime; });
    _records->SetKoikoiMain(_main.get());
}

bool RecordedClassicRunner::StartMatch(int startTime) {
    CreateMatch(startTime);
    const ClassicSaveData& stored = SaveDataManager::Instance().ClassicData();
    _prelude.BeginLoad(stored.Enabled, stored.Game.Agari);
    // Standard plays with its rigging, the others fair; a resumed match keeps its own opponent, which
    // is in place before the load (a resumed turn may go on at once).
    auto seat = [this](int opponent) {
        const int index = std::clamp(opponent, 0, ClassicOpponentCount - 1);
        _main->SetOpponent(_settings.opponents[index]);
        _main->Rigging = IsRiggedKind(static_cast<OpponentKind>(index));
    };
    seat(ClassicRecords::ResumeProblem(stored) || !stored.Enabled ? _settings.newMatch.opponent : stored.Opponent);
    const bool resumed = _records->LoadSaveData(_settings.newMatch);
    seat(_records->Opponent());
    _prelude.EndLoad(resumed);
    if (resumed && onResumed) onResumed(*_main);
    return resumed;
}

void RecordedClassicRunner::Restart() {
    ++_restarts;
    if (!Boot()) throw std::runtime_error("the save data written by this run cannot be loaded again");
    StartMatch(_startTime);
}

void RecordedClassicRunner::Frame() {
    _main->DoUpdate(_settings.frameTime);
    for (;;) {
        if (_killed) Restart();
        _autoPlayer.Act(*_main);
        if (!_killed) break;
    }
}

void RecordedClassicRunner::CountSave() {
    if (_prelude.Active() || _settings.resumeEvery <= 0) return;
    if (!SaveDataManager::Instance().ClassicData().Enabled) return;  // nothing to resume
    ++_saves;
    if (_saves % _settings.resumeEvery == 0) _killed = true;
}

void RecordedClassicRunner::Receive(const GameAction& action) {
    if (_killed) return;  // the program has ended
    const bool prelude = _prelude.Take(action);
    if (onAction) onAction(action, prelude);
    switch (action.Kind) {
        case GameActionKind::SaveData:
            _records->SaveGameData(0);
            CountSave();
            break;
        case GameActionKind::Records:
            _records->Check(action.ValueInt0);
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

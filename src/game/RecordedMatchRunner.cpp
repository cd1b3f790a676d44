/*
 * Supplies the storage side of RecordedRunner: its overrides save, check and drop the GameRecords
 * of the running game. StartGame makes the engine first, then the records that point at it, and
 * loads last.
 */
#include "game/RecordedMatchRunner.h"

#include "data/SaveDataManager.h"

namespace koikoi {

// The base is initialized first, so it reads `settings` before they are moved from.
RecordedMatchRunner::RecordedMatchRunner(Settings settings)
    : RecordedRunner(settings), _settings(std::move(settings)) {}

RecordedMatchRunner::~RecordedMatchRunner() {
    // Called here and not in the base's destructor, because it reaches the virtual ResetRecords,
    // which needs this class's members alive.
    EndProgram();
}

LocalLeaderboards* RecordedMatchRunner::Leaderboards() {
    return StoredProgramLeaderboards();
}

bool RecordedMatchRunner::StartGame(int startTime) {
    KoikoiMain& main = NewMain(startTime);
    main.SetRecords(&_matchRecords);
    _records = std::make_unique<GameRecords>([this] { return StartTime(); });
    _records->SetKoikoiMain(&main);
    _records->SetNewGameOpponent(_settings.opponent);
    _records->onOpponent = [this](OpponentKind kind) { _opponent.Use(kind, Main(), true, _settings.budget); };
    const GameSaveData& stored = SaveDataManager::Instance().GameData();
    // Both flags are read before LoadSaveData runs, so they describe the game as it was stored.
    return Load(stored.Enabled, stored.Agari, [this] { return _records->LoadSaveData(); });
}

void RecordedMatchRunner::StartAgain() {
    StartGame(StartTime());
}

bool RecordedMatchRunner::HasStoredGame() const {
    return SaveDataManager::Instance().GameData().Enabled;
}

void RecordedMatchRunner::StoreInputTefuda(int slot) {
    SaveDataManager::Instance().GameData().SetInputTefuda(slot);
}

void RecordedMatchRunner::SaveRecords() {
    _records->SaveGameData(0);
}

void RecordedMatchRunner::CheckRecords(const GameAction& records) {
    _records->Check(records.ValueInt0, records.ValueInt1);
}

void RecordedMatchRunner::ResetRecords() {
    _records.reset();
}

}  // namespace koikoi

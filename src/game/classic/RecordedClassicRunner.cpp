/*
 * Fills in the classic match's side of RecordedRunner by passing its save, check and reset steps
 * to a ClassicRecords that StartMatch makes anew for each match. Match, SaveRecords and
 * CheckRecords therefore need a StartMatch before them.
 */
#include "game/classic/RecordedClassicRunner.h"

#include <algorithm>

#include "data/SaveDataManager.h"
#include "match/OpponentKind.h"

namespace koikoi {

RecordedClassicRunner::RecordedClassicRunner(Settings settings)
    : RecordedRunner(settings), _settings(std::move(settings)) {
    Player().player = _settings.player;
}

// Called here because _records and this class's overrides still exist; from the base destructor a
// virtual call would no longer reach them.
RecordedClassicRunner::~RecordedClassicRunner() {
    EndProgram();
}

bool RecordedClassicRunner::StartMatch(int startTime) {
    KoikoiMain& main = NewMain(startTime);
    _records = std::make_unique<ClassicRecords>([this] { return StartTime(); });
    _records->SetKoikoiMain(&main);
    const ClassicSaveData& stored = SaveDataManager::Instance().ClassicData();
    // Standard plays with its rigging, the others fair; a resumed match keeps its own opponent, which
    // is in place before the load (a resumed turn may go on at once).
    auto seat = [this, &main](int opponent) {
        // The index may come from the stored record, so it is clamped before it picks from the
        // opponents array.
        const int index = std::clamp(opponent, 0, ClassicOpponentCount - 1);
        main.SetOpponent(_settings.opponents[index]);
        main.Rigging = IsRiggedKind(static_cast<OpponentKind>(index));
    };
    return Load(stored.Enabled, stored.Game.Agari, [&] {
        // A stored match that is absent or cannot be resumed will be replaced by a new one, so the
        // new match's opponent is seated.
        seat(ClassicRecords::ResumeProblem(stored) || !stored.Enabled ? _settings.newMatch.opponent
                                                                      : stored.Opponent);
        const bool resumed = _records->LoadSaveData(_settings.newMatch);
        // Seats again by what was really loaded, so engine and records agree on the opponent.
        seat(_records->Opponent());
        return resumed;
    });
}

void RecordedClassicRunner::StartAgain() {
    StartMatch(StartTime());
}

bool RecordedClassicRunner::HasStoredGame() const {
    return SaveDataManager::Instance().ClassicData().Enabled;
}

void RecordedClassicRunner::StoreInputTefuda(int slot) {
    SaveDataManager::Instance().ClassicData().SetInputTefuda(slot);
}

void RecordedClassicRunner::SaveRecords() {
    _records->SaveGameData(0);
}

void RecordedClassicRunner::CheckRecords(const GameAction& records) {
    _records->Check(records.ValueInt0);
}

void RecordedClassicRunner::ResetRecords() {
    _records.reset();
}

}  // namespace koikoi

/*
 * Forwards the match engine's record reads and writes to the data held by the save data manager.
 * The lifetime counters are only read here, while the indexed counters can also be set and the
 * percentages are only written. The setters just assign into the game data and request no save
 * themselves.
 */
#include "game/SaveDataMatchRecords.h"

#include "data/SaveDataManager.h"

namespace koikoi {

namespace {

// Keeps a bad index harmless: the getters then return 0 and the setters drop the value. The size
// is cast so that the comparison stays signed.
template <class Array>
bool InRange(const Array& array, int index) {
    return index >= 0 && index < static_cast<int>(array.size());
}

GameSaveData& Game() {
    return SaveDataManager::Instance().GameData();
}
const RecordsSaveData& Records() {
    return SaveDataManager::Instance().RecordsData();
}

}  // namespace

int SaveDataMatchRecords::WinCount() const {
    return Records().WinCount;
}
int SaveDataMatchRecords::PlayCount() const {
    return Records().PlayCount;
}
int SaveDataMatchRecords::StraightLose() const {
    return Records().StraightLose;
}

int SaveDataMatchRecords::GetTryCount(int index) const {
    const auto& counts = Game().TryCount;
    return InRange(counts, index) ? counts[index] : 0;
}

void SaveDataMatchRecords::SetTryCount(int index, int value) {
    auto& counts = Game().TryCount;
    if (InRange(counts, index)) counts[index] = value;
}

int SaveDataMatchRecords::GetAdjustCount(int index) const {
    const auto& counts = Game().AdjustCount;
    return InRange(counts, index) ? counts[index] : 0;
}

void SaveDataMatchRecords::SetAdjustCount(int index, int value) {
    auto& counts = Game().AdjustCount;
    if (InRange(counts, index)) counts[index] = value;
}

void SaveDataMatchRecords::SetPercent(int index, int value) {
    auto& percent = Game().Percent;
    if (InRange(percent, index)) percent[index] = value;
}

}  // namespace koikoi

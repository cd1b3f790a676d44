/*
 * Owns the save records and walks them through a list of base pointers, so loading and saving
 * follow the order in which Initialize registers them. The pointers refer to this object's own
 * members, and a reset assigns into those members instead of replacing them.
 */
#include "data/AtomicDataList.h"

namespace koikoi {

AtomicDataList::AtomicDataList() {
    Initialize();
}

template <class Record>
void AtomicDataList::SetupInstance(Record& record) {
    record = Record();
    record.Setup(LowSaveData::Mode::Prefs);
    _saveList.push_back(&record);
}

void AtomicDataList::Initialize() {
    _saveList.clear();
    SetupInstance(_option);
    SetupInstance(_achievement);
    SetupInstance(_records);
    SetupInstance(_game);
    SetupInstance(_collection);
    SetupInstance(_classic);
}

template <class Record>
void AtomicDataList::ResetKeepingPlace(Record& record) {
    // The fresh record takes over the storage place before it is moved back; assigning first would
    // lose the place.
    Record fresh;
    fresh.SwapPlace(record);
    record = std::move(fresh);
}

void AtomicDataList::ResetRecord(size_t index) {
    // at() throws std::out_of_range for a bad index. Comparing addresses then recovers the
    // concrete type that the assignment needs.
    LowSaveData* record = _saveList.at(index);
    if (record == &_option) ResetKeepingPlace(_option);
    if (record == &_achievement) ResetKeepingPlace(_achievement);
    if (record == &_records) ResetKeepingPlace(_records);
    if (record == &_game) ResetKeepingPlace(_game);
    if (record == &_collection) ResetKeepingPlace(_collection);
    if (record == &_classic) ResetKeepingPlace(_classic);
}

void AtomicDataList::LoadAll() {
    for (LowSaveData* record : _saveList) record->Load();
}

void AtomicDataList::SaveAll() {
    for (LowSaveData* record : _saveList) record->Save();
}

}  // namespace koikoi

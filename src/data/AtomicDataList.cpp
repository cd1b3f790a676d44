/*
 * Holds the save records by value and walks them through base-class pointers, so one loop serves
 * every load and save.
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
    // Without this, a second Initialize would list each record twice.
    _saveList.clear();
    SetupInstance(_option);
    SetupInstance(_achievement);
    SetupInstance(_records);
    SetupInstance(_game);
    SetupInstance(_collection);
}

void AtomicDataList::LoadAll() {
    for (LowSaveData* record : _saveList) record->Load();
}

void AtomicDataList::SaveAll() {
    for (LowSaveData* record : _saveList) record->Save();
}

}  // namespace koikoi

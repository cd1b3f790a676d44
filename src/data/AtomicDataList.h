// The six save records, in the order of every load and save: option, achievement, records, game,
// collection, classic match.
#pragma once

#include <memory>
#include <vector>

#include "data/AchievementSaveData.h"
#include "data/ClassicSaveData.h"
#include "data/CollectionSaveData.h"
#include "data/GameSaveData.h"
#include "data/OptionSaveData.h"
#include "data/RecordsSaveData.h"

namespace koikoi {

class AtomicDataList {
public:
    AtomicDataList();

    // Every record back to its defaults, stored in the preferences store. The record objects stay the
    // same, so references to them remain valid.
    void Initialize();
    void Reset() { Initialize(); }

    // Load or save each record in order; the first failure stops the walk and is thrown on.
    void LoadAll();
    void SaveAll();
    // The record at `index` of SaveList() back to its defaults, on the storage place it had.
    void ResetRecord(size_t index);

    OptionSaveData& OptionData() { return _option; }
    AchievementSaveData& AchievementData() { return _achievement; }
    RecordsSaveData& RecordsData() { return _records; }
    GameSaveData& GameData() { return _game; }
    CollectionSaveData& CollectionData() { return _collection; }
    ClassicSaveData& ClassicData() { return _classic; }
    const std::vector<LowSaveData*>& SaveList() const { return _saveList; }

private:
    template <class Record>
    void SetupInstance(Record& record);
    template <class Record>
    static void ResetKeepingPlace(Record& record);

    OptionSaveData _option;
    AchievementSaveData _achievement;
    RecordsSaveData _records;
    GameSaveData _game;
    CollectionSaveData _collection;
    ClassicSaveData _classic;
    std::vector<LowSaveData*> _saveList;
};

}  // namespace koikoi

// Owner of the five save records. Loads them once at boot and writes all of them at the few moments
// the game saves; callers change the records' fields in place and never touch storage.
//
// A load that fails (damaged stored data) leaves IsLoadSuccess false for the rest of the run, and every
// save is then refused, so that damaged data stays in storage untouched instead of being overwritten
// with defaults.
#pragma once

#include "core/Singleton.h"
#include "data/AtomicDataList.h"

namespace koikoi {

class SaveDataManager : public Singleton<SaveDataManager> {
public:
    // True once LoadAllData has completed without a failure and without an unreadable record; never
    // reset.
    bool IsLoadSuccess() const { return _isLoadSuccess; }

    // Loads every record from storage. A failure stops at the failing record (earlier ones hold their
    // stored values), logs "LoadAllData() " with the failure's text and is thrown on. A record whose
    // stored value does not decrypt or decompress keeps its defaults and the walk goes on, but the
    // load does not count as a success, so that value is never overwritten either.
    void LoadAllData();
    // Writes every record, or nothing (with a warning) while IsLoadSuccess is false. The records of
    // the preferences store are committed together in one durable transaction: after a crash storage
    // holds either all five previous or all five new values. A failure writes none of them, is logged
    // and thrown on.
    void SaveAllData();
    // All five records back to their defaults in memory; storage changes with the next SaveAllData.
    void ResetAllData() { _current.Initialize(); }

    OptionSaveData& OptionData() { return _current.OptionData(); }
    AchievementSaveData& AchievementData() { return _current.AchievementData(); }
    RecordsSaveData& RecordsData() { return _current.RecordsData(); }
    GameSaveData& GameData() { return _current.GameData(); }
    CollectionSaveData& CollectionData() { return _current.CollectionData(); }

private:
    bool _isLoadSuccess = false;
    AtomicDataList _current;
};

// The boot step of the save data.
class SaveDataUtility {
public:
    // Opens the storage in `dataDirectory` and loads all save data. Failures are logged and absorbed
    // (the run goes on with default records and saving switched off); the result is IsLoadSuccess.
    static bool Initialize(const std::filesystem::path& dataDirectory);
};

}  // namespace koikoi

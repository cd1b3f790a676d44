// Owner of the six save records. Loads them once at boot and writes all of them at the few moments
// the game saves; callers change the records' fields in place and never touch storage.
//
// A stored record that cannot be read (damaged, or written with another key) is kept aside byte for
// byte in the same store (SetAsideValues) and starts from its defaults; the others load and saving goes
// on. Only a store that cannot be read at all leaves IsLoadSuccess false: every save is then refused,
// so that nothing in it is overwritten with defaults. What went wrong is kept as SaveProblems, which
// the title tells the player once.
#pragma once

#include "core/Singleton.h"
#include "data/AtomicDataList.h"
#include "data/SaveProblem.h"

namespace koikoi {

class SaveDataManager : public Singleton<SaveDataManager> {
public:
    // True once LoadAllData has completed without a failure and without an unreadable record; never
    // reset.
    bool IsLoadSuccess() const { return _isLoadSuccess; }

    // Loads every record from storage. A record whose stored value does not read (Base64, cipher,
    // GZip, JSON, or a value that does not fit the record) is kept aside, logged, starts from its
    // defaults, and the walk goes on. A failure of the store itself (or of keeping a value aside)
    // logs "LoadAllData() " with the failure's text, leaves IsLoadSuccess false and is thrown on.
    void LoadAllData();
    // Writes every record, or nothing (with a warning) while IsLoadSuccess is false. The records of
    // the preferences store are committed together in one durable transaction: after a crash storage
    // holds either all six previous or all six new values. A failure writes none of them, is logged,
    // counted, kept as a problem and thrown on.
    void SaveAllData();

    // What went wrong in this run, in order; each problem once (a repeated save failure of the same
    // cause is counted, not added again).
    const std::vector<SaveProblem>& Problems() const { return _problems; }
    // The problems not yet taken (the title takes them to tell the player once). A failed save that a
    // later save makes good is dropped before it is told.
    std::vector<SaveProblem> TakeUntoldProblems();
    void AddProblem(SaveProblem problem);
    // A failed write of a record (SaveAllData, or the game record's own write).
    void ReportSaveFailure(const std::exception& failure);
    int FailedSaves() const { return _failedSaves; }
    // All six records back to their defaults in memory; storage changes with the next SaveAllData.
    void ResetAllData() { _current.Initialize(); }

    OptionSaveData& OptionData() { return _current.OptionData(); }
    AchievementSaveData& AchievementData() { return _current.AchievementData(); }
    RecordsSaveData& RecordsData() { return _current.RecordsData(); }
    GameSaveData& GameData() { return _current.GameData(); }
    CollectionSaveData& CollectionData() { return _current.CollectionData(); }
    ClassicSaveData& ClassicData() { return _current.ClassicData(); }

private:
    bool _isLoadSuccess = false;
    AtomicDataList _current;
    std::vector<SaveProblem> _problems;
    size_t _told = 0;
    int _failedSaves = 0;
};

// The boot step of the save data.
class SaveDataUtility {
public:
    // Opens the storage in `dataDirectory` (a damaged database is moved aside and a fresh one made) and
    // loads all save data. Failures are logged, kept as problems and absorbed (the run goes on with
    // default records and saving switched off); the result is IsLoadSuccess.
    static bool Initialize(const std::filesystem::path& dataDirectory);
};

}  // namespace koikoi

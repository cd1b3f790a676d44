// The record values the match engine reads and writes, backed by the save records: the lifetime
// counters from RecordsSaveData and the rigging counters from GameSaveData, looked up in the save data
// manager at each call (so that a fresh manager after a restart is used at once).
#pragma once

#include "match/IMatchRecords.h"

namespace koikoi {

class SaveDataMatchRecords : public IMatchRecords {
public:
    int WinCount() const override;
    int PlayCount() const override;
    int StraightLose() const override;
    int GetTryCount(int index) const override;
    void SetTryCount(int index, int value) override;
    int GetAdjustCount(int index) const override;
    void SetAdjustCount(int index, int value) override;
    void SetPercent(int index, int value) override;
};

}  // namespace koikoi

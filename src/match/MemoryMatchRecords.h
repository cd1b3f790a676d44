// The engine's record values kept in memory: the engine's own default and the store that the
// simulator and the tests use in place of the save records.
#pragma once

#include <array>

#include "match/IMatchRecords.h"

namespace koikoi {

class MemoryMatchRecords : public IMatchRecords {
public:
    int winCount = 0;
    int playCount = 0;
    int straightLose = 0;
    std::array<int, 3> tryCount{};
    std::array<int, 3> adjustCount{};
    std::array<int, 2> percent{};

    int WinCount() const override { return winCount; }
    int PlayCount() const override { return playCount; }
    int StraightLose() const override { return straightLose; }
    int GetTryCount(int index) const override { return InRange(index, 3) ? tryCount[index] : 0; }
    void SetTryCount(int index, int value) override {
        if (InRange(index, 3)) tryCount[index] = value;
    }
    int GetAdjustCount(int index) const override { return InRange(index, 3) ? adjustCount[index] : 0; }
    void SetAdjustCount(int index, int value) override {
        if (InRange(index, 3)) adjustCount[index] = value;
    }
    void SetPercent(int index, int value) override {
        if (InRange(index, 2)) percent[index] = value;
    }
    // What the records do after every round's result.
    void ResetAdjustCount() {
        tryCount.fill(0);
        adjustCount.fill(0);
    }

    // Compares the values only; the interface base has nothing to compare.
    friend bool operator==(const MemoryMatchRecords& a, const MemoryMatchRecords& b) {
        return a.winCount == b.winCount && a.playCount == b.playCount && a.straightLose == b.straightLose &&
               a.tryCount == b.tryCount && a.adjustCount == b.adjustCount && a.percent == b.percent;
    }

private:
    static bool InRange(int index, int size) { return index >= 0 && index < size; }
};

}  // namespace koikoi

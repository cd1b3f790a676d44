// The saved values the match engine reads and writes, owned by the save records.
//
// The lifetime records supply three counters that steer the deal and draw rigging:
//   WinCount      rounds the player has ever won (RecordsSaveData.WinCount)
//   PlayCount     games played to their end (RecordsSaveData.PlayCount)
//   StraightLose  the current run of rounds lost in a row (RecordsSaveData.StraightLose)
// The interrupted-game record holds three small arrays that the engine changes:
//   TryCount[3], AdjustCount[3]  rigging attempts and successes: index 0 and 1 by side for the
//                                draw, index 2 for the deal. Cleared after every round's result
//                                by the records (not by the engine).
//   Percent[2]                   the last draw-rigging chance by side; written only, not stored.
// The engine never keeps a copy: it calls these at the moment it needs a value. Indexes are
// always in range (0..2 and 0..1); an implementation may ignore others.
#pragma once

namespace koikoi {

class IMatchRecords {
public:
    virtual ~IMatchRecords() = default;

    virtual int WinCount() const = 0;
    virtual int PlayCount() const = 0;
    virtual int StraightLose() const = 0;

    virtual int GetTryCount(int index) const = 0;
    virtual void SetTryCount(int index, int value) = 0;
    virtual int GetAdjustCount(int index) const = 0;
    virtual void SetAdjustCount(int index, int value) = 0;
    virtual void SetPercent(int index, int value) = 0;
};

}  // namespace koikoi

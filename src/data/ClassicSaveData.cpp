/*
 * Copies the classic match between the live record and its stored form, and saves a single pick
 * between full saves. MakeData and CopyData mirror one another, so a new stored field needs a line
 * in both. SetInputTefuda changes memory first and then tries to write; a standard exception from
 * that write is logged and reported to SaveDataManager, not passed on to the caller.
 */
#include "data/ClassicSaveData.h"

#include "core/Log.h"
#include "data/SaveDataManager.h"

namespace koikoi {

// A length that is not listed gives -1, so the result has to be checked before it is used as an
// index.
int ClassicSaveData::LengthIndex(int months) {
    for (size_t i = 0; i < kLengths.size(); ++i)
        if (kLengths[i] == months) return static_cast<int>(i);
    return -1;
}

int ClassicSaveData::MatchesPlayed() const {
    int played = 0;
    for (const Tally& tally : ByLength) played += tally.played;
    return played;
}

void ClassicSaveData::SetInputTefuda(int index) {
    Game.InputTefuda = index;
    // Without a successful load the record in memory may not match the stored one, so the pick
    // stays in memory and nothing is written.
    if (!SaveDataManager::Instance().IsLoadSuccess()) {
        Log::Warning("ClassicSaveData.SetInputTefuda() IsLoadSuccess == false");
        return;
    }
    try {
        DoSave();
    } catch (const std::exception& e) {
        // The pick also reaches storage with the turn's next full save.
        Log::Warning("ClassicSaveData.SetInputTefuda() " + FailureText(e));
        SaveDataManager::Instance().ReportSaveFailure(e);
    }
}

ClassicSaveData::SaveData ClassicSaveData::MakeData() const {
    SaveData d = NewData();
    d.enabled = Enabled;
    d.rules = MatchRules;
    d.opponent = Opponent;
    d.firstDealer = FirstDealer;
    d.startTime = StartTime;
    d.resultRounds = ResultRounds;
    d.table = Table;
    d.game = Game.MakeData();
    d.byLength = ToVector(ByLength);
    d.bestMargin = BestMargin;
    d.straightWin = StraightWin;
    d.maxStraightWin = MaxStraightWin;
    d.roundsWon = RoundsWon;
    d.straightLose = StraightLose;
    d.lastMode = LastMode;
    return d;
}

void ClassicSaveData::CopyData(const SaveData& d) {
    // Checked before the first assignment, so an oversized table leaves the record as it was. The
    // last entry of kLengths serves as the maximum, which holds only while the longest length
    // stands last.
    if (static_cast<int>(d.table.size()) > kLengths.back())
        throw RecordFormatError("member 'table' has " + std::to_string(d.table.size()) + " entries; at most " +
                                std::to_string(kLengths.back()) + " months are played");
    Enabled = d.enabled;
    MatchRules = d.rules;
    Opponent = d.opponent;
    FirstDealer = d.firstDealer;
    StartTime = d.startTime;
    ResultRounds = d.resultRounds;
    Table = d.table;
    Game.CopyData(d.game);
    CopyRecordLength(d.byLength, ByLength, "byLength");
    BestMargin = d.bestMargin;
    StraightWin = d.straightWin;
    MaxStraightWin = d.maxStraightWin;
    RoundsWon = d.roundsWon;
    StraightLose = d.straightLose;
    LastMode = d.lastMode;
}

}  // namespace koikoi

// The bookkeeper of one classic match: restores the suspended match into the engine or starts a new one,
// saves the running match whenever the engine asks for it (its own record, temp6, never the endless
// game's), counts each month's result once and, at the match's end, its lifetime records and its margin
// on the "Classic" leaderboard. It is also the engine's record interface for the match: the counters
// that steer the Standard opponent's rigging come from the classic records.
#pragma once

#include <functional>
#include <optional>

#include "data/ClassicSaveData.h"
#include "match/IMatchRecords.h"
#include "match/KoikoiMain.h"
#include "match/classic/ClassicMatch.h"

namespace koikoi {

class ClassicRecords : public IMatchRecords {
public:
    using Clock = std::function<int()>;
    struct NewMatch {
        ClassicRules rules;
        int opponent = 0;  // ClassicOpponents index
    };

    explicit ClassicRecords(Clock clock);

    // The engine; the bookkeeper sets itself as its records and the match as its mode.
    void SetKoikoiMain(KoikoiMain* main);
    // Restores the suspended match into the engine (true) or starts `newMatch` (false). Called once,
    // after the house rules, the options and the action callback have been set on the engine; a restored
    // match brings its own house rules.
    bool LoadSaveData(const NewMatch& newMatch);
    // The match being played (valid after LoadSaveData).
    const ClassicMatch& Match() const { return *_match; }
    // Who plays the match: an index of ClassicOpponents.
    int Opponent() const;

    // The engine's SaveData action: the running match, or its end once the engine is at the match's end.
    void SaveGameData(int agari);
    // The engine's Records actions; the result of a month is counted once and saved as a result.
    void Check(int state);

    // IMatchRecords
    int WinCount() const override;
    int PlayCount() const override;
    int StraightLose() const override;
    int GetTryCount(int index) const override;
    void SetTryCount(int index, int value) override;
    int GetAdjustCount(int index) const override;
    void SetAdjustCount(int index, int value) override;
    void SetPercent(int index, int value) override;

    // The match rules between the stored form and the match's.
    static ClassicRules ToRules(const ClassicSaveData::Rules& stored);
    static ClassicSaveData::Rules ToStored(const ClassicRules& rules);
    // Why the stored suspended match cannot be resumed, or nothing when it can (or there is none).
    static std::optional<std::string> ResumeProblem(const ClassicSaveData& record);
    // Whether the mode chosen last (and so the one the game scene plays) is the classic match.
    static bool IsSelected();

private:
    void CountResult();
    void FinishMatch();
    bool HasMatchEnded() const;

    Clock _clock;
    KoikoiMain* _main = nullptr;
    std::optional<ClassicMatch> _match;
};

}  // namespace koikoi

// Whether a run of games with resumes is the same course of play as the same games played straight
// through, judged from their action files (ActionLogFile.h).
//
// The run's lines come in the order they were written, over all runs of the program. Where a game was
// resumed (a {"Prelude":true,"Resume":N} line) it continues from its last save, which may lie a few
// actions before the point where the previous run of the program stopped: those actions come again.
// So each resumed stretch must equal straight play from a point at or after the last SaveData action
// before it and at or before the end of what was already played; it then replaces what followed that
// point. Its board rebuild (the resume's StackingYama, ShowTorifuda, ShowBafuda and ShowTefuda lines)
// must be the board that straight play had at that point, line for line. A new game
// ({"Prelude":true,"NewGame":T}) is taken the same way: a game that the program left before its first
// save (during its first deal) is begun again from the start. At the end the whole run must equal the
// straight one, action for action.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/GameAction.h"

namespace koikoi {

class ResumedRunCheck {
public:
    struct Summary {
        long long actions = 0;   // actions of straight play
        long long resumes = 0;   // resumed stretches
        long long replayed = 0;  // actions played again after resumes
    };

    // The straight run's lines (marked lines are left out).
    explicit ResumedRunCheck(const std::vector<std::string>& straightLines);

    // The run's lines, in order. False once the run has left the straight course (see Failure).
    bool Add(const std::vector<std::string>& runLines);
    // Ends the run: false when it left the course or stopped before the straight run's end.
    bool Finish();

    const std::optional<std::string>& Failure() const { return _failure; }
    const Summary& GetSummary() const { return _summary; }

private:
    void AddStretch();
    // False (with the failure set) when the stretch's board rebuild is not straight play's board just
    // before action `from`.
    bool CheckRebuild(size_t from, const std::vector<GameAction>& rebuild);
    void Append(const std::string& line);

    std::vector<std::string> _straight;
    std::vector<std::optional<GameAction>> _straightActions;  // the lines read back
    std::vector<std::string> _played;  // the course so far
    size_t _lastSaveEnd = 0;           // just after the last SaveData action of the course
    std::vector<std::string> _stretch; // actions since the last resume mark
    std::vector<GameAction> _rebuild;  // the rebuild lines of the stretch's resume
    bool _stretchResumed = false;
    bool _stretchNewGame = false;  // the stretch begins a new game (no board rebuild)
    std::optional<std::string> _failure;
    Summary _summary;
};

}  // namespace koikoi

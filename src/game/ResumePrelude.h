// Which actions of a resumed game are its prelude: the board rebuild that loading sends and, for a
// game saved at a round's result, the replayed announcement and result up to the Records(Result)
// action where the game stood. Without its prelude a resumed game's stream equals that of the same
// game played straight through.
#pragma once

#include "match/GameAction.h"
#include "match/KoikoiMain.h"

namespace koikoi {

class ResumePrelude {
public:
    static bool IsResultRecords(const GameAction& action) {
        return action.Kind == GameActionKind::Records &&
               action.ValueInt0 == static_cast<int>(KoikoiMain::RecordsState::Result);
    }

    // Before the game record loads: whether storage holds a game to resume, and whether it was saved
    // at a result. Everything sent while loading belongs to the prelude.
    void BeginLoad(bool stored, bool atResult) {
        _active = stored;
        _untilResult = stored && atResult;
    }
    // After the load: the prelude goes on only for a game resumed at a result.
    void EndLoad(bool resumed) {
        _untilResult = resumed && _untilResult;
        _active = _untilResult;
    }
    // Whether `action`, the next one sent, belongs to the prelude (the result's Records action is its
    // last).
    bool Take(const GameAction& action) {
        const bool prelude = _active;
        if (_untilResult && IsResultRecords(action)) _untilResult = _active = false;
        return prelude;
    }
    bool Active() const { return _active; }

private:
    bool _active = false;
    bool _untilResult = false;
};

}  // namespace koikoi

// The computer opponent of the running game, made from the kind the game record holds: the seed's
// opponent with its rigging, or a fair one (Gentle, Master) with the rigging off. The Master thinks
// on a worker thread (ai::AsyncOpponent), so that no frame waits for its search.
#pragma once

#include <memory>
#include <string>

#include "ai/AsyncOpponent.h"
#include "ai/SearchBudget.h"
#include "match/KoikoiMain.h"
#include "match/OpponentKind.h"

namespace koikoi {

class GameOpponent {
public:
    // The fair players' own seed: fixed, so a position gives the same choice in every game and
    // after every resume.
    static constexpr std::uint64_t kSeed = 1;
    // The Master's budget in the game: its 1,500 worlds alone, no time limit. The work is bounded
    // (at most 8 options played out in each world: mean 10 ms, p99 under 60 ms a decision here) and
    // runs on a worker; a decision cut short by a clock could differ after a resume or between two
    // runs, one made by its worlds never does.
    static constexpr ai::SearchBudget kGameBudget{1500, 0.0};

    // Puts the opponent of `kind` into the engine and sets its rigging. `waitWhenDue`: see
    // ai::AsyncOpponent (a run with a fixed frame time). The engine must not outlive this object
    // (or must be given another opponent first).
    void Use(OpponentKind kind, KoikoiMain& main, bool waitWhenDue, const ai::SearchBudget& budget = kGameBudget);
    OpponentKind Kind() const { return _kind; }
    // The Master's thinking on the worker, or null for another opponent.
    const ai::AsyncOpponent* Async() const { return _async; }
    // "master: N decisions, thinking mean X ms, p99 Y ms, N frames waited after the pause" (empty
    // for another opponent or before its first decision).
    std::string ThinkingSummary() const;

private:
    OpponentKind _kind = OpponentKind::Standard;
    std::unique_ptr<IOpponent> _opponent;
    ai::AsyncOpponent* _async = nullptr;
};

}  // namespace koikoi

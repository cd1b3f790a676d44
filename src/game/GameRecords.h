// The bookkeeper of one game: restores an interrupted game into the engine or starts the record of a new
// one, saves the running game whenever the engine asks for it, and turns every round result into the
// game's and the lifetime statistics, the leaderboard scores and the achievement checks. It receives the
// engine's Records actions through Check.
#pragma once

#include <functional>

#include "match/KoikoiMain.h"
#include "match/OpponentKind.h"

namespace koikoi {

class GameRecords {
public:
    // The current local date and time as whole seconds since 1970-01-01 00:00:00.
    using Clock = std::function<int()>;

    explicit GameRecords(Clock clock = LocalTimeSeconds);

    void SetKoikoiMain(KoikoiMain* main) { _koikoiMain = main; }
    // The opponent a new game is started with (the option's); a resumed game keeps its own.
    void SetNewGameOpponent(OpponentKind kind) { _newGameOpponent = kind; }
    // Told by LoadSaveData which opponent the game plays against, before the engine runs: the one
    // stored with an interrupted game, or the new game's.
    std::function<void(OpponentKind)> onOpponent;
    // The opponent of the game in the game record.
    static OpponentKind Opponent();

    // Restores the interrupted game into the engine (true) or starts the record of a new game (false).
    // Called once, after the options and the action callback have been set on the engine.
    bool LoadSaveData();
    // Writes the running game into the game record and saves all records; `agari` is 1 at a round
    // result. Once the game has ended (the game-over save) only its end is written: Enabled = false,
    // the final score and the print draw it has earned (GameSaveData::OwedGachaRank).
    void SaveGameData(int agari);

    // Entry of the engine's Records actions (`state` is a KoikoiMain::RecordsState).
    void Check(int state, int value);

    void Result();
    void FinishRound();
    void PreNextRound();
    void NextRound();
    void KoikoiOk();
    void KoikoiCancel();
    void KoikoiSuccess();
    void KoikoiCountCpu();
    void ResetKoikoiCount();

    // The per-round koi-koi counters.
    struct Counters {
        int koikoiSuccess = 0;
        int koikoiSuccessCpu = 0;
        int koikoiCountCpu = 0;
        int koikoiChance = 0;
        int koikoiCount = 0;
        friend bool operator==(const Counters&, const Counters&) = default;
    };
    Counters GetCounters() const;

    static int LocalTimeSeconds();

private:
    // The round's points as the records count them: the raw yaku total of the side to move times the
    // engine's multiplier.
    int RoundScore() const;
    bool HasGameEnded() const;
    void SaveAll();

    Clock _clock;
    KoikoiMain* _koikoiMain = nullptr;
    OpponentKind _newGameOpponent = OpponentKind::Standard;
    int _koikoiSuccess = 0;
    int _koikoiSuccessCpu = 0;
    int _koikoiCountCpu = 0;
    int _koikoiChance = 0;
    int _koikoiCount = 0;
};

}  // namespace koikoi

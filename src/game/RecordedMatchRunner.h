// Plays whole games headless through the real save data: the engine driven frame by frame with a fixed
// frame time, the auto-player answering for the player, and GameRecords saving the running game at
// every SaveData action and result into the data directory, filling the lifetime records, the
// achievements and the local leaderboards.
//
// With `resumeEvery` K the running game is thrown away after every K-th save that leaves a game to
// resume (every full save of the running game, and every hand card the player picks, which the game
// record stores at once) and restored as a restart of the program would: fresh managers loading from
// storage, a fresh engine and records, and a generator seeded from the clock until the load seeds it.
// Whatever the engine would still have done in the frame of the save is lost with the program.
//
// A resume re-sends part of the game: the board rebuild of FinishLoadData and, for a game saved at a
// result, the replayed announcement and result up to the Records(Result) action where the game stood.
// These actions are reported as the resume's prelude; without them the stream equals that of the same
// game played straight through.
#pragma once

#include <memory>

#include "game/GameOpponent.h"
#include "game/GameRecords.h"
#include "game/RecordedRunner.h"
#include "game/SaveDataMatchRecords.h"
#include "services/LocalLeaderboards.h"

namespace koikoi {

class RecordedMatchRunner : public RecordedRunner {
public:
    struct Settings : RecordedRunSettings {
        // The opponent of new games (a resumed game keeps its own) and the Master's budget. The
        // Master thinks on a worker as in the game scene, waited for in the frame its pause ends.
        OpponentKind opponent = OpponentKind::Standard;
        ai::SearchBudget budget{};
    };

    explicit RecordedMatchRunner(Settings settings);
    ~RecordedMatchRunner();

    // The next game: a game left interrupted in storage is resumed (true), otherwise a new game starts
    // at local time `startTime` (which also seeds it).
    bool StartGame(int startTime);
    // The local leaderboards of this run of the program (null when they are not available).
    LocalLeaderboards* Leaderboards();

private:
    bool HasStoredGame() const override;
    void StoreInputTefuda(int slot) override;
    void SaveRecords() override;
    void CheckRecords(const GameAction& records) override;
    void ResetRecords() override;
    void StartAgain() override;

    Settings _settings;
    GameOpponent _opponent;  // outlives the engine, which points at it
    std::unique_ptr<GameRecords> _records;
    SaveDataMatchRecords _matchRecords;
};

}  // namespace koikoi

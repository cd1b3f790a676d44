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

#include <filesystem>
#include <functional>
#include <memory>

#include "game/GameOpponent.h"
#include "game/GameRecords.h"
#include "game/ResumePrelude.h"
#include "game/SaveDataMatchRecords.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "services/LocalLeaderboards.h"

namespace koikoi {

// A start of the program on `dataDirectory` as the headless runners make it: fresh managers loading all
// save data, the local games service, a fresh generator. False when the stored data cannot be loaded.
bool BootStoredProgram(const std::filesystem::path& dataDirectory);
// The local leaderboards of this run of the program (null when they are not available).
LocalLeaderboards* StoredProgramLeaderboards();

class RecordedMatchRunner {
public:
    struct Settings {
        std::filesystem::path dataDirectory;
        float frameTime = 1.0f / 60.0f;
        bool tsukiHana = false;
        bool kuttukiTeshi = false;
        int animationSpeed = 0;
        int resumeEvery = 0;  // 0: play straight through
        // The opponent of new games (a resumed game keeps its own) and the Master's budget. The
        // Master thinks on a worker as in the game scene, waited for in the frame its pause ends.
        OpponentKind opponent = OpponentKind::Standard;
        ai::SearchBudget budget{};
    };

    explicit RecordedMatchRunner(Settings settings);
    ~RecordedMatchRunner();
    RecordedMatchRunner(const RecordedMatchRunner&) = delete;
    RecordedMatchRunner& operator=(const RecordedMatchRunner&) = delete;

    // Starts the program: opens the storage in the data directory and loads all save data with fresh
    // managers. False when the stored data cannot be loaded (saving is then off).
    bool Boot();
    // The next game: a game left interrupted in storage is resumed (true), otherwise a new game starts
    // at local time `startTime` (which also seeds it).
    bool StartGame(int startTime);
    // One frame: DoUpdate, then the auto-player (with the restarts that the saves of the frame call for).
    void Frame();
    bool IsGameOver() const { return _gameOver; }

    KoikoiMain& Main() { return *_main; }
    const KoikoiMain& Main() const { return *_main; }
    // The local leaderboards of this run of the program (null when they are not available).
    LocalLeaderboards* Leaderboards();
    // Saves that counted towards the restarts, and the restarts made.
    long long Saves() const { return _saves; }
    long long Restarts() const { return _restarts; }
    // Saves that failed over every run of the program so far.
    long long FailedSaves() const;

    // Every action that reached the game, and whether it belongs to a resume's prelude.
    std::function<void(const GameAction&, bool prelude)> onAction;
    // After the game has been restored from storage (a restart, or an interrupted game found by
    // StartGame), once the synchronous part of the prelude has been sent.
    std::function<void(const KoikoiMain&)> onResumed;

private:
    void CreateGame(int startTime);
    void Receive(const GameAction& action);
    void CountSave();
    void Restart();

    Settings _settings;
    GameOpponent _opponent;  // outlives the engine, which points at it
    std::unique_ptr<KoikoiMain> _main;
    std::unique_ptr<GameRecords> _records;
    SaveDataMatchRecords _matchRecords;
    AutoPlayer _autoPlayer;
    int _startTime = 0;
    bool _gameOver = false;
    bool _killed = false;
    ResumePrelude _prelude;
    long long _saves = 0;
    long long _restarts = 0;
    long long _failedSavesBefore = 0;  // of the runs before the current one
};

}  // namespace koikoi

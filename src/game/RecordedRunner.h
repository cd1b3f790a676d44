// What the headless runners that play through the real save data share (RecordedMatchRunner for the
// endless games, RecordedClassicRunner for classic matches): the program's start on the data
// directory, the engine driven frame by frame with the auto-player answering, the actions passed to
// the records, and the kill and restore of the running game after every `resumeEvery`-th save that
// leaves something to resume, with the actions a resume sends again reported as its prelude.
//
// A runner supplies its records: which stored record holds the running game, how a save and a
// result reach it, and how the next game starts (StartGame of the endless runner, StartMatch of the
// classic one), which it runs through Load().
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "game/ResumePrelude.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"

namespace koikoi {

class LocalLeaderboards;

// A start of the program on `dataDirectory` as the headless runners make it: fresh managers loading all
// save data, the local games service, a fresh generator. False when the stored data cannot be loaded.
bool BootStoredProgram(const std::filesystem::path& dataDirectory);
// The local leaderboards of this run of the program (null when they are not available).
LocalLeaderboards* StoredProgramLeaderboards();

// The settings both runners take.
struct RecordedRunSettings {
    std::filesystem::path dataDirectory;
    float frameTime = 1.0f / 60.0f;
    bool tsukiHana = false;
    bool kuttukiTeshi = false;
    int animationSpeed = 0;
    int resumeEvery = 0;  // 0: play straight through
};

class RecordedRunner {
public:
    RecordedRunner(const RecordedRunner&) = delete;
    RecordedRunner& operator=(const RecordedRunner&) = delete;

    // Starts the program: opens the storage in the data directory and loads all save data with fresh
    // managers. False when the stored data cannot be loaded (saving is then off).
    bool Boot();
    // One frame: DoUpdate, then the auto-player (with the restarts that the saves of the frame call for).
    void Frame();
    bool IsGameOver() const { return _gameOver; }

    KoikoiMain& Main() { return *_main; }
    const KoikoiMain& Main() const { return *_main; }
    // Saves that counted towards the restarts, and the restarts made.
    long long Saves() const { return _saves; }
    long long Restarts() const { return _restarts; }
    // Saves that failed over every run of the program so far.
    long long FailedSaves() const;

    // Every action that reached the game, and whether it belongs to a resume's prelude.
    std::function<void(const GameAction&, bool prelude)> onAction;
    // After the game has been restored from storage (a restart, or an interrupted game found at the
    // start), once the synchronous part of the prelude has been sent.
    std::function<void(const KoikoiMain&)> onResumed;

protected:
    explicit RecordedRunner(const RecordedRunSettings& settings);
    ~RecordedRunner();

    // A fresh engine with the settings' rules and speed, its actions going to this runner; new games
    // start at local time `startTime`.
    KoikoiMain& NewMain(int startTime);
    int StartTime() const { return _startTime; }
    AutoPlayer& Player() { return _autoPlayer; }
    // Runs `load` (true: a stored game was resumed) as the resume's prelude when the stored game
    // (`storedEnabled`, saved at a result when `storedAgari`) is resumed.
    bool Load(bool storedEnabled, bool storedAgari, const std::function<bool()>& load);
    // The end of the program: the engine, then the records, then the services and the storage. The
    // derived destructor calls it, so that the engine goes before whatever of the runner it points at.
    void EndProgram();

private:
    // Whether the stored record holds a game to resume.
    virtual bool HasStoredGame() const = 0;
    // The hand card the player picked, which the record stores at once.
    virtual void StoreInputTefuda(int slot) = 0;
    virtual void SaveRecords() = 0;
    virtual void CheckRecords(const GameAction& records) = 0;
    virtual void ResetRecords() = 0;
    // The next game after a restart: the stored one, resumed.
    virtual void StartAgain() = 0;

    void DropGame();
    void Receive(const GameAction& action);
    void CountSave();
    void Restart();

    RecordedRunSettings _run;
    std::unique_ptr<KoikoiMain> _main;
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

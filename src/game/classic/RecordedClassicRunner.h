// Plays whole classic matches headless through the real save data, as RecordedMatchRunner plays endless
// games: the engine driven frame by frame with a fixed frame time, the auto-player answering for the
// player, ClassicRecords saving the running match into the data directory at every SaveData action and
// result. With `resumeEvery` K the running match is thrown away after every K-th save that leaves a
// match to resume and restored as a restart of the program would; the actions a resume sends again are
// reported as its prelude, so that without them the stream equals that of straight play.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "game/ResumePrelude.h"
#include "game/classic/ClassicRecords.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"

namespace koikoi {

class RecordedClassicRunner {
public:
    struct Settings {
        std::filesystem::path dataDirectory;
        float frameTime = 1.0f / 60.0f;
        bool tsukiHana = false;
        bool kuttukiTeshi = false;
        int animationSpeed = 0;
        int resumeEvery = 0;  // 0: play straight through
        ClassicRecords::NewMatch newMatch;
        // The computer side by ClassicOpponents index (nullptr: the seed's opponent), and the player's seat
        // (nullptr: the auto-player's own rules). They must outlive the runner.
        std::array<IOpponent*, ClassicOpponentCount> opponents{};
        IOpponent* player = nullptr;
    };

    explicit RecordedClassicRunner(Settings settings);
    ~RecordedClassicRunner();
    RecordedClassicRunner(const RecordedClassicRunner&) = delete;
    RecordedClassicRunner& operator=(const RecordedClassicRunner&) = delete;

    // Starts the program on the data directory (false when the stored data cannot be loaded).
    bool Boot();
    // The next match: the suspended one is resumed (true), otherwise a new one starts at `startTime`.
    bool StartMatch(int startTime);
    void Frame();
    bool IsGameOver() const { return _gameOver; }

    KoikoiMain& Main() { return *_main; }
    const KoikoiMain& Main() const { return *_main; }
    const ClassicMatch& Match() const { return _records->Match(); }
    long long Saves() const { return _saves; }
    long long Restarts() const { return _restarts; }
    long long FailedSaves() const;

    std::function<void(const GameAction&, bool prelude)> onAction;
    // After the match has been restored from storage, once the synchronous part of the prelude is sent.
    std::function<void(const KoikoiMain&)> onResumed;

private:
    void CreateMatch(int startTime);
    void Receive(const GameAction& action);
    void CountSave();
    void Restart();

    Settings _settings;
    std::unique_ptr<KoikoiMain> _main;
    std::unique_ptr<ClassicRecords> _records;
    AutoPlayer _autoPlayer;
    int _startTime = 0;
    bool _gameOver = false;
    bool _killed = false;
    ResumePrelude _prelude;
    long long _saves = 0;
    long long _restarts = 0;
    long long _failedSavesBefore = 0;
};

}  // namespace koikoi

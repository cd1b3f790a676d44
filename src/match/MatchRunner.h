// Plays whole games headless: the real KoikoiMain driven frame by frame with a fixed frame time,
// the AutoPlayer answering for the player, and the record keeping the engine relies on (saving
// at every SaveData and result, the lifetime counters that steer the rigging) kept in memory;
// the saves' snapshots are taken for a receiver of onSave.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "match/MemoryMatchRecords.h"
#include "match/SavedGame.h"

namespace koikoi {

class MatchRunner {
public:
    struct Settings {
        float frameTime = 1.0f / 60.0f;
        bool tsukiHana = false;
        bool kuttukiTeshi = false;
        int animationSpeed = 0;
        // Who plays each seat (nullptr: the seed's opponent, and the auto-player's own rules for
        // the player) and whether the deal and draws may be rigged. The opponents must outlive
        // the runner.
        IOpponent* opponent = nullptr;
        IOpponent* player = nullptr;
        bool rigging = true;
    };

    // Which results have been counted into the lifetime records (a result shown again after
    // resuming is not counted twice).
    struct Bookkeeping {
        int gameId = 0;
        int countedGameId = -1;
        int countedRounds = 0;
        friend bool operator==(const Bookkeeping&, const Bookkeeping&) = default;
    };

    // Everything a restart of the program would find in storage at a save point.
    struct Stored {
        SavedGame game;
        MemoryMatchRecords records;
        Bookkeeping bookkeeping;
    };

    MatchRunner(MemoryMatchRecords& records, Settings settings);

    // A new game with the generator seeded from `seed`, as a fresh game record does.
    void StartGame(std::uint32_t seed);
    // A fresh engine restored from a save, with a freshly created generator (as after a restart).
    void Resume(const Stored& stored);

    // One frame: DoUpdate, then the auto-player.
    void Frame();
    // The auto-player alone (after Resume, where the frame's update has already happened).
    void Act() { _autoPlayer.Act(*_main); }
    bool IsGameOver() const;

    KoikoiMain& Main() { return *_main; }
    const KoikoiMain& Main() const { return *_main; }
    // What the last save point stored; taken while onSave is set (without it the runner only
    // reseeds the generator as a save does, the game going on the same).
    const Stored& LastStored() const { return _stored; }
    const Settings& GetSettings() const { return _settings; }

    // Every action, after the runner has handled it.
    std::function<void(const GameAction&)> onAction;
    // Each save point, with what a restart would load from it.
    std::function<void(const Stored&)> onSave;
    // A round result counted into the lifetime records (not called for a result shown again).
    std::function<void(const KoikoiMain&)> onRoundCounted;

private:
    void CreateEngine();
    void Receive(const GameAction& action);
    void CountResult();
    void SaveNow(bool agari);
    int LifeAfterResult() const;

    MemoryMatchRecords& _records;
    Settings _settings;
    std::unique_ptr<KoikoiMain> _main;
    AutoPlayer _autoPlayer;
    Bookkeeping _bookkeeping;
    Stored _stored;
    bool _gameOverShown = false;
};

}  // namespace koikoi

// Plays whole classic matches headless through the real save data, as RecordedMatchRunner plays endless
// games: the engine driven frame by frame with a fixed frame time, the auto-player answering for the
// player, ClassicRecords saving the running match into the data directory at every SaveData action and
// result. With `resumeEvery` K the running match is thrown away after every K-th save that leaves a
// match to resume and restored as a restart of the program would; the actions a resume sends again are
// reported as its prelude, so that without them the stream equals that of straight play.
#pragma once

#include <array>
#include <memory>

#include "game/RecordedRunner.h"
#include "game/classic/ClassicRecords.h"

namespace koikoi {

class RecordedClassicRunner : public RecordedRunner {
public:
    struct Settings : RecordedRunSettings {
        ClassicRecords::NewMatch newMatch;
        // The computer side by ClassicOpponents index (nullptr: the seed's opponent), and the player's seat
        // (nullptr: the auto-player's own rules). They must outlive the runner.
        std::array<IOpponent*, ClassicOpponentCount> opponents{};
        IOpponent* player = nullptr;
    };

    explicit RecordedClassicRunner(Settings settings);
    ~RecordedClassicRunner();

    // The next match: the suspended one is resumed (true), otherwise a new one starts at `startTime`.
    bool StartMatch(int startTime);
    const ClassicMatch& Match() const { return _records->Match(); }

private:
    bool HasStoredGame() const override;
    void StoreInputTefuda(int slot) override;
    void SaveRecords() override;
    void CheckRecords(const GameAction& records) override;
    void ResetRecords() override;
    void StartAgain() override;

    Settings _settings;
    std::unique_ptr<ClassicRecords> _records;
};

}  // namespace koikoi

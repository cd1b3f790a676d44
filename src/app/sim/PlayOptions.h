// The options `play` takes whether it plays straight or through stored data (StoredPlay.cpp), read and
// checked in one place, and the pieces both ways of playing share: the actions file and the frame loop
// of one game with its checks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/SimCommand.h"
#include "match/ActionLogFile.h"
#include "match/MatchChecker.h"

namespace koikoi {
struct GameAction;
}

namespace koikoi::sim {

struct PlayOptions {
    long long games = 1;
    long long seed = 1;
    float frameTime = 1.0f / 60.0f;
    int animationSpeed = 0;
    bool tsukiHana = false;
    bool kuttukiTeshi = false;
    bool json = false;
    bool check = false;
    std::optional<std::string> actionsPath;

    // Copies the rules and the pace into a runner's settings.
    template <class Settings>
    void ApplyTo(Settings& settings) const {
        settings.frameTime = frameTime;
        settings.animationSpeed = animationSpeed;
        settings.tsukiHana = tsukiHana;
        settings.kuttukiTeshi = kuttukiTeshi;
    }
};

// Throws UsageError for an option `play` does not know or a stray argument; `moreOptions` are the
// caller's own options that take a value, besides the shared ones.
void RejectStrayPlayArguments(const Args& args, const std::vector<std::string_view>& moreOptions = {});
// Reads the shared options (UsageError on a malformed or out-of-range value); the seed may run from 0
// to `maxSeed`.
PlayOptions ReadPlayOptions(const Args& args, long long maxSeed);

// The actions file: every action as a JSON line, the prelude of a resume marked. Without a path it
// writes nothing.
class ActionsFile {
public:
    explicit ActionsFile(const std::optional<std::string>& path);  // UsageError when it cannot be made
    // Inline, as the simulator calls it for every action, mostly with no file.
    void Write(const GameAction& action, bool prelude = false) {
        if (_log.IsOpen()) _log.Write(action, prelude);
    }
    // The line {"Prelude":true,"Resume":N} before the prelude of restart N.
    void MarkResume(long long restart);
    // Flushes the file; false (after saying so on stderr) when writing it failed.
    bool Finish();

private:
    ActionLogFile _log;
};

// A game that has not ended after this many frames (over 90 hours of play) has stalled.
constexpr long long kMaxFramesPerGame = 20'000'000;

void ReportCheckFailure(const std::string& game, long long frame, int round, const std::string& failure);
void ReportStalledGame(const std::string& game, long long frames);

// Plays the started game of `runner` to its end, the card invariants checked every frame when `checker`
// is given. Returns the frames played, or nothing once a check failed or the game stalled (reported on
// stderr, `game` naming the game, as "game 3 (seed 44)").
template <class Runner>
std::optional<long long> PlayToEnd(Runner& runner, MatchChecker* checker, const std::string& game) {
    long long frames = 0;
    while (!runner.IsGameOver()) {
        runner.Frame();
        ++frames;
        if (checker) {
            if (const auto failure = checker->Check(runner.Main())) {
                ReportCheckFailure(game, frames, runner.Main().Rounds, *failure);
                return std::nullopt;
            }
        }
        if (frames > kMaxFramesPerGame) {
            ReportStalledGame(game, frames);
            return std::nullopt;
        }
    }
    return frames;
}

}  // namespace koikoi::sim

// The headless auto-player: plays whole games through the real scenes by making the taps and key
// presses a player would make. It feeds synthetic pointer and key events into the frame's input
// (it is the first component of the run, so its update comes before everyone else's) and never
// calls the game's operations itself. With checking on it verifies the card invariant every frame
// and the board against the engine whenever the board has come to rest at the player's turn.
//
// Screens other than the game come with their own handlers (AddScreenHandler): the title's start
// and resume buttons, for example. After the last game it quits the program once the game scene
// has been left.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/autoplay/AutoplayOptions.h"
#include "match/ActionLogFile.h"
#include "match/MatchChecker.h"

namespace koikoi {
class GameController;
}

namespace koikoi::autoplay {

class AutoplayDriver : public engine::Component {
public:
    struct Report {
        int gamesFinished = 0;
        int turns = 0;
        int suspensions = 0;
        int resumes = 0;
        std::int64_t boardChecks = 0;
        std::int64_t invariantChecks = 0;
        bool quitAfterSuspensions = false;  // the run ended at the title after its suspensions
        std::optional<std::string> quitAt;  // the --quit-at moment the run ended at
        std::optional<std::string> failure;
    };
    // What the last run did (kept after the driver is gone).
    static Report& LastReport();

    // Acts for a screen that is not the game; true when it did something (or is waiting for its
    // screen to settle) this frame.
    using ScreenHandler = std::function<bool(AutoplayDriver&)>;
    static void AddScreenHandler(ScreenHandler handler);
    // Runs when a game is over, just before the auto-player leaves the game-over screen (test set-ups
    // change the records there, before the game decides on the print draw).
    using GameOverHook = std::function<void(AutoplayDriver&)>;
    static void AddGameOverHook(GameOverHook hook);

    explicit AutoplayDriver(AutoplayOptions options);
    ~AutoplayDriver() override;

    // ---- the input path ----
    // A press at a screen pixel (y from the top) this frame and its release on the next.
    void Tap(engine::Vec2 pixel);
    // The centre of a UI element's rectangle, in screen pixels; none when it is not on a canvas.
    std::optional<engine::Vec2> PixelOf(const engine::Node& node) const;
    // Taps the centre of a UI element; false when it has none.
    bool TapNode(const engine::Node& node);
    void PressKey(std::int32_t key);
    // No further decision for this many frames.
    void Wait(int frames) { _cooldown = std::max(_cooldown, frames); }

    const AutoplayOptions& Options() const { return _options; }
    Report& GetReport() { return LastReport(); }
    std::mt19937& Random() { return _random; }
    void Fail(std::string message);
    // Logs "autoplay: moment NAME at frame F" the first time a moment comes (for screenshots of a
    // repeatable run).
    bool Moment(const std::string& name);
    // The run has reached one of the --quit-at moments (kQuitMoments): when it is the one asked for,
    // the program quits the given seconds later (at once for 0).
    void ReachQuitMoment(const std::string& moment);
    // Whether the next game should be started (fewer games finished than asked for).
    bool WantsMoreGames() const { return LastReport().gamesFinished < _options.games; }

protected:
    void Update() override;

private:
    struct Pending {
        enum class Kind { Release, KeyUp } kind;
        engine::Vec2 pixel;
        std::int32_t key = 0;
    };
    void FeedPending();
    bool QuitTimerRunsOut();
    void WatchQuitMoments(GameController& controller);
    void PlayGame(GameController& controller);
    void Check(GameController& controller);
    void Attach(GameController& controller);
    void Observe(GameController& controller, const GameAction& action, bool prelude);
    bool ActOnDialogs(GameController& controller);
    static std::vector<ScreenHandler>& Handlers();
    static std::vector<GameOverHook>& GameOverHooks();

    AutoplayOptions _options;
    std::mt19937 _random;
    std::vector<Pending> _pending;
    int _cooldown = 0;
    engine::Ref<GameController> _controller;
    MatchChecker _checker;
    bool _checkedThisTurn = false;
    bool _suspending = false;
    int _dialogFrames = 0;
    double _idleSeconds = 0;
    int _noScreenFrames = 0;
    std::set<std::string> _moments;
    std::int64_t _captureFrame = -1;
    ActionLogFile _actions;
    std::string _actionsError;
    bool _quitArmed = false;
    double _quitIn = 0;
    bool _holdingLift = false;  // --quit-at lift: a hand card is held pressed until the quit
};

// Makes the driver the first component of the run (call after the App's Init, before Run).
AutoplayDriver& InstallAutoplay(engine::Runtime& runtime, const AutoplayOptions& options);
// The program's exit code after an autoplay run: `appCode`, or 1 when a check failed or fewer
// games than asked for were finished (unless the run quit after its suspensions).
int AutoplayExitCode(int appCode, const AutoplayOptions& options);

}  // namespace koikoi::autoplay

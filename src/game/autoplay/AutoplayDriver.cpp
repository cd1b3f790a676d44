/*
 * Plays the game unattended by feeding mouse and key input and reading the scene's state, while it
 * records actions, checks invariants and decides when the run ends. Update first releases what was
 * pressed earlier and runs the quit timer, then either plays a started game scene or offers the
 * frame to the registered screen handlers. Attach hooks a new controller so that its actions reach
 * Observe. Results gather in the static LastReport, which outlives the driver and which
 * AutoplayExitCode turns into the exit code.
 */
#include "game/autoplay/AutoplayDriver.h"

#include <SDL_keycode.h>

#include <limits>
#include <utility>

#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/GameController.h"
#include "game/GameOver.h"
#include "game/GameView.h"
#include "game/KoikoiDialog.h"
#include "game/KoikoiUi.h"
#include "game/MenuDialog.h"
#include "game/ResultDialog.h"
#include "game/classic/ClassicTable.h"
#include "match/AutoPlayer.h"

namespace koikoi::autoplay {

using engine::Vec2;
using Input = KoikoiMain::InputState;

namespace {

// Frames a dialog is left to fade in before the auto-player answers it.
constexpr int kDialogSettleFrames = 24;
// Game time without any progress after which the run counts as stuck.
constexpr double kStuckSeconds = 120;

// A rectangle with y 100 and height 50 on a screen 1080 high has its centre 125 from the bottom,
// so the pixel's y is 955.
Vec2 Centre(const engine::Rect& r, float screenHeight) {
    // Board rectangles count y from the bottom; input pixels from the top.
    return {r.x + r.width * 0.5f, screenHeight - (r.y + r.height * 0.5f)};
}

// A node without a CanvasGroup counts as settled as soon as it is active; one with a group must be
// fully opaque and accept input.
bool Settled(const engine::Node& node) {
    const auto* group = node.GetComponent<engine::CanvasGroup>();
    return node.ActiveInHierarchy() && (!group || (group->alpha >= 1 && group->interactable));
}

}  // namespace

AutoplayDriver::Report& AutoplayDriver::LastReport() {
    static Report report;
    return report;
}

// The list is a function-local static, made on first use, so a handler can be added before any
// driver exists and whatever the order in which globals are initialised.
std::vector<AutoplayDriver::ScreenHandler>& AutoplayDriver::Handlers() {
    static std::vector<ScreenHandler> handlers;
    return handlers;
}

void AutoplayDriver::AddScreenHandler(ScreenHandler handler) {
    Handlers().push_back(std::move(handler));
}

std::vector<AutoplayDriver::GameOverHook>& AutoplayDriver::GameOverHooks() {
    static std::vector<GameOverHook> hooks;
    return hooks;
}

void AutoplayDriver::AddGameOverHook(GameOverHook hook) {
    GameOverHooks().push_back(std::move(hook));
}

AutoplayDriver::AutoplayDriver(AutoplayOptions options) : _options(options), _random(options.seed) {
    // The report is static and would otherwise carry over the counts of an earlier driver in the
    // same process.
    LastReport() = {};
    // A file that cannot be opened is only noted here; the first Update passes the message to
    // Fail.
    if (!_options.actionsPath.empty() && !_actions.Open(_options.actionsPath, _actionsError))
        _actionsError = "--actions: " + _actionsError;
}

AutoplayDriver::~AutoplayDriver() {
    // The game scene may outlive the driver: it must not call back into it.
    if (GameController* controller = _controller.Get()) controller->onAction = nullptr;
    if (!_actions.Finish()) Log::Error("autoplay: writing the actions file failed");
}

// Keeps the first failure for the report and only logs later ones, which may merely follow from
// it. Quit does not unwind the caller, so callers return by themselves, and Update stops acting
// once a failure is set.
void AutoplayDriver::Fail(std::string message) {
    Log::Error("autoplay: " + message);
    if (!LastReport().failure) LastReport().failure = std::move(message);
    GetRuntime().Quit();
}

// Returns true only the first time a name is reached, so it also serves as a once-per-run gate.
bool AutoplayDriver::Moment(const std::string& name) {
    if (!_moments.insert(name).second) return false;
    Log::Info("autoplay: moment " + name + " at frame " + std::to_string(GetRuntime().Time().frameCount));
    return true;
}

// Arms the quit timer the first time the chosen moment comes; repeats and other moments are
// ignored, so callers may report a moment every frame. With a delay of 0 the quit follows at once,
// in this same call.
void AutoplayDriver::ReachQuitMoment(const std::string& moment) {
    if (!_options.quitAt || _quitArmed || LastReport().quitAt || moment != _options.quitAt->moment) return;
    _quitArmed = true;
    _quitIn = _options.quitAt->seconds;
    Log::Info("autoplay: reached " + moment + " at frame " + std::to_string(GetRuntime().Time().frameCount) +
              ", quitting " + std::to_string(_quitIn) + " s later");
    QuitTimerRunsOut();
}

// Keeps returning true after the quit has been requested, so Update does nothing more in frames
// that still run. The timer is armed only when quitAt holds a value, which the lines below rely
// on.
bool AutoplayDriver::QuitTimerRunsOut() {
    if (LastReport().quitAt) return true;
    if (!_quitArmed || _quitIn > 0) return false;
    Log::Info("autoplay: quitting at " + _options.quitAt->moment + " (frame " +
              std::to_string(GetRuntime().Time().frameCount) + ")");
    LastReport().quitAt = _options.quitAt->moment;
    GetRuntime().Quit();
    return true;
}

void AutoplayDriver::WatchQuitMoments(GameController& controller) {
    if (!_options.quitAt) return;
    if (controller.koikoiDialog && controller.koikoiDialog->IsShowing()) ReachQuitMoment("koikoi");
    if (controller.resultDialog && controller.resultDialog->IsShowing()) ReachQuitMoment("result");
}

// Only the press is fed now. The release waits in _pending for the next Update, so that the game
// sees button down and button up in different frames, as with a real tap.
void AutoplayDriver::Tap(Vec2 pixel) {
    engine::Input& input = GetRuntime().GetInput();
    input.FeedMouseMotion(pixel);
    input.FeedMouseButton(engine::MouseButton::Left, true, pixel);
    _pending.push_back({Pending::Kind::Release, pixel});
    _idleSeconds = 0;
    Wait(2);
}

void AutoplayDriver::PressKey(std::int32_t key) {
    GetRuntime().GetInput().FeedKey(key, true);
    _pending.push_back({Pending::Kind::KeyUp, {}, key});
    _idleSeconds = 0;
    Wait(2);
}

// Gives the centre of the node's rectangle in input pixels, or nothing when the node has no
// RectTransform or no canvas above it; TapNode then reports false and taps nothing.
std::optional<Vec2> AutoplayDriver::PixelOf(const engine::Node& node) const {
    auto* canvas = node.GetComponentInParent<engine::Canvas>();
    auto* rect = node.GetComponent<engine::RectTransform>();
    if (!canvas || !rect) return std::nullopt;
    const engine::Rect bounds = rect->CanvasBounds();
    return canvas->CanvasToPixel({bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f});
}

bool AutoplayDriver::TapNode(const engine::Node& node) {
    const auto pixel = PixelOf(node);
    if (!pixel) return false;
    Tap(*pixel);
    return true;
}

void AutoplayDriver::FeedPending() {
    if (_pending.empty()) return;
    engine::Input& input = GetRuntime().GetInput();
    for (const Pending& p : _pending) {
        if (p.kind == Pending::Kind::Release) {
            input.FeedMouseMotion(p.pixel);
            input.FeedMouseButton(engine::MouseButton::Left, false, p.pixel);
        } else {
            input.FeedKey(p.key, false);
        }
    }
    _pending.clear();
}

void AutoplayDriver::Update() {
    if (!_actionsError.empty()) {
        Fail(std::exchange(_actionsError, {}));
        return;
    }
    // Comes before the failure check and the cooldowns below, so a button or key already pressed
    // is let go even when the driver takes no further step.
    FeedPending();
    if (LastReport().failure) return;
    // The mode of the run is the one the title offers first and the game scene plays.
    if (_options.classic && SaveDataManager::Instance().IsLoadSuccess())
        SaveDataManager::Instance().ClassicData().LastMode = *_options.classic ? 1 : 0;
    // The quit delay runs on unscaled time, so the game's simulation speed does not stretch or
    // shorten it; the idle time below uses scaled time.
    if (_quitArmed) _quitIn -= GetRuntime().Time().unscaledDeltaTime;
    if (QuitTimerRunsOut()) return;
    const float dt = GetRuntime().Time().deltaTime;
    _idleSeconds += dt;
    GameController* controller = GetRuntime().FindObjectOfType<GameController>();
    if (controller && controller->IsStarted()) {
        _noScreenFrames = 0;
        // A new game scene brings a new controller, so this attaches once per scene and not in
        // each frame.
        if (_controller.Get() != controller) Attach(*controller);
        // Checks and quit moments come before the cooldown test, so they go on in the frames where
        // the driver is only waiting.
        if (_options.check) Check(*controller);
        WatchQuitMoments(*controller);
        if (_holdingLift) return;  // the lifted card stays held until the quit
        // A negative _captureFrame means that no move to the field has been seen. After the moment
        // it is set to the largest value, which stops both this test and Observe from setting it
        // again.
        if (_captureFrame >= 0 && GetRuntime().Time().frameCount >= _captureFrame) {
            Moment("capture");
            _captureFrame = std::numeric_limits<std::int64_t>::max();
        }
        // Taps, key presses and observed actions set the idle time back to zero, so this trips
        // only when neither the driver nor the game has done anything for the whole span.
        if (_idleSeconds > kStuckSeconds) {
            Fail("no progress for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in state " +
                 std::to_string(static_cast<int>(controller->Main().GetState())));
            return;
        }
        if (_cooldown > 0) {
            --_cooldown;
            return;
        }
        if (!GetRuntime().GetInput().IsInputEnabled() || controller->IsLeaving()) return;
        PlayGame(*controller);
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    if (!GetRuntime().GetInput().IsInputEnabled()) return;
    // Tested only while no started game scene is found, so a run with this option ends after the
    // suspended game has been left, not in the middle of leaving it.
    if (_options.quitAfterSuspensions && LastReport().suspensions >= *_options.quitAfterSuspensions) {
        Log::Info("autoplay: quitting after " + std::to_string(LastReport().suspensions) + " suspensions");
        LastReport().quitAfterSuspensions = true;
        GetRuntime().Quit();
        return;
    }
    // Screens finish what they are doing (a print draw after the last game) before the run ends.
    for (const ScreenHandler& handler : Handlers())
        if (handler(*this)) {
            _noScreenFrames = 0;
            return;
        }
    if (!WantsMoreGames()) {
        Log::Info("autoplay: " + std::to_string(LastReport().gamesFinished) + " games played");
        GetRuntime().Quit();
        return;
    }
    // A screen the auto-player cannot leave: give up after a while rather than run for ever.
    if (++_noScreenFrames > 60 * 20) Fail("no way into a game from this screen");
}

// Starts the bookkeeping afresh for this controller: the checker takes the engine's present state
// as its base, and the flags of the previous game are cleared.
void AutoplayDriver::Attach(GameController& controller) {
    _controller = &controller;
    _checker.Reset(controller.Main());
    _checkedThisTurn = false;
    _suspending = false;
    _dialogFrames = 0;
    if (controller.IsResumed()) {
        _actions.MarkResume(++LastReport().resumes);
        // These actions were sent while the game loaded, before onAction is set below, so they are
        // written here and marked as prelude; the file would lack them otherwise.
        for (const GameAction& action : controller.LoadActions()) _actions.Write(action, true);
    } else {
        SaveDataManager& data = SaveDataManager::Instance();
        _actions.MarkNewGame(controller.Classic() ? data.ClassicData().StartTime : data.GameData().GameStartTime);
    }
    // The callback holds references that can be tested, not bare pointers, because either the
    // driver or the controller may be gone when an action is sent.
    engine::Ref<GameController> ref = &controller;
    engine::Ref<AutoplayDriver> self = this;
    controller.onAction = [self, ref](const GameAction& action, bool prelude) {
        if (!self || !ref) return;
        self->Observe(*ref, action, prelude);
    };
}

void AutoplayDriver::Observe(GameController& controller, const GameAction& action, bool prelude) {
    _actions.Write(action, prelude);
    _checker.Observe(action, controller.Main());
    _idleSeconds = 0;
    if (action.Kind == GameActionKind::MoveFormYamaToTefuda) ReachQuitMoment("deal");
    if (action.Kind == GameActionKind::ShowGameOver) ReachQuitMoment("gameover");
    // Only the first such action sets the frame: sent at frame 600, it makes the capture moment
    // due at frame 625, when the move is under way on the screen.
    if (action.Kind == GameActionKind::MoveToBafuda && _captureFrame < 0)
        _captureFrame = GetRuntime().Time().frameCount + 25;
}

void AutoplayDriver::Check(GameController& controller) {
    KoikoiMain& main = controller.Main();
    ++LastReport().invariantChecks;
    // The engine's cards are checked on each call, whatever the view is doing, as they do not
    // depend on animations.
    if (auto failure = _checker.Check(main)) {
        Fail("card invariant: " + *failure);
        return;
    }
    GameView* view = controller.gameView;
    if (!view) return;
    // The view trails the engine while cards move, so the two are compared only when the player is
    // to pick a hand card and the view is idle. Once per such rest is enough; leaving it arms the
    // comparison again.
    const bool atRest = main.GetInputState() == Input::SelectTefuda && view->IsIdle();
    if (!atRest) {
        _checkedThisTurn = false;
        return;
    }
    if (_checkedThisTurn) return;
    _checkedThisTurn = true;
    ++LastReport().boardChecks;
    if (auto mismatch = view->VerifyAgainst(main)) Fail("board: " + *mismatch);
}

// Returns true when a dialog has claimed the frame, whether or not it was tapped, so that PlayGame
// leaves the board beneath alone.
bool AutoplayDriver::ActOnDialogs(GameController& controller) {
    KoikoiMain& main = controller.Main();
    // Counts calls in a row that find the dialog settled and returns true from the 25th on; one
    // unsettled call starts the count again.
    auto settled = [this](const engine::Node& node) {
        if (!Settled(node)) {
            _dialogFrames = 0;
            return false;
        }
        return ++_dialogFrames > kDialogSettleFrames;
    };
    // True at a count of 12, halfway through the wait. It reads the count that settled advances,
    // so settled must be called first, which is why the callers store its result before testing
    // it.
    auto half = [this] { return _dialogFrames == kDialogSettleFrames / 2; };
    if (controller.gameOver && controller.gameOver->IsButtonShown()) {
        const bool ready =
            controller.gameOver->button && settled(controller.gameOver->buttonPanel->GetNode());
        if (half()) Moment("gameover");
        if (!ready) return true;
        ++LastReport().gamesFinished;
        Log::Info("autoplay: game " + std::to_string(LastReport().gamesFinished) + " over with " +
                  std::to_string(main.Score) + " points after " + std::to_string(main.Rounds) + " rounds");
        // The hooks run before the tap, while the game-over panel is still on the screen.
        for (const GameOverHook& hook : GameOverHooks()) hook(*this);
        TapNode(controller.gameOver->button->GetNode());
        return true;
    }
    if (controller.classicTable && controller.classicTable->IsShowing()) {
        if (!settled(controller.classicTable->GetNode()) || !controller.classicTable->button) return true;
        // The table also shows between months; only the final one ends the match and counts as a
        // game. The button is tapped in both cases.
        if (controller.classicTable->IsFinal()) {
            Moment("gameover");
            ++LastReport().gamesFinished;
            const ClassicMatch& match = controller.Classic()->Match();
            Log::Info("autoplay: classic match " + std::to_string(LastReport().gamesFinished) + " over, " +
                      std::to_string(match.Total(0)) + " to " + std::to_string(match.Total(1)) + " after " +
                      std::to_string(match.Table().size()) + " months");
        }
        TapNode(controller.classicTable->button->GetNode());
        return true;
    }
    if (controller.resultDialog && controller.resultDialog->IsShowing()) {
        // CanClose already includes a wait after the total, so no settle count is needed. The tap
        // lands near the bottom edge, since input y grows downward.
        if (controller.resultDialog->CanClose()) {
            if (controller.resultDialog->YakuCount() >= 2) Moment("result");
            const auto& screen = GetRuntime().Screen();
            Tap({screen.width * 0.5f, screen.height * 0.96f});
        }
        return true;
    }
    if (controller.koikoiDialog && controller.koikoiDialog->IsShowing()) {
        engine::Node& dialog = controller.koikoiDialog->GetNode();
        const bool ready = settled(dialog);
        if (half()) Moment("koikoi");
        if (!ready) return true;
        const bool koikoi = AutoPlayer::WantsKoikoi(main);
        if (engine::Node* button = dialog.Find(koikoi ? "Koikoi" : "Stop")) TapNode(*button);
        return true;
    }
    if (controller.menuDialog && controller.menuDialog->GetNode().ActiveSelf()) {
        engine::Node& menu = controller.menuDialog->GetNode();
        if (!settled(menu)) return true;
        // PlayGame sets _suspending before it opens the menu, and that decides which button is
        // pressed. A menu found open without it is simply closed again.
        engine::Node* button = menu.Find(_suspending ? "Suspension" : "Resume");
        if (button) TapNode(*button);
        if (_suspending) ++LastReport().suspensions;
        _suspending = false;
        return true;
    }
    // With no dialog open the count returns to zero, so the next dialog gets its full wait.
    _dialogFrames = 0;
    return false;
}

// Makes at most one move per call and returns without a tap when the board is not ready or no
// valid slot is found; a later Update tries again.
void AutoplayDriver::PlayGame(GameController& controller) {
    if (ActOnDialogs(controller)) return;
    KoikoiMain& main = controller.Main();
    GameView* view = controller.gameView;
    if (!view) return;
    const float height = static_cast<float>(GetRuntime().Screen().height);
    switch (main.GetInputState()) {
        case Input::SelectTefuda: {
            if (!view->IsIdle()) return;
            // Moment stands last in the condition, so the name is used up only when the full first
            // hand is really there. The next call passes this test and plays on.
            if (main.Rounds == 1 && main.GetTefudaList(0).GetCount() == 8 && Moment("deal")) {
                Wait(6);
                return;
            }
            // The draw runs from 0 to 99, so a setting of 5 succeeds for 0 to 4, 5 times in 100.
            // It comes from the driver's own generator, seeded by the options, and leaves the
            // game's untouched.
            if (_options.suspendPercent > 0 && controller.koikoiUi && controller.koikoiUi->IsMenuActive() &&
                std::uniform_int_distribution<int>(0, 99)(_random) < _options.suspendPercent) {
                _suspending = true;
                TapNode(controller.koikoiUi->menu->GetNode());
                return;
            }
            const int slot = main.ThinkCpu(0);
            if (slot < 0 || slot > 7) return;
            if (_options.quitAt && _options.quitAt->moment == "lift") {
                // Press the card and keep it held: the card is lifted when the program quits.
                const Vec2 pixel = Centre(view->GetScreenTefudaRects()[static_cast<size_t>(slot)], height);
                engine::Input& input = GetRuntime().GetInput();
                input.FeedMouseMotion(pixel);
                input.FeedMouseButton(engine::MouseButton::Left, true, pixel);
                // No release is queued, and Update returns early while this flag is set, so the
                // button stays down.
                _holdingLift = true;
                ReachQuitMoment("lift");
                return;
            }
            ++LastReport().turns;
            Tap(Centre(view->GetScreenTefudaRects()[static_cast<size_t>(slot)], height));
            Wait(10);
            return;
        }
        case Input::SelectMultiTefuda:
        case Input::SelectMultiMekuri: {
            if (!view->IsIdle()) return;
            const std::vector<int> targets = main.GetTargetList();
            // The index counts within the target list, not the field: with targets 3 and 9, index
            // 1 means field slot 9.
            const int index = AutoPlayer::BestTargetIndex(main);
            if (index < 0 || index >= static_cast<int>(targets.size())) return;
            const int slot = targets[static_cast<size_t>(index)];
            if (slot < 0 || slot > 15) return;
            Tap(Centre(view->GetScreenBafudaRects()[static_cast<size_t>(slot)], height));
            Wait(10);
            return;
        }
        case Input::AddTouchCount: {
            const auto& screen = GetRuntime().Screen();
            Tap({screen.width * 0.5f, screen.height * 0.5f});
            Wait(20);
            return;
        }
        case Input::None:
            return;
    }
}

AutoplayDriver& InstallAutoplay(engine::Runtime& runtime, const AutoplayOptions& options) {
    // The node lives in the persistent scene, so the driver stays while the title and game scenes
    // come and go.
    engine::Node& node = runtime.Scenes().Persistent().CreateNode("Autoplay");
    return node.AddComponent<AutoplayDriver>(options);
}

// A failure gives 1 whatever the program returned. Too few games also give 1, for example 2 of 3,
// unless the run ended early by one of the two quit options; otherwise the program's own code
// passes through.
int AutoplayExitCode(int appCode, const AutoplayOptions& options) {
    const auto& report = AutoplayDriver::LastReport();
    if (report.failure) return 1;
    if (report.gamesFinished < options.games && !report.quitAfterSuspensions && !report.quitAt) {
        Log::Error("autoplay: " + std::to_string(report.gamesFinished) + " of " +
                   std::to_string(options.games) + " games finished");
        return 1;
    }
    return appCode;
}

}  // namespace koikoi::autoplay

// koikoi-board-preview: the board of a real game in a window (or headless), stopped at a chosen
// moment and saved as a PNG, to look at the table as a player sees it.
//
//   koikoi-board-preview [engine options] [--moment deal|mid|capture] [--seed N] [--out FILE]
//
// deal: the first hand choice after the deal; mid: the hand choice after a few turns, with a card
// lifted; capture: the capture burst of the first capture. Exit status 0 when the picture was saved.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/App.h"
#include "engine/Runtime.h"
#include "game/BoardServices.h"
#include "game/GameInputController.h"
#include "game/GameView.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "rules/GameRandom.h"

namespace {

using namespace koikoi;
using namespace koikoi::engine;

// The first three fields come from this tool's own arguments; the language flag follows the
// engine's language option.
struct PreviewSettings {
    std::string moment = "deal";
    std::uint32_t seed = 3;
    std::string out = "board.png";
    bool japanese = false;
};

// Plays a real game inside the scene: the engine's actions go to the view, and the player's
// choices come back as queued taps that the board input reads through NextTouch. Once the wanted
// moment is reached it sets _ready and stops advancing the engine.
class PreviewDriver : public Component {
public:
    PreviewDriver(const PreviewSettings& settings, GameView& view, GameInputController& input)
        : _settings(settings), _view(view), _input(input) {}

    bool Ready() const { return _ready; }
    // The taps the driver makes for the player, one per frame (read by the board input).
    BoardTouch NextTouch() {
        // With nothing queued, the default touch goes out unchanged.
        BoardTouch touch;
        if (!_taps.empty()) {
            touch = _taps.front();
            _taps.erase(_taps.begin());
        }
        return touch;
    }

protected:
    void Start() override {
        // The seed is set before the first DoUpdate, so what the game draws from this generator
        // follows --seed.
        GameRandom::Instance().SetSeed(_settings.seed);
        _main.SetActionCallback([this](GameAction action) {
            _view.ApplyAction(action);
            // Only the first such action sets the time; the check for a negative _captureAt keeps
            // later ones from moving it.
            if (action.Kind == GameActionKind::MoveToBafuda && _settings.moment == "capture" &&
                _captureAt < 0)
                _captureAt = GetRuntime().Time().time + 0.62;
        });
        _input.Initialize(_main);
        _view.SetActiveHint(true);
    }

    void Update() override {
        if (_ready) return;
        // From here on the engine is no longer updated, while the runtime goes on animating the
        // view until the burst is 0.62 seconds past its action.
        if (_captureAt >= 0) {
            if (GetRuntime().Time().time >= _captureAt) _ready = true;
            return;
        }
        _main.DoUpdate(GetRuntime().Time().deltaTime);
        const auto state = _main.GetInputState();
        if (state == KoikoiMain::InputState::None) {
            _player.Act(_main);
            return;
        }
        // Waiting for the view to come to rest lets the taps land on cards in their final places,
        // and lets the check below compare a settled board.
        if (!_view.IsIdle()) return;
        if (state == KoikoiMain::InputState::SelectTefuda) {
            if (_settings.moment == "deal" || (_settings.moment == "mid" && _turns >= 5)) {
                // A mismatch is only logged; the picture is still taken, so that it can be looked
                // at.
                if (auto mismatch = _view.VerifyAgainst(_main)) Log::Error("board preview: " + *mismatch);
                if (_settings.moment == "mid") {
                    // The lifted card is the one the engine's own choice for side 0 picks, and the
                    // field cards it can take are shown with it.
                    const int slot = _main.ThinkCpu(0);
                    const int card = _main.GetTefuda(slot);
                    _view.SetSelected(card, slot, true);
                    _input.ShowTakeBafuda(_main.GetBafudaList(), card);
                }
                _ready = true;
                return;
            }
            ++_turns;
        }
        if (state == KoikoiMain::InputState::AddTouchCount) {
            _player.Act(_main);
        } else if (_taps.empty()) {
            // A new tap is queued only after the last press and release have both been read, so
            // one choice does not pile up several pairs.
            Tap(state);
        }
    }

    // A press and a release over the slot the auto-player would choose.
    void Tap(KoikoiMain::InputState state) {
        Rect r;
        if (state == KoikoiMain::InputState::SelectTefuda) {
            r = _view.GetScreenTefudaRects()[static_cast<size_t>(_main.ThinkCpu(0))];
        } else {
            // BestTargetIndex gives a place in the target list, and the entry there is the field
            // slot whose rectangle is tapped.
            const auto targets = _main.GetTargetList();
            r = _view.GetScreenBafudaRects()[static_cast<size_t>(
                targets[static_cast<size_t>(AutoPlayer::BestTargetIndex(_main))])];
        }
        BoardTouch touch;
        touch.state = BoardTouch::State::Down;
        // The rectangles and the touches measure y from opposite edges. On a 720-pixel-high screen
        // a rectangle at y 600 with height 100 has its centre at 650, so the touch goes to 70.
        touch.touchPosition = touch.pointerPosition = {
            r.x + r.width / 2, static_cast<float>(GetRuntime().Screen().height) - (r.y + r.height / 2)};
        _taps.push_back(touch);
        // The release keeps the position of the press and is read one call later.
        touch.state = BoardTouch::State::Up;
        _taps.push_back(touch);
    }

private:
    // Held by reference: the settings live in main, which declares them before the app so that
    // they outlast this component.
    const PreviewSettings& _settings;
    GameView& _view;
    GameInputController& _input;
    KoikoiMain _main;
    AutoPlayer _player;
    std::vector<BoardTouch> _taps;
    int _turns = 0;
    double _captureAt = -1;
    bool _ready = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "koikoi-board-preview: %s\n", error.c_str());
        return 2;
    }
    PreviewSettings settings;
    settings.japanese = options.language == SystemLanguage::Japanese;
    for (size_t i = 0; i < options.extra.size(); ++i) {
        const std::string& a = options.extra[i];
        // An option given last, without its value, fails this test and ends up reported as an
        // unknown argument.
        const bool hasValue = i + 1 < options.extra.size();
        if (a == "--moment" && hasValue) {
            settings.moment = options.extra[++i];
        } else if (a == "--seed" && hasValue) {
            settings.seed = static_cast<std::uint32_t>(std::stoul(options.extra[++i]));
        } else if (a == "--out" && hasValue) {
            settings.out = options.extra[++i];
        } else {
            std::fprintf(stderr, "koikoi-board-preview: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    if (settings.moment != "deal" && settings.moment != "mid" && settings.moment != "capture") {
        std::fprintf(stderr, "koikoi-board-preview: --moment is deal, mid or capture\n");
        return 2;
    }
    // A fixed step ties the game's clock to the frame count and not to the machine's speed; an
    // explicit option still wins.
    if (!options.fixedDt) options.fixedDt = 1.0 / 60.0;

    BoardServices services;
    services.text = MessageFileTexts(settings.japanese);
    services.isJapanese = [&settings] { return settings.japanese; };
    // The touch service is needed to build the board, before the driver exists. It therefore
    // captures this pointer by reference and gives an empty touch until the scene has set it.
    PreviewDriver* driver = nullptr;
    services.touch = [&driver] { return driver ? driver->NextTouch() : BoardTouch{}; };
    SceneManager::Register("BoardPreview", [&](Scene& scene) {
        Node& root = scene.CreateNode("Game");
        GameView& view = BuildBoard(root, services);
        auto& input = root.AddComponent<GameInputController>(services);
        view.Initialize();
        driver = &root.AddComponent<PreviewDriver>(settings, view, input);
    });

    App app(options);
    if (!app.Init()) return 1;
    app.GetRuntime().Scenes().Load("BoardPreview");
    int after = 0;
    // The limit keeps a game that never reaches the moment from running for ever; at 60 steps a
    // second it is about 55 minutes of game time.
    for (int frame = 0; frame < 200000; ++frame) {
        if (!app.RunFrame()) break;
        // Only frames after Ready are counted. The capture is saved on the second of them, before
        // the burst fades; the other moments wait until the 71st, over a second, for the lifted
        // card and hints to settle.
        if (driver && driver->Ready() && ++after > (settings.moment == "capture" ? 1 : 70)) {
            const bool saved = app.SaveScreenshot(settings.out);
            app.GetRuntime().Shutdown();
            return saved ? 0 : 1;
        }
    }
    std::fprintf(stderr, "koikoi-board-preview: the moment was not reached\n");
    return 1;
}

// A board driven by a real match: a runtime without a window, the board built as the game scene
// builds it, a KoikoiMain whose actions go to the view, and an auto-player that answers once the
// cards have come to rest (through the board input's touches when asked to). After every motion has
// finished, at each moment the engine waits for the player, the view is compared with the engine.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "game/BoardServices.h"
#include "game/GameInputController.h"
#include "game/GameView.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "rules/GameRandom.h"

namespace koikoi::test {

class BoardHarness {
public:
    struct Sound {
        BoardSe se;
        double time;
    };

    explicit BoardHarness(int width = 1280, int height = 720, bool japanese = false) {
        Log::SetMinLevel(LogLevel::Error);
        SetScreen(width, height);
        services.playSe = [this](BoardSe se) { sounds.push_back({se, runtime.Time().time}); };
        services.text = MessageFileTexts(japanese);
        services.isJapanese = [japanese] { return japanese; };
        services.hideBanner = [this] { ++bannerHides; };
        services.saveInputTefuda = [this](int slot) { savedSlots.push_back(slot); };
        services.touch = [this] { return realPointer ? PointerTouch(runtime.GetInput()) : touch; };
        engine::Scene& scene = runtime.Scenes().CreateEmpty("Game");
        engine::Node& root = scene.CreateNode("Game");
        view = &BuildBoard(root, services);
        input = &root.AddComponent<GameInputController>(services);
        view->Initialize();
    }

    void SetScreen(int width, int height) {
        engine::ScreenInfo& screen = runtime.Screen();
        screen.width = screen.windowWidth = width;
        screen.height = screen.windowHeight = height;
        runtime.GetInput().SetReferenceScale(screen.ReferenceScale());
    }

    // A new game from a seed.
    void StartGame(std::uint32_t seed, int animationSpeed = 0) {
        GameRandom::Instance().SetSeed(seed);
        GameRandom::Instance().Count = 0;
        main = std::make_unique<KoikoiMain>();
        main->AnimationSpeed = animationSpeed;
        FudaObject::AnimationSpeed = animationSpeed;
        main->SetActionCallback([this](GameAction action) {
            ++actions;
            view->ApplyAction(action);
        });
        input->Initialize(*main);
    }

    // One frame; answers for the player once the board is still.
    void Frame() {
        touch = {};
        if (!queued.empty()) {
            touch = queued.front();
            queued.erase(queued.begin());
        }
        runtime.Tick(dt);
        main->DoUpdate(dt);
        ++frames;
        const auto state = main->GetInputState();
        if (state == KoikoiMain::InputState::None) {
            autoPlayer.Act(*main);
            return;
        }
        if (!view->IsIdle()) return;
        if (!answerMulti && (state == KoikoiMain::InputState::SelectMultiTefuda ||
                             state == KoikoiMain::InputState::SelectMultiMekuri))
            return;
        if (verify && !failure) {
            if (auto mismatch = view->VerifyAgainst(*main))
                failure = "frame " + std::to_string(frames) + ": " + *mismatch;
            ++checks;
        }
        if (!throughInput || state == KoikoiMain::InputState::AddTouchCount) {
            autoPlayer.Act(*main);
        } else if (queued.empty()) {
            TapForAutoPlayer(state);
        }
    }

    // Plays until the game is over (or the frame limit); false when it did not end.
    bool PlayGame(long long maxFrames = 400000) {
        for (long long i = 0; i < maxFrames; ++i) {
            if (main->GetState() == KoikoiMain::State::GameOver ||
                main->GetState() == KoikoiMain::State::Finish)
                return true;
            Frame();
            if (failure) return false;
        }
        return false;
    }

    // Plays until the engine waits for a hand card with the board still (or the frame limit).
    bool RunUntilHandChoice(long long maxFrames = 20000) {
        for (long long i = 0; i < maxFrames; ++i) {
            runtime.Tick(dt);
            main->DoUpdate(dt);
            if (main->GetInputState() == KoikoiMain::InputState::SelectTefuda && view->IsIdle()) return true;
            if (main->GetInputState() == KoikoiMain::InputState::None)
                autoPlayer.Act(*main);
            else if (view->IsIdle() && main->GetInputState() != KoikoiMain::InputState::SelectTefuda)
                autoPlayer.Act(*main);
        }
        return false;
    }

    // One frame with a given pointer state (and the engine's update).
    void Touch(BoardTouch::State state, engine::Vec2 at) {
        touch.state = state;
        touch.touchPosition = touch.pointerPosition = at;
        runtime.Tick(dt);
        main->DoUpdate(dt);
        touch = {};
    }
    // A mouse click through the engine's input: the press and the release in one frame, or in two.
    void Click(engine::Vec2 at, bool oneFrame) {
        realPointer = true;
        engine::Input& in = runtime.GetInput();
        for (int frame = 0; frame < 3; ++frame) {
            in.BeginFrame();
            if (frame == 0) in.FeedMouseButton(engine::MouseButton::Left, true, at);
            if (frame == (oneFrame ? 0 : 1)) in.FeedMouseButton(engine::MouseButton::Left, false, at);
            runtime.Tick(dt);
            main->DoUpdate(dt);
        }
        realPointer = false;
    }
    // One frame with a key pressed.
    void Key(int key) {
        engine::Input& in = runtime.GetInput();
        in.BeginFrame();
        in.FeedKey(key, true);
        runtime.Tick(dt);
        main->DoUpdate(dt);
        in.BeginFrame();
        in.FeedKey(key, false);
    }

    // Ticks without touching the engine.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += dt) runtime.Tick(dt);
    }

    // The centre of a hand or field slot's rectangle, in screen pixels with y from the top.
    engine::Vec2 Centre(const engine::Rect& r) const {
        return {r.x + r.width * 0.5f, static_cast<float>(runtime.Screen().height) - (r.y + r.height * 0.5f)};
    }

    engine::Runtime runtime;
    BoardServices services;
    GameView* view = nullptr;
    GameInputController* input = nullptr;
    std::unique_ptr<KoikoiMain> main;
    AutoPlayer autoPlayer;
    BoardTouch touch;
    float dt = 1.0f / 60.0f;
    bool verify = true;
    bool throughInput = false;
    bool answerMulti = true;
    bool realPointer = false;  // the board reads the engine's pointer instead of `touch`  // false: leave a choice between two targets to the test
    std::vector<Sound> sounds;
    std::vector<int> savedSlots;
    int bannerHides = 0;
    long long frames = 0, actions = 0, checks = 0;
    std::optional<std::string> failure;

private:
    // Presses this frame and releases the next over the slot the auto-player would choose.
    void TapForAutoPlayer(KoikoiMain::InputState state) {
        engine::Vec2 at;
        if (state == KoikoiMain::InputState::SelectTefuda) {
            at = Centre(view->GetScreenTefudaRects()[static_cast<size_t>(main->ThinkCpu(0))]);
        } else {
            const auto targets = main->GetTargetList();
            at = Centre(view->GetScreenBafudaRects()[static_cast<size_t>(
                targets[static_cast<size_t>(AutoPlayer::BestTargetIndex(*main))])]);
        }
        BoardTouch down;
        down.state = BoardTouch::State::Down;
        down.touchPosition = down.pointerPosition = at;
        BoardTouch up = down;
        up.state = BoardTouch::State::Up;
        queued = {down, up};
    }

    std::vector<BoardTouch> queued;
};

}  // namespace koikoi::test

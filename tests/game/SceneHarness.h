// The game scene as the game builds it, in a runtime without a window: a software renderer into a
// surface, fresh save records in memory, recorders for every outward call (sounds, blur, banner,
// interstitial, scene changes), and the board reading the frame's pointer. Frames run as the
// application runs them: the frame's input starts, the events of the frame are fed, the runtime ticks.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/MessageDictionary.h"
#include "data/DataBaseUtility.h"
#include "data/SaveDataManager.h"
#include "engine/RenderContext.h"
#include "engine/Runtime.h"
#include "game/BoardServices.h"
#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/GameSceneServices.h"
#include "rules/GameRandom.h"

namespace koikoi::test {

// The callbacks capture `this`, so a harness must stay where it was built and must not be copied
// or moved. Save data and random numbers live in singletons that each constructor resets: a second
// harness wipes what the first left there, so its results have to be read before.
class SceneHarness {
public:
    // Take hands out just the text. A test that needs the runtime's time of a call reads `calls`
    // directly, before taking.
    struct Call {
        std::string what;
        double time;
    };

    explicit SceneHarness(int width = 1280, int height = 720, bool japanese = false)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          _japanese(japanese) {
        Log::SetMinLevel(LogLevel::Error);
        runtime.SetGraphics(engine::Graphics(renderer));
        runtime.SetLanguage(japanese ? SystemLanguage::Japanese : SystemLanguage::English);
        SetScreen(width, height);
        // The singletons outlive a harness, so without these resets one test's options, records
        // and random sequence would reach the next.
        SaveDataManager::ResetInstance();
        GameRandom::ResetInstance();
        // An exception from the local boot is dropped, and construction goes on with the data as
        // it stands at that point.
        try {
            DataBaseUtility::BootInitializeLocal();
        } catch (...) {
        }
        // Has to come before board.text is assigned, which takes the function as it is at that
        // moment. The scene's own text service looks `texts` up again at each call.
        texts = MessageFileTexts(japanese);
        Record();
        // Board sounds go into the same list as the scene's calls, under their own prefix, so Take
        // returns both kinds in the order they were made.
        board.playSe = [this](BoardSe se) { Note("board:" + std::string(BoardSeName(se))); };
        board.text = texts;
        board.isJapanese = [japanese] { return japanese; };
        board.hideBanner = [this] { Note("banner:hide"); };
        // Writes through to the real save data and leaves no note, so tests see its effect in
        // GameData and not in Take.
        board.saveInputTefuda = [](int slot) { SaveDataManager::Instance().GameData().SetInputTefuda(slot); };
        board.touch = [this] { return PointerTouch(runtime.GetInput()); };
    }
    // Teardown runs against the order of construction: the runtime shuts down and lets go of its
    // graphics while the renderer still exists, then the renderer goes, and last the surface it
    // draws into.
    ~SceneHarness() {
        runtime.Shutdown();
        runtime.InvalidateGraphics();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Sets the logical and the window size to the same values. The input's scale is computed from
    // them, so it is passed on last. Calling this between frames imitates a resized window;
    // nothing else is told, and the panels have to notice on a later frame.
    void SetScreen(int width, int height) {
        engine::ScreenInfo& screen = runtime.Screen();
        screen.width = screen.windowWidth = width;
        screen.height = screen.windowHeight = height;
        runtime.GetInput().SetReferenceScale(screen.ReferenceScale());
    }

    // Builds the scene (a new one each time: a suspended game resumes in the next) and runs its
    // first frame, in which the controller starts.
    GameController& Build() {
        // The old scene is unloaded and its destroyed nodes are flushed before the new one is
        // created. References taken from an earlier Build are dead from here on. The recorded
        // calls and scene changes are kept.
        if (scene) runtime.Scenes().Unload(*scene);
        runtime.FlushDestroyed();
        scene = &runtime.Scenes().CreateEmpty("Game");
        BuildGameScene(*scene, services, board);
        // The controller is expected on the first root node. The pointer is set before the first
        // frame, so it is already valid for anything that runs in it.
        controller = scene->Root(0).GetComponent<GameController>();
        Frame();
        return *controller;
    }

    // One frame: input starts, `feed` gives the frame's events, the runtime ticks.
    void Frame(const std::function<void(engine::Input&)>& feed = {}) {
        runtime.GetInput().BeginFrame();
        if (feed) feed(runtime.GetInput());
        runtime.Tick(dt);
    }
    void Run(double seconds) {
        // Part of a step counts as a whole frame: 0.35 s runs 21 frames, 0.01 s runs one, and zero
        // runs none.
        for (double t = 0; t < seconds; t += dt) Frame();
    }
    // Press and release fall in separate frames, so the key is seen down for one whole frame.
    void Key(int key) {
        Frame([key](engine::Input& in) { in.FeedKey(key, true); });
        Frame([key](engine::Input& in) { in.FeedKey(key, false); });
    }
    // Draws the current state into the surface. Frame does not call it, so a test that looks at
    // pixels has to.
    void Render() {
        engine::RenderContext ctx;
        ctx.renderer = renderer;
        ctx.width = runtime.Screen().width;
        ctx.height = runtime.Screen().height;
        ctx.runtime = &runtime;
        runtime.Render(ctx);
    }

    // The calls recorded since the last Take (and clears them).
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        calls.clear();
        return out;
    }
    std::string Text(std::string_view key) const { return texts(key); }
    // The name is the enum value in decimal. Renumbering SeType changes strings such as "se:2"
    // that tests spell out.
    static std::string SeName(SoundParam::SeType type) { return std::to_string(static_cast<int>(type)); }

    // Members are initialised in the order of declaration, and the renderer is created from the
    // surface, so the surface has to stay first.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    engine::Runtime runtime;
    GameSceneServices services;
    BoardServices board;
    std::function<std::string(std::string_view)> texts;
    engine::Scene* scene = nullptr;
    GameController* controller = nullptr;
    std::vector<Call> calls;
    // Neither Take nor Build clears this list. A test finds a new request by comparing the size
    // with the one it saw last.
    std::vector<std::string> scenes;  // scene changes asked for
    float dt = 1.0f / 60.0f;
    // The clock service returns this value at each call, so running frames does not move it.
    int startTime = 1700000000;

private:
    void Note(std::string what) { calls.push_back({std::move(what), runtime.Time().time}); }
    void Record() {
        using SeType = SoundParam::SeType;
        services.playSe = [this](SeType type, SoundParam::SeKind kind) {
            // A voice of type None gets a readable note of its own instead of the enum's number.
            if (type == SeType::None && kind == SoundParam::SeKind::Voice) return Note("voice:none");
            Note(std::string(kind == SoundParam::SeKind::Voice ? "voice:" : "se:") + SeName(type));
        };
        services.playBgm = [this](SoundParam::BgmType type) {
            Note("bgm:" + std::to_string(static_cast<int>(type)));
        };
        services.fadeOutBgm = [this](float s) { Note("bgmfade:" + std::to_string(static_cast<int>(s))); };
        services.updateBgmVolume = [this] { Note("volume:bgm"); };
        services.updateSeVolume = [this] { Note("volume:se"); };
        services.updateVoiceVolume = [this] { Note("volume:voice"); };
        services.fadeInBlur = [this](float amount) {
            // The cast cuts off decimals after the multiplication, so an amount of 0.5 is noted as
            // "blur:in5".
            Note("blur:in" + std::to_string(static_cast<int>(amount * 10)));
        };
        services.fadeOutBlur = [this] { Note("blur:out"); };
        services.text = [this](std::string_view key) { return texts(key); };
        services.isJapanese = [this] { return _japanese; };
        services.showBanner = [this] { Note("banner:show"); };
        services.hideBanner = [this] { Note("banner:hide"); };
        services.setBannerTopLeft = [this] { Note("banner:topleft"); };
        // Read at each call, so a test can set the flag at any time before the scene asks.
        services.isInterstitialLoaded = [this] { return interstitialLoaded; };
        services.showInterstitial = [this] { Note("interstitial"); };
        // The request is recorded and nothing is loaded: the running scene stays until the test
        // calls Build. The name appears in `calls` with a prefix and in `scenes` without.
        services.transitionScene = [this](const std::string& name) {
            Note("scene:" + name);
            scenes.push_back(name);
        };
        services.notifyChangeSceneFinish = [this] { Note("notify"); };
        services.holdAchievementBanners = [this](bool hold) {
            Note(hold ? "achievements:hold" : "achievements:release");
        };
        services.clock = [this] { return startTime; };
    }

    bool _japanese;

public:
    bool interstitialLoaded = false;
};

}  // namespace koikoi::test

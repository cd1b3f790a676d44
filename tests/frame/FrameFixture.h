// A runtime with the frame's scenes registered and, on request, a software renderer into a surface;
// frames are ticked by hand with the input fed first.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "data/SaveDataManager.h"
#include "engine/RenderContext.h"
#include "engine/Runtime.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/FrameScenes.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/TransitionSceneManager.h"

namespace koikoi::test {

namespace fs = std::filesystem;

// A screen whose controller reports its start to the transition manager, as every screen does.
class TestScreen : public engine::Component {
public:
    // Shared by all instances in the process and not reset by the fixture, so a count carries over
    // from one test to the next.
    static inline int starts = 0;

protected:
    void Start() override {
        ++starts;
        // Without a transition manager the start is counted and nobody is told.
        if (auto* manager = TransitionSceneManager::Instance()) manager->NotifyChangeSceneFinish();
    }
};

// Runs for each fixture, so the same names are registered again and again within one process.
inline void RegisterTestScreens() {
    for (const char* name : {"ScreenA", "ScreenB"})
        ScreenScenes::Register(
            name, [](engine::Scene& scene) { scene.CreateNode("screen").AddComponent<TestScreen>(); });
}

class FrameFixture {
public:
    static constexpr double kDt = 1.0 / 60;

    // The singletons and the resource cache outlive a fixture, so they are reset before anything
    // of this one is set up. Render and PixelAt need withRenderer, because the surface and the
    // renderer stay null otherwise.
    explicit FrameFixture(bool withRenderer = false, int w = 1280, int h = 720) {
        SaveDataManager::ResetInstance();
        MiscManager::ResetInstance();
        AppSystemThreadSafe::ResetForTests();
        ResourceManager::CacheClear();
        RegisterFrameScenes();
        RegisterTestScreens();
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for fixtures within one process.
        dir = fs::temp_directory_path() /
              ("koikoi-frame-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(dir);
        rt.SetDataDir(dir);
        // Window and screen get the same size, so the pixels fed as input are also screen pixels.
        rt.Screen().width = rt.Screen().windowWidth = w;
        rt.Screen().height = rt.Screen().windowHeight = h;
        // A height of 720 gives a scale of 1, and 1080 would give 1.5.
        rt.GetInput().SetReferenceScale(static_cast<float>(h) / 720.0f);
        if (withRenderer) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = SDL_CreateSoftwareRenderer(surface);
            rt.SetGraphics(engine::Graphics(renderer));
        }
    }
    // The order matters: the runtime shuts down while its data directory and renderer still exist,
    // then the graphics and the cache let go of their pictures, because SDL frees a renderer's
    // textures with it. The surface goes after the renderer that draws into it.
    ~FrameFixture() {
        rt.Shutdown();
        rt.InvalidateGraphics();
        ResourceManager::CacheClear();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        std::error_code ec;
        // The overload with an error code does not throw, as an exception leaving a destructor
        // would end the process.
        fs::remove_all(dir, ec);
    }

    // The resident scene with its managers initialised as the start-up does.
    void LoadResident() {
        // Must come first, since Canvas() dereferences the controller's instance without a check.
        rt.Scenes().Load(SceneName::ResidentSystem);
        Canvas().Initialize();
    }
    TransitionSceneManager& Transitions() { return *TransitionSceneManager::Instance(); }
    MostFrontCanvasController& Canvas() { return *MostFrontCanvasController::Instance(); }

    // One frame; `feed` puts this frame's input in.
    void Frame(const std::function<void(engine::Input&)>& feed = {}, double dt = kDt) {
        // BeginFrame opens the input frame, then the feed fills it, and Tick lets the runtime act
        // on it. Feeding earlier would put the events before the start of the frame they belong
        // to.
        rt.GetInput().BeginFrame();
        if (feed) feed(rt.GetInput());
        rt.Tick(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done` holds (at most `limit`); the number of frames run.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each frame, so the result is 0 when it already holds. A
        // result equal to the limit does not tell whether it was met at last or never.
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    void Press(engine::Vec2 pixel) {
        Frame([&](engine::Input& in) { in.FeedMouseButton(engine::MouseButton::Left, true, pixel); });
    }
    void Release(engine::Vec2 pixel) {
        Frame([&](engine::Input& in) { in.FeedMouseButton(engine::MouseButton::Left, false, pixel); });
    }
    // Two frames, one with the key down and one with it up, so that the next press of the same key
    // is a new one.
    void Key(engine::Input::KeyCode key) {
        Frame([&](engine::Input& in) { in.FeedKey(key, true); });
        Frame([&](engine::Input& in) { in.FeedKey(key, false); });
    }
    void Render() {
        engine::RenderContext ctx;
        ctx.renderer = renderer;
        ctx.width = rt.Screen().width;
        ctx.height = rt.Screen().height;
        ctx.runtime = &rt;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        rt.Render(ctx);
    }
    std::uint32_t PixelAt(int x, int y) const {
        // The pitch is in bytes and a pixel takes 4, so with a pitch of 5120 row 1 starts at index
        // 1280. The result is packed as 0xAARRGGBB.
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    // Whether exactly one scene besides the resident one is loaded, and which.
    std::string ScreenScene() {
        std::string name;
        for (size_t i = 0; i < rt.Scenes().LoadedCount(); ++i) {
            const auto& s = rt.Scenes().LoadedAt(i);
            if (s.Name() != SceneName::ResidentSystem) name += (name.empty() ? "" : "+") + s.Name();
        }
        return name;
    }

    fs::path dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::Runtime rt;

private:
    static inline int counter = 0;
};

}  // namespace koikoi::test

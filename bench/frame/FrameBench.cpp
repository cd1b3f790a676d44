// The frame's costs: a whole launch to the title, the wipe's composition, the blur, and a change of
// screen. Headless with SDL's software renderer (no GPU on the build machines).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include <unistd.h>

#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/App.h"
#include "engine/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/FrameScenes.h"
#include "frame/FreshProcess.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenBlur.h"
#include "frame/ScreenScenes.h"
#include "frame/TransitionSceneManager.h"
#include "frame/WipeMask.h"
#include "meta/AchievementManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"

namespace koikoi {
namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    return fs::temp_directory_path() / ("koikoi-frame-bench-" + std::to_string(::getpid()));
}

bool TopShown(engine::Runtime& rt) {
    auto* t = TransitionSceneManager::Instance();
    auto* c = MostFrontCanvasController::Instance();
    return t && c && t->GetCurrentSceneName() == "Top" && rt.Scenes().IsLoaded(SceneName::Top) &&
           c->GetFadeState() == FadeParam::FadeState::FadeoutFinish;
}

engine::AppOptions Options() {
    engine::AppOptions o;
    o.headless = true;
    o.renderer = "software";
    o.fixedDt = 1.0 / 60;
    o.dataDir = (BenchDir() / "data").string();
    return o;
}

// From the App's construction (SDL, window, renderer) through boot, resident scene and start-up to
// the first frame drawn with the title uncovered. Frames are not paced: this is the work alone; a
// paced launch adds the frames' share of 1/60 s.
void BM_LaunchToTop(benchmark::State& state) {
    RegisterFrameScenes();
    int frames = 0;
    for (auto _ : state) {
        ForgetResidentStateAsANewProcess();
        engine::App app(Options());
        if (!app.Init()) {
            state.SkipWithError("no display");
            return;
        }
        app.GetRuntime().Scenes().Load(SceneName::Boot);
        frames = 0;
        while (!TopShown(app.GetRuntime()) && frames < 300) {
            app.RunFrame();
            ++frames;
        }
        state.PauseTiming();
        app.GetRuntime().Shutdown();  // quitting saves; not part of the launch
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    ForgetResidentStateAsANewProcess();
}
BENCHMARK(BM_LaunchToTop)->Unit(benchmark::kMillisecond)->Iterations(10);

// The default wipe, with its mask and image set (decoded at its first composition).
WipeMask& NewWipe(engine::Runtime& rt) {
    WipeMask& mask = rt.CreateNode("mask").AddComponent<WipeMask>(std::make_shared<Material>());
    mask.SetMaskSprite("Sprites/Wipe/mask_fan");
    mask.SetImageSprite("Sprites/Wipe/wipe_cover");
    return mask;
}

// One frame of the default wipe's composition at 1280 x 720 (the mask and image decoded already).
void BM_WipeCompose(benchmark::State& state) {
    engine::Runtime rt;
    WipeMask& mask = NewWipe(rt);
    std::vector<std::uint32_t> out;
    mask.Compose(1280, 720, 0.5f, out);
    float p = 0;
    for (auto _ : state) {
        p = p >= 1 ? 0 : p + 1.0f / 30;
        mask.Compose(1280, 720, p, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WipeCompose)->Unit(benchmark::kMicrosecond);

// The first frame of the first wipe: decoding the mask and the image and fitting them to 1280 x 720.
void BM_WipePrepare(benchmark::State& state) {
    engine::Runtime rt;
    std::vector<std::uint32_t> out;
    for (auto _ : state) {
        WipeMask& mask = NewWipe(rt);
        mask.Compose(1280, 720, 0.5f, out);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        mask.GetNode().Destroy();
        rt.Tick(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WipePrepare)->Unit(benchmark::kMillisecond);

// The first frame of a later wipe: the pictures are decoded, the screen-sized buffers were given
// back when the last wipe was hidden and are fitted again.
void BM_WipeAgain(benchmark::State& state) {
    engine::Runtime rt;
    WipeMask& mask = NewWipe(rt);
    std::vector<std::uint32_t> out;
    mask.Compose(1280, 720, 0.5f, out);
    for (auto _ : state) {
        state.PauseTiming();
        mask.GetNode().SetActive(false);
        mask.GetNode().SetActive(true);
        state.ResumeTiming();
        mask.Compose(1280, 720, 0.5f, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WipeAgain)->Unit(benchmark::kMillisecond);

// A full-screen picture with the blur over it, drawn at 1280 x 720 by the software renderer.
void BM_BlurFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::Runtime rt;
        rt.SetGraphics(engine::Graphics(renderer));
        engine::Node& canvas = rt.CreateNode("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Node& back = canvas.CreateChild("back");
        engine::RectTransform::Of(back).Fill();
        if (auto sprite = ResourceManager::LoadSprite("Sprites/Title/title_backdrop"))
            back.AddComponent<engine::Image>(*sprite);
        ScreenBlur& blur = rt.CreateNode("blur").AddComponent<ScreenBlur>();
        blur.processing = blur.blur = true;
        blur.blurAmount = state.range(0) ? ScreenBlur::kFullAmount : 0;
        rt.Tick(1.0 / 60);
        engine::RenderContext ctx;
        ctx.renderer = renderer;
        ctx.width = 1280;
        ctx.height = 720;
        ctx.runtime = &rt;
        for (auto _ : state) rt.Render(ctx);
        rt.Shutdown();
        rt.InvalidateGraphics();
        ResourceManager::CacheClear();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BlurFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koikoi

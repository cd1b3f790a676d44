// A full screen of UI: CPU time per frame (update plus render submission), median and 99th
// percentile, with SDL's software renderer and with the accelerated renderer of the offscreen
// video driver when there is one.
//
//   build/dev/bench/engine/ui/engine_ui_bench --benchmark_min_time=2
//
// "Board" is a screenful of about 110 widgets (texts in both languages with outlines and shadows,
// sliced and filled images, buttons, sliders, switches, a scroll view, a paging view, particles);
// "Gallery" is the developer scene (about 200 graphics, a turning card table, sparkles, easing
// plots, a typewriter). range(0): the blur's amount in percent (0: the blur draws nothing).
// "Submit" times Runtime::Tick plus Runtime::Render; "Frame" adds SDL_RenderFlush, where the
// renderer does its drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "WidgetBoard.h"
#include "engine/RenderContext.h"
#include "engine/gallery/Gallery.h"
#include "engine/gallery/GalleryParts.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace koikoi::engine;

void Report(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e3;
}

struct Screen {
    Runtime rt;
    std::unique_ptr<test::WidgetBoard> board;

    Screen(SDL_Renderer* renderer, bool gallery, float blur) {
        rt.SetGraphics(Graphics(renderer));
        rt.Screen().width = rt.Screen().windowWidth = 1280;
        rt.Screen().height = rt.Screen().windowHeight = 720;
        rt.GetInput().SetReferenceScale(1);
        if (gallery) {
            RegisterGalleryScene();
            rt.Scenes().Load(kGallerySceneName);
            Tick();
            if (auto* cycle = rt.FindObjectOfType<gallery::BlurCycle>()) cycle->manual = true;
            if (auto* b = rt.FindObjectOfType<BackgroundBlur>()) b->amount = blur;
        } else {
            board = std::make_unique<test::WidgetBoard>(rt);
            board->blur->amount = blur;
        }
    }
    ~Screen() {
        rt.Shutdown();
        rt.InvalidateGraphics();
    }
    void Tick() {
        rt.GetInput().BeginFrame();
        rt.Tick(1.0 / 60);
    }
    void Frame(SDL_Renderer* renderer) {
        Tick();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        RenderContext context;
        context.renderer = renderer;
        context.width = 1280;
        context.height = 720;
        context.runtime = &rt;
        rt.Render(context);
    }
};

void RunFrames(benchmark::State& state, SDL_Renderer* renderer, bool gallery, bool flushInTiming) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Screen screen(renderer, gallery, static_cast<float>(state.range(0)) / 100);
    for (int i = 0; i < 60; ++i) {
        screen.Frame(renderer);
        SDL_RenderFlush(renderer);
    }
    std::vector<double> samples;
    samples.reserve(100000);
    for (auto _ : state) {
        const auto start = Clock::now();
        screen.Frame(renderer);
        if (flushInTiming) SDL_RenderFlush(renderer);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!flushInTiming) SDL_RenderFlush(renderer);
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    Report(state, samples);
}

void Software(benchmark::State& state, bool gallery, bool flush) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    state.SetLabel("software");
    RunFrames(state, renderer, gallery, flush);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void Accelerated(benchmark::State& state, bool gallery, bool flush) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (!renderer) {
        state.SkipWithError("no accelerated renderer");
    } else {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(info.name);
        RunFrames(state, renderer, gallery, flush);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BoardSubmitSoftware(benchmark::State& s) {
    Software(s, false, false);
}
void BoardFrameSoftware(benchmark::State& s) {
    Software(s, false, true);
}
void BoardSubmitAccelerated(benchmark::State& s) {
    Accelerated(s, false, false);
}
void BoardFrameAccelerated(benchmark::State& s) {
    Accelerated(s, false, true);
}
void GallerySubmitSoftware(benchmark::State& s) {
    Software(s, true, false);
}
void GalleryFrameSoftware(benchmark::State& s) {
    Software(s, true, true);
}
void GallerySubmitAccelerated(benchmark::State& s) {
    Accelerated(s, true, false);
}
void GalleryFrameAccelerated(benchmark::State& s) {
    Accelerated(s, true, true);
}

#define UI_BENCH(fn) BENCHMARK(fn)->Arg(0)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)
UI_BENCH(BoardSubmitSoftware);
UI_BENCH(BoardFrameSoftware);
UI_BENCH(BoardSubmitAccelerated);
UI_BENCH(BoardFrameAccelerated);
UI_BENCH(GallerySubmitSoftware);
UI_BENCH(GalleryFrameSoftware);
UI_BENCH(GallerySubmitAccelerated);
UI_BENCH(GalleryFrameAccelerated);

}  // namespace

BENCHMARK_MAIN();

// 48 moving card quads: CPU time per frame (update plus render submission), median and 99th
// percentile, with SDL's software renderer and with the accelerated renderer of the offscreen
// video driver when there is one; for the game's table (camera straight above) and for a tilted
// camera.
//
//   build/dev/bench/engine/engine_bench --benchmark_min_time=2
//
// "Submit" times Runtime::Tick plus Runtime::Render (projection, sorting, SDL_RenderGeometry
// calls); "Frame" adds SDL_RenderFlush, where the software renderer rasterises.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "CardScene.h"

namespace {

using Clock = std::chrono::steady_clock;
using koikoi::engine::test::CardScene;

void Report(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e3;
}

// state.range(0): 0 the game's table (camera straight above, a quarter of the cards turning),
// 1 a tilted camera with every card turning.
void RunFrames(benchmark::State& state, SDL_Renderer* renderer, bool flushInTiming) {
    const bool tilted = state.range(0) == 1;
    CardScene scene(renderer, 1280, 720, tilted);
    scene.StartLoopingMotion(tilted ? 1 : 4);
    for (int i = 0; i < 60; ++i) {
        scene.Frame();
        SDL_RenderFlush(renderer);
    }
    std::vector<double> samples;
    samples.reserve(100000);
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.Frame();
        if (flushInTiming) SDL_RenderFlush(renderer);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!flushInTiming) SDL_RenderFlush(renderer);
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    Report(state, samples);
}

void Software(benchmark::State& state, bool flush) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    RunFrames(state, renderer, flush);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void Accelerated(benchmark::State& state, bool flush) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no accelerated renderer");
    } else {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(info.name);
        RunFrames(state, renderer, flush);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_Cards48_Software_Submit(benchmark::State& state) {
    Software(state, false);
}
void BM_Cards48_Software_Frame(benchmark::State& state) {
    Software(state, true);
}
void BM_Cards48_Accelerated_Submit(benchmark::State& state) {
    Accelerated(state, false);
}
void BM_Cards48_Accelerated_Frame(benchmark::State& state) {
    Accelerated(state, true);
}

BENCHMARK(BM_Cards48_Software_Submit)
    ->ArgName("tilted")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cards48_Software_Frame)
    ->ArgName("tilted")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cards48_Accelerated_Submit)
    ->ArgName("tilted")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cards48_Accelerated_Frame)
    ->ArgName("tilted")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Yaku evaluation of captured piles.
#include <benchmark/benchmark.h>

#include "rules/Torifuda.h"

namespace {

using koikoi::Torifuda;

Torifuda PileOf(int cards) {
    // Lights, ribbons and animals first, then plain cards: the most yaku a pile can hold.
    const int order[] = {0,  8,  28, 44, 40, 1,  5,  9,  21, 33, 37, 13, 17, 25, 42, 4,
                         12, 16, 20, 24, 29, 32, 36, 41, 2,  3,  6,  7,  10, 11, 14, 15,
                         18, 19, 22, 23, 26, 27, 30, 31, 34, 35, 38, 39, 43, 45, 46, 47};
    Torifuda pile;
    for (int i = 0; i < cards; ++i) pile.Add(order[i]);
    return pile;
}

// One evaluation of the pile as the engine does it after a capture (previous yaku kept, new
// yaku listed).
void BM_CheckYaku(benchmark::State& state) {
    Torifuda pile = PileOf(static_cast<int>(state.range(0)));
    const bool tsukiHana = state.range(1) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pile.CheckYaku(tsukiHana));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CheckYaku)->Args({32, 0})->Args({32, 1})->Args({48, 1})->Args({8, 0});

// The look-ahead form: a full copy of the pile, one capture added, evaluated.
void BM_CopyAddCheckYaku(benchmark::State& state) {
    const Torifuda pile = PileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Torifuda copy = pile;
        copy.Add(47);
        benchmark::DoNotOptimize(copy.CheckYaku(true));
    }
}
BENCHMARK(BM_CopyAddCheckYaku)->Arg(16)->Arg(32);

// The engine's look-ahead: the same capture scored from the pile's counts, the pile unchanged.
void BM_LookAhead(benchmark::State& state) {
    Torifuda pile = PileOf(static_cast<int>(state.range(0)));
    pile.CheckYaku(true);
    const int capture[2] = {46, 47};
    for (auto _ : state) benchmark::DoNotOptimize(pile.LookAhead(capture, true));
}
BENCHMARK(BM_LookAhead)->Arg(16)->Arg(32);

}  // namespace

// The search's speed: whole rollout rounds of the lean rules with the playout policy on one core,
// and a Master decision at its default budget over the bench positions.
#include <benchmark/benchmark.h>

#include <array>

#include "ai/BenchPositions.h"
#include "ai/LeanRound.h"
#include "ai/PlayoutPolicy.h"
#include "ai/Search.h"
#include "ai/SearchRandom.h"

namespace {

using namespace koikoi::ai;

// Deals a fresh shuffled round and plays it out; items are rounds.
void BM_RolloutRound(benchmark::State& state) {
    SearchRandom random(1);
    std::array<int, 48> order;
    for (int i = 0; i < 48; ++i) order[i] = i;
    LeanRound round;
    for (auto _ : state) {
        for (int i = 47; i > 0; --i) std::swap(order[i], order[random.Below(i + 1)]);
        round.Start(order, static_cast<int>(random.Next() & 1), true, false);
        PlayoutPolicy::PlayOut(round, random);
        benchmark::DoNotOptimize(round.Points());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RolloutRound);

// One decision at the default budget (without its time limit), cycling through the positions.
void BM_MasterDecision(benchmark::State& state) {
    const auto positions = BenchPositions(64);
    SearchBudget budget;
    budget.maxMs = 0;
    size_t i = 0;
    for (auto _ : state) {
        const SearchResult r = Search(positions[i++ % positions.size()], budget, 1);
        benchmark::DoNotOptimize(r.best);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MasterDecision)->Unit(benchmark::kMillisecond);

}  // namespace

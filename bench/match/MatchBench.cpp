// The opponent's decisions and whole rounds of the match engine.
#include <benchmark/benchmark.h>

#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "match/MatchRunner.h"
#include "match/MemoryMatchRecords.h"
#include "match/SavedGame.h"
#include "rules/GameRandom.h"

namespace {

using namespace koikoi;

// A late-stage position with the opponent to move: eight cards in hand, eight on the field,
// cards of several yaku in both piles.
void LoadLateStage(KoikoiMain& main) {
    SavedGame save;
    const int playerHand[8] = {2, 6, 10, 14, 18, 22, 26, 30};
    const int opponentHand[8] = {3, 7, 11, 15, 19, 23, 27, 31};
    const int field[8] = {1, 5, 12, 16, 29, 33, 41, 45};
    const int playerPile[5] = {0, 21, 37, 24, 36};
    const int opponentPile[6] = {8, 28, 9, 13, 4, 34};
    // Slots that the shorter lists below don't reach stay at -1. Zero would not do as the empty
    // mark, because card 0 is a real card and lies in the player's pile.
    save.Tefuda[0].fill(-1);
    save.Tefuda[1].fill(-1);
    save.Bafuda.fill(-1);
    save.Torifuda[0].fill(-1);
    save.Torifuda[1].fill(-1);
    std::copy(std::begin(playerHand), std::end(playerHand), save.Tefuda[0].begin());
    std::copy(std::begin(opponentHand), std::end(opponentHand), save.Tefuda[1].begin());
    std::copy(std::begin(field), std::end(field), save.Bafuda.begin());
    std::copy(std::begin(playerPile), std::end(playerPile), save.Torifuda[0].begin());
    std::copy(std::begin(opponentPile), std::end(opponentPile), save.Torifuda[1].begin());
    // FudaOrder gets the cards already in play first, then the undealt ones, so that FudaIndex can
    // split the two groups. The lists must share no card: the 8 + 8 + 8 + 5 + 6 here are 35
    // different cards, which leaves 13.
    int p = 0;
    bool used[48] = {};
    for (const int* list : {playerHand, opponentHand, field})
        for (int i = 0; i < 8; ++i) used[list[i]] = true;
    for (int c : playerPile) used[c] = true;
    for (int c : opponentPile) used[c] = true;
    for (int c = 0; c < 48; ++c)
        if (used[c]) save.FudaOrder[p++] = c;
    // p is 35 at this point, so FudaIndex points at the first undealt card, which the next pass
    // puts there: 17, the lowest number not in use.
    save.FudaIndex = p;
    for (int c = 0; c < 48; ++c)
        if (!used[c]) save.FudaOrder[p++] = c;
    save.CurrentPlayer = 1;
    save.Rounds = 12;
    save.Score = 40;
    save.TsukiHana = true;
    save.Restore(main);
}

void BM_ThinkCpu(benchmark::State& state) {
    KoikoiMain main;
    // Loaded once, outside the timed loop, so the cost of building and restoring the position is
    // not measured.
    LoadLateStage(main);
    for (auto _ : state) benchmark::DoNotOptimize(main.ThinkCpu());
}
BENCHMARK(BM_ThinkCpu);

void BM_CheckKoikoiCpu(benchmark::State& state) {
    KoikoiMain main;
    LoadLateStage(main);
    for (auto _ : state) benchmark::DoNotOptimize(main.CheckKoikoiCpu());
}
BENCHMARK(BM_CheckKoikoiCpu);

// Frames and actions a round, and rounds a second, for the benchmarks that play whole rounds.
void SetRoundCounters(benchmark::State& state, long long frames, long long actions) {
    state.counters["frames/round"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["actions/round"] =
        benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One whole round at 1/60 s frames with the auto-player answering for the player: from the
// round's set-up to the start of the next one (a new game when the last one ended).
void BM_Round(benchmark::State& state) {
    MemoryMatchRecords records;
    std::unique_ptr<KoikoiMain> main;
    AutoPlayer player;
    bool roundDone = false;
    long long frames = 0, actions = 0;
    std::uint32_t seed = 1;
    auto newGame = [&] {
        main = std::make_unique<KoikoiMain>();
        main->SetRecords(&records);
        main->SetActionCallback([&](const GameAction& a) {
            ++actions;
            if (a.Kind == GameActionKind::Records &&
                a.ValueInt0 == static_cast<int>(KoikoiMain::RecordsState::Result))
                roundDone = true;
        });
        GameRandom::Instance().SetSeed(seed++);
    };
    newGame();
    for (auto _ : state) {
        roundDone = false;
        while (!roundDone) {
            main->DoUpdate(1.0f / 60.0f);
            player.Act(*main);
            ++frames;
            if (main->GetState() == KoikoiMain::State::GameOver) newGame();
        }
    }
    SetRoundCounters(state, frames, actions);
}
BENCHMARK(BM_Round);

// The simulator's path (`koikoi-sim play --frame-time 1`): one round through MatchRunner at
// one-second frames, with its saves and lifetime records, the auto-player answering.
void BM_RunnerRoundOneSecondFrames(benchmark::State& state) {
    MemoryMatchRecords records;
    MatchRunner::Settings settings;
    settings.frameTime = 1.0f;
    MatchRunner runner(records, settings);
    long long frames = 0, actions = 0;
    bool roundDone = false;
    runner.onAction = [&](const GameAction&) { ++actions; };
    runner.onRoundCounted = [&](const KoikoiMain&) { roundDone = true; };
    std::uint32_t seed = 7;
    runner.StartGame(seed++);
    for (auto _ : state) {
        roundDone = false;
        while (!roundDone) {
            runner.Frame();
            ++frames;
            if (runner.IsGameOver()) runner.StartGame(seed++);
        }
    }
    SetRoundCounters(state, frames, actions);
}
BENCHMARK(BM_RunnerRoundOneSecondFrames);

}  // namespace

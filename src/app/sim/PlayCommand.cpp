// koikoi-sim play: whole games with the real engine and the auto-player; a summary of the
// results, optionally every action as a JSON line and invariant checks on every frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/sim/ClassicPlay.h"
#include "app/sim/PlayOptions.h"
#include "app/sim/PlayerChoice.h"
#include "app/sim/SimCommand.h"
#include "app/sim/StoredPlay.h"
#include "core/Format.h"
#include "match/MatchChecker.h"
#include "match/MatchRunner.h"
#include "rules/Yaku.h"

namespace koikoi::sim {
namespace {

// Indexed by yaku kind in both printers, so the order must match the kinds of GetYakuInfo; a name
// left out would leave a null pointer at the end of the array.
constexpr const char* kYakuNames[Yaku::MaxKind] = {"Hikari",   "AkaAotan", "Akatan",  "Aotan",
                                                   "Inoshika", "Hanami",   "Tsukimi", "Tan",
                                                   "Tane",     "Kasu",     "Teshi",   "Kuttuki"};
// Filled by the two runner callbacks and the game loop of RunPlay, then printed once. In the
// arrays, index 0 is the player and 1 the opponent.
struct Summary {
    long long games = 0, rounds = 0, frames = 0, actions = 0;
    long long wins[2] = {0, 0}, draws = 0;
    // Won rounds in which the yaku scored, by winner; one round can raise several kinds, so a row
    // may add up to more than the wins.
    long long yaku[2][Yaku::MaxKind] = {};
    long long totalScore = 0;
    long long fieldFullDraws = 0;  // rounds drawn because a card could not be laid on a full field
    int maxCaptured = 0;           // most cards one side held captured at a result
    double seconds = 0;
};

// Losses are not counted separately: one side's losses are the other side's wins.
void PrintText(const Summary& s) {
    std::printf("games              %lld\n", s.games);
    std::printf("rounds             %lld\n", s.rounds);
    std::printf("player   wins %lld  losses %lld  draws %lld\n", s.wins[0], s.wins[1], s.draws);
    std::printf("opponent wins %lld  losses %lld  draws %lld\n", s.wins[1], s.wins[0], s.draws);
    std::printf("mean final score   %.2f\n", s.games ? static_cast<double>(s.totalScore) / s.games : 0.0);
    std::printf("rounds per second  %.0f\n", s.seconds > 0 ? s.rounds / s.seconds : 0.0);
    std::printf("full-field draws   %lld\n", s.fieldFullDraws);
    std::printf("most cards captured by one side  %d\n", s.maxCaptured);
    std::printf("yaku in won rounds   player  opponent\n");
    for (int k = 0; k < Yaku::MaxKind; ++k)
        std::printf("  %-10s %12lld %9lld\n", kYakuNames[k], s.yaku[0][k], s.yaku[1][k]);
}

void PrintJson(const Summary& s) {
    std::string out = "{";  // literal braces below are doubled for Format
    out += Format("\"games\":{0},\"rounds\":{1},\"frames\":{2},\"actions\":{3},", s.games, s.rounds, s.frames,
                  s.actions);
    // Each side's object ends in a comma because further members always follow; the last Format
    // below closes the outer object.
    for (int side = 0; side < 2; ++side) {
        out += Format("\"{0}\":{{\"wins\":{1},\"losses\":{2},\"draws\":{3},\"yaku\":{{",
                      side == 0 ? "player" : "opponent", s.wins[side], s.wins[1 - side], s.draws);
        for (int k = 0; k < Yaku::MaxKind; ++k)
            out += Format("{0}\"{1}\":{2}", k ? "," : "", kYakuNames[k], s.yaku[side][k]);
        out += "}},";
    }
    out += Format("\"fieldFullDraws\":{0},\"maxCaptured\":{1},", s.fieldFullDraws, s.maxCaptured);
    out += Format("\"meanFinalScore\":{0:f2},\"seconds\":{1:f3},\"roundsPerSecond\":{2:f0}}}",
                  s.games ? static_cast<double>(s.totalScore) / s.games : 0.0, s.seconds,
                  s.seconds > 0 ? s.rounds / s.seconds : 0.0);
    std::printf("%s\n", out.c_str());
}

int RunPlay(const Args& args) {
    // The mode is decided first, so classic takes its arguments along even when --data-dir is
    // among them.
    if (const auto mode = args.Value("--mode"); mode && *mode != "endless") {
        if (*mode == "classic") return RunClassicPlay(args);  // ClassicPlay.cpp
        throw UsageError{"--mode: '" + *mode + "' is neither endless nor classic"};
    }
    // Must come before the stray check, which does not know --data-dir and would refuse it.
    if (IsStoredPlay(args)) return RunStoredPlay(args);  // through the real save data (StoredPlay.cpp)
    RejectStrayPlayArguments(args, kPlayerChoiceOptions);
    // The limit is the largest 32-bit unsigned value, as each game's seed is cast to that type.
    const PlayOptions options = ReadPlayOptions(args, 4294967295LL);
    MatchRunner::Settings settings;
    options.ApplyTo(settings);
    // The settings receive raw pointers to the opponents owned here, so this object has to outlive
    // the runner; being declared earlier, it is destroyed later.
    const PlayerChoice players = PlayerChoice::Read(args, options.seed);
    players.ApplyTo(settings);
    const bool check = options.check;
    // Opened before the first game, so that an unwritable path ends the command before anything is
    // played.
    ActionsFile actions(options.actionsPath);

    MemoryMatchRecords records;
    MatchRunner runner(records, settings);
    MatchChecker checker;
    Summary summary;
    runner.onAction = [&](const GameAction& action) {
        ++summary.actions;
        actions.Write(action);
        if (check) checker.Observe(action, runner.Main());
    };
    // Captured cards are compared before the draw branch returns, so drawn rounds count towards
    // the maximum too.
    runner.onRoundCounted = [&](const KoikoiMain& main) {
        ++summary.rounds;
        for (int side = 0; side < 2; ++side)
            summary.maxCaptured = std::max(summary.maxCaptured, main.GetTorifuda(side).AllCount());
        // Winner 2 is a draw. When the current player still holds cards, the round did not end by
        // running out of them, which marks the full-field case.
        if (main.Winner == 2 && main.GetTefudaList(main.CurrentPlayer).GetCount() > 0)
            ++summary.fieldFullDraws;
        if (main.Winner == 2) {
            ++summary.draws;
            return;
        }
        // From here the round has a winner: 1 is the opponent, any other value counts for the
        // player.
        const int winner = main.Winner == 1 ? 1 : 0;
        ++summary.wins[winner];
        const Yaku& yaku = main.GetYaku(winner);
        for (int k = 0; k < Yaku::MaxKind; ++k)
            if (yaku.GetYakuInfo(k).monsuu > 0) ++summary.yaku[winner][k];
    };

    const auto start = std::chrono::steady_clock::now();
    for (long long g = 0; g < options.games; ++g) {
        // Consecutive games get consecutive seeds, so one game can be replayed alone by its seed.
        // The cast wraps: with --seed 4294967295 the second game gets seed 0.
        const auto gameSeed = static_cast<std::uint32_t>(options.seed + g);
        runner.StartGame(gameSeed);
        // Follows StartGame, since the checker takes its starting state from the new game's board.
        if (check) checker.Reset(runner.Main());
        // With --seed 42, the third game (g = 2) is named "game 3 (seed 44)" in failure messages.
        const auto frames =
            PlayToEnd(runner, check ? &checker : nullptr, Format("game {0} (seed {1})", g + 1, gameSeed));
        // PlayToEnd has already reported the reason on stderr; the run stops here without a
        // summary.
        if (!frames) return 1;
        summary.frames += *frames;
        summary.totalScore += runner.Main().Score;
        ++summary.games;
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Finished before printing, so a summary appears only when the actions were written in full.
    if (!actions.Finish()) return 1;
    if (options.json)
        PrintJson(summary);
    else
        PrintText(summary);
    return 0;
}

}  // namespace

// The usage text also covers the options of classic and stored play, which those branches read
// themselves.
KOIKOI_SIM_COMMAND(
    play,
    "play [--games N] [--seed S] [--json] [--actions FILE] [--check] [--frame-time T] [--speed 0-8] "
    "[--tsukihana] [--kuttuki] [--player auto|gentle|standard|master] [--opponent gentle|standard|master] "
    "[--rig on|off] [--master-worlds N] [--master-ms T] [--data-dir DIR [--resume-every K]] "
    "[--mode endless|classic [--months 3|6|12] [--dealer winner|alternate] [--double-seven on|off] "
    "[--double-koikoi on|off] [--no-yaku zero|dealer]]",
    "plays whole games with the auto-player and prints a summary", RunPlay);

}  // namespace koikoi::sim

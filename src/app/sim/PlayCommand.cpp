// koikoi-sim play: whole games with the real engine and the auto-player; a summary of the
// results, optionally every action as a JSON line and invariant checks on every frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/sim/SimCommand.h"
#include "app/sim/StoredPlay.h"
#include "core/Format.h"
#include "match/GameActionJson.h"
#include "match/MatchChecker.h"
#include "match/MatchRunner.h"
#include "rules/Yaku.h"

namespace koikoi::sim {
namespace {

constexpr const char* kYakuNames[Yaku::MaxKind] = {"Hikari",   "AkaAotan", "Akatan",  "Aotan",
                                                   "Inoshika", "Hanami",   "Tsukimi", "Tan",
                                                   "Tane",     "Kasu",     "Teshi",   "Kuttuki"};
// A game that has not ended after this many frames (over 90 hours of play) has stalled.
constexpr long long kMaxFramesPerGame = 20'000'000;

struct Summary {
    long long games = 0, rounds = 0, frames = 0, actions = 0;
    long long wins[2] = {0, 0}, draws = 0;
    long long yaku[2][Yaku::MaxKind] = {};
    long long totalScore = 0;
    long long fieldFullDraws = 0;  // rounds drawn because a card could not be laid on a full field
    int maxCaptured = 0;           // most cards one side held captured at a result
    double seconds = 0;
};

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
    if (IsStoredPlay(args)) return RunStoredPlay(args);  // through the real save data (StoredPlay.cpp)
    args.RejectUnknown({"--json", "--check", "--tsukihana", "--kuttuki"},
                       {"--games", "--seed", "--actions", "--frame-time", "--speed"});
    if (!args.Positional({"--games", "--seed", "--actions", "--frame-time", "--speed"}).empty())
        throw UsageError{"unexpected argument '" +
                         args.Positional({"--games", "--seed", "--actions", "--frame-time", "--speed"})[0] +
                         "'"};
    const long long games = args.Integer("--games", 1, 1, 100'000'000);
    const long long seed = args.Integer("--seed", 1, 0, 4294967295LL);
    MatchRunner::Settings settings;
    settings.frameTime = static_cast<float>(args.Number("--frame-time", 1.0 / 60.0, 0.001, 1.0));
    settings.animationSpeed = static_cast<int>(args.Integer("--speed", 0, 0, 8));
    settings.tsukiHana = args.Flag("--tsukihana");
    settings.kuttukiTeshi = args.Flag("--kuttuki");
    const bool json = args.Flag("--json");
    const bool check = args.Flag("--check");

    std::ofstream actionsFile;
    std::string line;
    if (const auto path = args.Value("--actions")) {
        actionsFile.open(*path, std::ios::binary | std::ios::trunc);
        if (!actionsFile) throw UsageError{"--actions: cannot write '" + *path + "'"};
    }

    MemoryMatchRecords records;
    MatchRunner runner(records, settings);
    MatchChecker checker;
    Summary summary;
    runner.onAction = [&](const GameAction& action) {
        ++summary.actions;
        if (actionsFile.is_open()) {
            line.clear();
            AppendJsonLine(action, line);
            line += '\n';
            actionsFile.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
        if (check) checker.Observe(action, runner.Main());
    };
    runner.onRoundCounted = [&](const KoikoiMain& main) {
        ++summary.rounds;
        for (int side = 0; side < 2; ++side)
            summary.maxCaptured = std::max(summary.maxCaptured, main.GetTorifuda(side).AllCount());
        if (main.Winner == 2 && main.GetTefudaList(main.CurrentPlayer).GetCount() > 0)
            ++summary.fieldFullDraws;
        if (main.Winner == 2) {
            ++summary.draws;
            return;
        }
        const int winner = main.Winner == 1 ? 1 : 0;
        ++summary.wins[winner];
        const Yaku& yaku = main.GetYaku(winner);
        for (int k = 0; k < Yaku::MaxKind; ++k)
            if (yaku.GetYakuInfo(k).monsuu > 0) ++summary.yaku[winner][k];
    };

    const auto start = std::chrono::steady_clock::now();
    for (long long g = 0; g < games; ++g) {
        const auto gameSeed = static_cast<std::uint32_t>(seed + g);
        runner.StartGame(gameSeed);
        if (check) checker.Reset(runner.Main());
        long long frames = 0;
        while (!runner.IsGameOver()) {
            runner.Frame();
            ++frames;
            if (check) {
                if (const auto failure = checker.Check(runner.Main())) {
                    std::fprintf(stderr, "check failed: game %lld (seed %u), frame %lld, round %d: %s\n",
                                 g + 1, gameSeed, frames, runner.Main().Rounds, failure->c_str());
                    return 1;
                }
            }
            if (frames > kMaxFramesPerGame) {
                std::fprintf(stderr, "check failed: game %lld (seed %u) did not end after %lld frames\n",
                             g + 1, gameSeed, frames);
                return 1;
            }
        }
        summary.frames += frames;
        summary.totalScore += runner.Main().Score;
        ++summary.games;
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (actionsFile.is_open()) {
        actionsFile.flush();
        if (!actionsFile) {
            std::fprintf(stderr, "koikoi-sim play: writing the actions file failed\n");
            return 1;
        }
    }
    if (json)
        PrintJson(summary);
    else
        PrintText(summary);
    return 0;
}

}  // namespace

KOIKOI_SIM_COMMAND(
    play,
    "play [--games N] [--seed S] [--json] [--actions FILE] [--check] [--frame-time T] [--speed 0-8] "
    "[--tsukihana] [--kuttuki] [--data-dir DIR [--resume-every K]]",
    "plays whole games with the auto-player and prints a summary", RunPlay);

}  // namespace koikoi::sim

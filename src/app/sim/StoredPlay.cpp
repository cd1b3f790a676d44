// koikoi-sim play --data-dir DIR [--resume-every K]: games played through the real SaveDataManager and
// GameRecords, so that they fill the lifetime records, the achievements and the leaderboards in DIR.
// Game g of the run starts at local time S + g (S from --seed), which also seeds it; a game left
// interrupted in DIR is resumed first. With --resume-every K the running game is thrown away after every
// K-th save and restored from DIR as a restart of the program would. --opponent (and the Master's
// budget) chooses the opponent of new games as the option does in the game; a resumed game keeps the
// opponent stored with it.
//
// --actions writes every action as a JSON line. The prelude of a resume (the board rebuild and, for a
// game saved at a result, the replayed announcement and result) is marked: a line
// {"Prelude":true,"Resume":N} where restart N happened, and "Prelude":true as the first member of each
// replayed action. Without the marked lines the file equals that of the same games played straight
// through. --check verifies the card invariants every frame and, at the end, that the records agree with
// the games' action streams.
#include "app/sim/StoredPlay.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/sim/PlayOptions.h"
#include "app/sim/PlayerChoice.h"
#include "core/Format.h"
#include "data/SaveDataManager.h"
#include "game/RecordedMatchRunner.h"
#include "game/RecordsTally.h"
#include "meta/AchievementManager.h"

namespace koikoi::sim {
namespace {

struct Summary {
    long long games = 0, resumedGames = 0, rounds = 0, frames = 0, actions = 0, preludeActions = 0;
    long long wins[2] = {0, 0}, draws = 0;
    long long totalScore = 0;
    long long saves = 0, restarts = 0;
    double seconds = 0;
    // What the data directory holds afterwards.
    int playCount = 0, roundCount = 0, winCount = 0, loseCount = 0, drawCount = 0, maxScore = 0;
    int clearedAchievements = 0, clearedPoints = 0;
};

void PrintText(const Summary& s, const std::string& dir) {
    std::printf("data directory     %s\n", dir.c_str());
    std::printf("games              %lld (%lld resumed from storage)\n", s.games, s.resumedGames);
    std::printf("rounds             %lld\n", s.rounds);
    std::printf("player   wins %lld  losses %lld  draws %lld\n", s.wins[0], s.wins[1], s.draws);
    std::printf("mean final score   %.2f\n", s.games ? static_cast<double>(s.totalScore) / s.games : 0.0);
    std::printf("saves counted      %lld, restarts %lld, prelude actions %lld\n", s.saves, s.restarts,
                s.preludeActions);
    std::printf("rounds per second  %.0f\n", s.seconds > 0 ? s.rounds / s.seconds : 0.0);
    std::printf("stored records     games %d, rounds %d (won %d, lost %d, drawn %d), best score %d\n",
                s.playCount, s.roundCount, s.winCount, s.loseCount, s.drawCount, s.maxScore);
    std::printf("achievements       %d of %d cleared, %d of %d points\n", s.clearedAchievements,
                AchievementManager::kAchievementCount, s.clearedPoints,
                AchievementManager::Instance().GetAllPoint());
}

void PrintJson(const Summary& s) {
    std::string out = "{";
    out += Format("\"games\":{0},\"resumedGames\":{1},\"rounds\":{2},\"frames\":{3},\"actions\":{4},",
                  s.games, s.resumedGames, s.rounds, s.frames, s.actions);
    out += Format("\"preludeActions\":{0},\"saves\":{1},\"restarts\":{2},", s.preludeActions, s.saves,
                  s.restarts);
    out += Format("\"player\":{{\"wins\":{0},\"losses\":{1},\"draws\":{2}}},", s.wins[0], s.wins[1], s.draws);
    out += Format("\"meanFinalScore\":{0:f2},\"seconds\":{1:f3},\"roundsPerSecond\":{2:f0},",
                  s.games ? static_cast<double>(s.totalScore) / s.games : 0.0, s.seconds,
                  s.seconds > 0 ? s.rounds / s.seconds : 0.0);
    out += Format("\"stored\":{{\"playCount\":{0},\"roundCount\":{1},\"winCount\":{2},\"loseCount\":{3},",
                  s.playCount, s.roundCount, s.winCount, s.loseCount);
    out += Format("\"drawCount\":{0},\"maxScore\":{1},\"achievements\":{2},\"achievementPoints\":{3}}}}}",
                  s.drawCount, s.maxScore, s.clearedAchievements, s.clearedPoints);
    std::printf("%s\n", out.c_str());
}

}  // namespace

bool IsStoredPlay(const Args& args) {
    for (const auto& a : args.All())
        if (a.rfind("--data-dir", 0) == 0 || a.rfind("--resume-every", 0) == 0) return true;
    return false;
}

int RunStoredPlay(const Args& args) {
    RejectStrayPlayArguments(args, {"--data-dir", "--resume-every", "--opponent", "--master-worlds", "--master-ms"});
    const auto dir = args.Value("--data-dir");
    if (!dir || dir->empty()) throw UsageError{"--resume-every needs --data-dir DIR"};
    // The seed is the start time of the first game: all of them must fit an int.
    const PlayOptions options = ReadPlayOptions(args, 2'000'000'000);
    if (options.seed + options.games > 2'147'483'647LL)
        throw UsageError{"--seed + --games must stay below 2147483648"};
    RecordedMatchRunner::Settings settings;
    settings.dataDirectory = *dir;
    options.ApplyTo(settings);
    settings.resumeEvery = static_cast<int>(args.Integer("--resume-every", 0, 0, 1'000'000'000));
    const std::string opponent = args.Value("--opponent").value_or("standard");
    const auto kind = ParseOpponentKind(opponent);
    if (!kind) throw UsageError{"--opponent: '" + opponent + "' is not one of gentle, standard, master"};
    settings.opponent = *kind;
    settings.budget = ReadSearchBudget(args);
    const bool check = options.check;
    ActionsFile actions(options.actionsPath);

    RecordedMatchRunner runner(settings);
    if (!runner.Boot()) {
        std::fprintf(stderr, "koikoi-sim play: the save data in '%s' cannot be loaded; nothing was played\n",
                     dir->c_str());
        return 2;
    }
    MatchChecker checker;
    RecordsTally tally;
    if (check)
        tally.Begin(SaveDataManager::Instance().RecordsData(), SaveDataManager::Instance().AchievementData(),
                    runner.Leaderboards());
    Summary summary;
    long long markedRestarts = 0;
    runner.onAction = [&](const GameAction& action, bool prelude) {
        if (prelude && runner.Restarts() != markedRestarts) {
            markedRestarts = runner.Restarts();
            actions.MarkResume(markedRestarts);
        }
        ++summary.actions;
        actions.Write(action, prelude);
        if (prelude) {
            ++summary.preludeActions;
            return;
        }
        if (check) {
            checker.Observe(action, runner.Main());
            tally.Observe(action, runner.Main());
        }
        if (action.Kind == GameActionKind::ShowResult) {
            ++summary.rounds;
            if (action.ValueInt0 == 2)
                ++summary.draws;
            else
                ++summary.wins[action.ValueInt0 == 1 ? 1 : 0];
        }
    };
    runner.onResumed = [&](const KoikoiMain& main) {
        if (check) checker.Reset(main);
    };

    const auto start = std::chrono::steady_clock::now();
    for (long long g = 0; g < options.games; ++g) {
        const int startTime = static_cast<int>(options.seed + g);
        if (runner.StartGame(startTime)) {
            ++summary.resumedGames;
        } else {
            if (check) {
                checker.Reset(runner.Main());
                tally.NewGame();
            }
        }
        const auto frames = PlayToEnd(runner, check ? &checker : nullptr,
                                      Format("game {0} (start time {1})", g + 1, startTime));
        if (!frames) return 1;
        summary.frames += *frames;
        summary.totalScore += runner.Main().Score;
        ++summary.games;
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary.saves = runner.Saves();
    summary.restarts = runner.Restarts();
    if (!actions.Finish()) return 1;
    if (const long long failed = runner.FailedSaves(); failed > 0) {
        const auto& problems = SaveDataManager::Instance().Problems();
        std::fprintf(stderr, "koikoi-sim play: %lld saves to '%s' failed (%s); the games were not kept\n",
                     failed, dir->c_str(), problems.empty() ? "see the log" : problems.back().detail.c_str());
        return 1;
    }

    // What a later start of the program finds.
    if (!runner.Boot()) {
        std::fprintf(stderr, "check failed: the save data written by this run cannot be loaded\n");
        return 1;
    }
    SaveDataManager& data = SaveDataManager::Instance();
    const RecordsSaveData& records = data.RecordsData();
    summary.playCount = records.PlayCount;
    summary.roundCount = records.RoundCount;
    summary.winCount = records.WinCount;
    summary.loseCount = records.LoseCount;
    summary.drawCount = records.DrawCount;
    summary.maxScore = records.MaxScore;
    for (int no = 0; no < AchievementManager::kAchievementCount; ++no)
        summary.clearedAchievements += AchievementManager::Instance().IsClear(no) ? 1 : 0;
    summary.clearedPoints = AchievementManager::Instance().GetClearPoint();
    if (check) {
        const auto differences =
            tally.Compare(data.RecordsData(), data.AchievementData(), runner.Leaderboards());
        for (const auto& d : differences) std::fprintf(stderr, "check failed: %s\n", d.c_str());
        if (!differences.empty()) return 1;
    }
    if (options.json)
        PrintJson(summary);
    else
        PrintText(summary, *dir);
    return 0;
}

}  // namespace koikoi::sim

// koikoi-sim play --data-dir DIR [--resume-every K]: games played through the real SaveDataManager and
// GameRecords, so that they fill the lifetime records, the achievements and the leaderboards in DIR.
// Game g of the run starts at local time S + g (S from --seed), which also seeds it; a game left
// interrupted in DIR is resumed first. With --resume-every K the running game is thrown away after every
// K-th save and restored from DIR as a restart of the program would.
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
#include <fstream>
#include <string>

#include "core/Format.h"
#include "data/SaveDataManager.h"
#include "game/RecordedMatchRunner.h"
#include "game/RecordsTally.h"
#include "match/GameActionJson.h"
#include "match/MatchChecker.h"
#include "meta/AchievementManager.h"

namespace koikoi::sim {
namespace {

constexpr long long kMaxFramesPerGame = 20'000'000;

const std::vector<std::string_view> kFlags = {"--json", "--check", "--tsukihana", "--kuttuki"};
const std::vector<std::string_view> kOptions = {"--games", "--seed",     "--actions",     "--frame-time",
                                                "--speed", "--data-dir", "--resume-every"};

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

// The actions file: JSON lines, the prelude of a resume marked.
class ActionsFile {
public:
    explicit ActionsFile(const std::optional<std::string>& path) {
        if (!path) return;
        _out.open(*path, std::ios::binary | std::ios::trunc);
        if (!_out) throw UsageError{"--actions: cannot write '" + *path + "'"};
    }
    void Write(const GameAction& action, bool prelude) {
        if (!_out.is_open()) return;
        _line.clear();
        AppendJsonLine(action, _line);
        if (prelude) _line.insert(1, "\"Prelude\":true,");
        _line += '\n';
        _out.write(_line.data(), static_cast<std::streamsize>(_line.size()));
    }
    void MarkResume(long long restart) {
        if (!_out.is_open()) return;
        const std::string line = Format("{{\"Prelude\":true,\"Resume\":{0}}}\n", restart);
        _out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    bool Finish() {
        if (!_out.is_open()) return true;
        _out.flush();
        return static_cast<bool>(_out);
    }

private:
    std::ofstream _out;
    std::string _line;
};

}  // namespace

bool IsStoredPlay(const Args& args) {
    for (const auto& a : args.All())
        if (a.rfind("--data-dir", 0) == 0 || a.rfind("--resume-every", 0) == 0) return true;
    return false;
}

int RunStoredPlay(const Args& args) {
    args.RejectUnknown(kFlags, kOptions);
    if (const auto extra = args.Positional(kOptions); !extra.empty())
        throw UsageError{"unexpected argument '" + extra[0] + "'"};
    const auto dir = args.Value("--data-dir");
    if (!dir || dir->empty()) throw UsageError{"--resume-every needs --data-dir DIR"};
    const long long games = args.Integer("--games", 1, 1, 100'000'000);
    const long long seed = args.Integer("--seed", 1, 0, 2'000'000'000);
    if (seed + games > 2'147'483'647LL) throw UsageError{"--seed + --games must stay below 2147483648"};
    RecordedMatchRunner::Settings settings;
    settings.dataDirectory = *dir;
    settings.frameTime = static_cast<float>(args.Number("--frame-time", 1.0 / 60.0, 0.001, 1.0));
    settings.animationSpeed = static_cast<int>(args.Integer("--speed", 0, 0, 8));
    settings.tsukiHana = args.Flag("--tsukihana");
    settings.kuttukiTeshi = args.Flag("--kuttuki");
    settings.resumeEvery = static_cast<int>(args.Integer("--resume-every", 0, 0, 1'000'000'000));
    const bool json = args.Flag("--json");
    const bool check = args.Flag("--check");
    ActionsFile actions(args.Value("--actions"));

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
    for (long long g = 0; g < games; ++g) {
        const int startTime = static_cast<int>(seed + g);
        if (runner.StartGame(startTime)) {
            ++summary.resumedGames;
        } else {
            if (check) {
                checker.Reset(runner.Main());
                tally.NewGame();
            }
        }
        long long frames = 0;
        while (!runner.IsGameOver()) {
            runner.Frame();
            ++frames;
            if (check) {
                if (const auto failure = checker.Check(runner.Main())) {
                    std::fprintf(stderr,
                                 "check failed: game %lld (start time %d), frame %lld, round %d: %s\n", g + 1,
                                 startTime, frames, runner.Main().Rounds, failure->c_str());
                    return 1;
                }
            }
            if (frames > kMaxFramesPerGame) {
                std::fprintf(stderr,
                             "check failed: game %lld (start time %d) did not end after %lld frames\n", g + 1,
                             startTime, frames);
                return 1;
            }
        }
        summary.frames += frames;
        summary.totalScore += runner.Main().Score;
        ++summary.games;
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary.saves = runner.Saves();
    summary.restarts = runner.Restarts();
    if (!actions.Finish()) {
        std::fprintf(stderr, "koikoi-sim play: writing the actions file failed\n");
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
    if (json)
        PrintJson(summary);
    else
        PrintText(summary, *dir);
    return 0;
}

}  // namespace koikoi::sim

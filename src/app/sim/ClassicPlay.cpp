// koikoi-sim play --mode classic: whole classic matches played through the real save data and
// ClassicRecords, in --data-dir DIR or, without it, in a fresh directory removed afterwards. Match m of
// the run starts at local time S + m (S from --seed), which seeds it; a match left suspended in DIR is
// resumed first. --resume-every K throws the running match away after every K-th save and restores it
// from DIR as a restart of the program would; --actions marks each resume's prelude as for the endless
// games, so that the file without the marked lines equals that of straight play.
//
// Every match prints one JSON line (winner, totals, margin, the month table); then the summary.
// --check verifies the card invariants every frame and, at the end, that the classic records agree with
// the matches played and that none of the endless run's records changed.
#include "app/sim/ClassicPlay.h"

#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "ai/Duel.h"
#include "app/sim/PlayOptions.h"
#include "app/sim/PlayerChoice.h"
#include "core/Format.h"
#include "data/SaveDataManager.h"
#include "game/classic/RecordedClassicRunner.h"

namespace koikoi::sim {
namespace {

// The options this mode reads beside those of ReadPlayOptions. The list is handed to
// RejectStrayPlayArguments, so an option read below has to be named here as well.
const std::vector<std::string_view> kClassicOptions = {
    "--data-dir", "--resume-every", "--months",   "--dealer",        "--double-seven", "--double-koikoi",
    "--no-yaku",  "--player",       "--opponent", "--master-worlds", "--master-ms"};

// An absent option gives the fallback; a value other than the exact words on and off is a usage
// error rather than a silent default.
bool OnOff(const Args& args, std::string_view name, bool fallback) {
    const auto value = args.Value(name);
    if (!value) return fallback;
    if (*value != "on" && *value != "off")
        throw UsageError{std::string(name) + ": '" + *value + "' is neither on nor off"};
    return *value == "on";
}

// Builds the rules from the options, with these defaults: 12 months, the winner deals, both
// doublings on, and no points for a month without a yaku.
ClassicRules ReadRules(const Args& args) {
    ClassicRules rules;
    rules.months = static_cast<int>(args.Integer("--months", 12, 1, 12));
    // The range check above lets 5 through, for example; this one refuses it.
    if (!ClassicRules::IsValidLength(rules.months))
        throw UsageError{Format("--months: {0} is not one of 3, 6, 12", rules.months)};
    const std::string dealer = args.Value("--dealer").value_or("winner");
    if (dealer != "winner" && dealer != "alternate")
        throw UsageError{"--dealer: '" + dealer + "' is neither winner nor alternate"};
    rules.winnerDeals = dealer == "winner";
    rules.doubleAtSeven = OnOff(args, "--double-seven", true);
    rules.doubleOnKoikoi = OnOff(args, "--double-koikoi", true);
    const std::string noYaku = args.Value("--no-yaku").value_or("zero");
    if (noYaku != "zero" && noYaku != "dealer")
        throw UsageError{"--no-yaku: '" + noYaku + "' is neither zero nor dealer"};
    rules.dealerPrivilege = noYaku == "dealer";
    return rules;
}

// A data directory of the run's own, removed at the end, when none is given.
class ScratchDirectory {
public:
    // A throw here means the destructor will not run, so nothing is removed when no directory was
    // made.
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "koikoi-classic-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the directory, so the string
        // holds the real path only after the call.
        if (!mkdtemp(pattern.data())) throw UsageError{"cannot make a data directory in " + pattern};
        _path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // The overload with an error code is used because a destructor must not throw; a failed
        // removal just leaves the directory behind.
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Takes a dealer as well as a winner; a value other than 0 or 1 reads as a draw.
const char* SideName(int winner) {
    return winner == 0 ? "player" : winner == 1 ? "opponent" : "draw";
}

std::string MatchJson(long long index, int startTime, const ClassicMatch& match) {
    // Doubled braces in a Format string stand for single ones in the output. The final bracket and
    // brace are appended without Format and are therefore written once.
    std::string out = Format("{{\"match\":{0},\"startTime\":{1},\"months\":{2},\"winner\":\"{3}\",", index,
                             startTime, match.Rules().months, SideName(match.Winner()));
    out += Format("\"totals\":{{\"player\":{0},\"opponent\":{1}}},\"margin\":{2},\"table\":[", match.Total(0),
                  match.Total(1), match.Margin());
    const auto& table = match.Table();
    // The index starts at 0 but rounds are counted from 1, so entry 0 is round 1. The comma goes
    // before each entry except the first.
    for (size_t i = 0; i < table.size(); ++i)
        out += Format("{0}{{\"month\":{1},\"dealer\":\"{2}\",\"winner\":\"{3}\",\"player\":{4},\"opponent\":{5}}}",
                      i ? "," : "", ClassicMatch::MonthOfRound(static_cast<int>(i) + 1), SideName(table[i].dealer),
                      SideName(table[i].winner), table[i].points[0], table[i].points[1]);
    return out + "]}";
}

// The classic records as the matches of this run should have left them.
struct Expected {
    // Starts as a copy of the records stored before the run, so earlier matches in the same
    // directory are part of the expectation.
    ClassicSaveData::SaveData records;
    void Add(const ClassicMatch& match) {
        const int length = ClassicSaveData::LengthIndex(match.Rules().months);
        ClassicSaveData::Tally& tally = records.byLength[length];
        ++tally.played;
        const int winner = match.Winner();
        if (winner == 0) {
            ++tally.won;
            // The streak is raised first and then compared: a streak of 2 with a maximum of 2
            // makes both 3, while a maximum of 5 stays 5.
            records.maxStraightWin = std::max(records.maxStraightWin, ++records.straightWin);
            // Only a won match can raise the best margin.
            records.bestMargin = std::max(records.bestMargin, match.Margin());
        } else {
            // A draw ends the winning streak just as a loss does.
            ++(winner == 1 ? tally.lost : tally.drawn);
            records.straightWin = 0;
        }
    }
};

// The JSON of every record but the classic one: what a classic match must leave untouched.
std::string EndlessRecords() {
    SaveDataManager& data = SaveDataManager::Instance();
    std::string out;
    // The records are written in a fixed order, one after another, so two of these texts can be
    // compared directly to find a change.
    for (LowSaveData* record : std::initializer_list<LowSaveData*>{&data.OptionData(), &data.AchievementData(),
                                                                  &data.RecordsData(), &data.GameData(),
                                                                  &data.CollectionData()})
        out += record->StoreBackupString() + "\n";
    return out;
}

}  // namespace

// Reads and checks the options, boots the save data, plays the matches, then boots again and
// compares what was stored. Bad options throw UsageError before a match is played. Returns 2 when
// the save data cannot be loaded at the start, 1 when play, a save or a check fails, and 0
// otherwise.
int RunClassicPlay(const Args& args) {
    RejectStrayPlayArguments(args, kClassicOptions);
    const PlayOptions options = ReadPlayOptions(args, 2'000'000'000);
    // Start times are ints. With seed 2000000000 and 147483647 games the sum is exactly the limit
    // and is accepted, and the last match starts at 2147483646.
    if (options.seed + options.games > 2'147'483'647LL) throw UsageError{"--seed + --games must stay below 2147483648"};
    RecordedClassicRunner::Settings settings;
    options.ApplyTo(settings);
    settings.resumeEvery = static_cast<int>(args.Integer("--resume-every", 0, 0, 1'000'000'000));
    settings.newMatch.rules = ReadRules(args);
    const std::string opponentName = args.Value("--opponent").value_or("standard");
    settings.newMatch.opponent = ClassicOpponentIndex(opponentName);
    if (settings.newMatch.opponent < 0)
        throw UsageError{"--opponent: '" + opponentName + "' is not one of gentle, standard, master"};
    const ai::SearchBudget budget = ReadSearchBudget(args);
    const auto seatSeed = static_cast<std::uint64_t>(options.seed);
    // These pointers own the opponents while the settings hold bare ones. They are declared before
    // the runner and so are destroyed after it.
    std::array<std::unique_ptr<IOpponent>, ClassicOpponentCount> opponents;
    for (int i = 0; i < ClassicOpponentCount; ++i) {
        // Opponents get twice the seed and the player twice the seed plus one: seed 5 gives 10 and
        // 11, so the two seats do not start from the same number.
        opponents[i] = ai::MakeOpponent(ClassicOpponents[i], seatSeed * 2, budget);
        settings.opponents[i] = opponents[i].get();
    }
    std::unique_ptr<IOpponent> player;
    if (const std::string name = args.Value("--player").value_or("auto"); name != "auto") {
        // The random player is refused by name before MakeOpponent is asked, and an unknown name
        // shows as a null result. With auto the settings keep their own default player.
        if (name == "random" || !(player = ai::MakeOpponent(name, seatSeed * 2 + 1, budget)))
            throw UsageError{"--player: '" + name + "' is not one of auto, gentle, standard, master"};
        settings.player = player.get();
    }
    // Declared before the runner, so the directory is removed only after the runner is gone.
    std::unique_ptr<ScratchDirectory> scratch;
    if (const auto dir = args.Value("--data-dir"); dir && !dir->empty()) {
        settings.dataDirectory = *dir;
    } else if (dir) {
        throw UsageError{"--data-dir needs a directory"};
    } else {
        scratch = std::make_unique<ScratchDirectory>();
        settings.dataDirectory = scratch->Path();
    }
    const std::string dirText = settings.dataDirectory.string();
    const bool check = options.check;
    ActionsFile actions(options.actionsPath);

    RecordedClassicRunner runner(settings);
    // Has to come before the two snapshots below, which read the records it loads.
    if (!runner.Boot()) {
        std::fprintf(stderr, "koikoi-sim play: the save data in '%s' cannot be loaded; nothing was played\n",
                     dirText.c_str());
        return 2;
    }
    const std::string endlessBefore = EndlessRecords();
    Expected expected{SaveDataManager::Instance().ClassicData().MakeData()};
    MatchChecker checker;
    long long actionCount = 0, preludeActions = 0, markedRestarts = 0, rounds = 0, frames = 0, resumed = 0;
    std::array<long long, 3> results{};
    // Called for each action the runner reports. Prelude actions are counted and written to the
    // actions file, but they neither reach the checker nor add to the rounds.
    runner.onAction = [&](const GameAction& action, bool prelude) {
        // Marks each restart once: when Restarts() is 1 and the marked count 0, the first prelude
        // action writes the mark, and the rest of that prelude finds the two equal.
        if (prelude && runner.Restarts() != markedRestarts) {
            markedRestarts = runner.Restarts();
            actions.MarkResume(markedRestarts);
        }
        ++actionCount;
        actions.Write(action, prelude);
        if (prelude) {
            ++preludeActions;
            return;
        }
        if (check) checker.Observe(action, runner.Main());
        if (action.Kind == GameActionKind::ShowResult) ++rounds;
    };
    runner.onResumed = [&](const KoikoiMain& main) {
        if (check) checker.Reset(main);
    };

    const auto start = std::chrono::steady_clock::now();
    for (long long m = 0; m < options.games; ++m) {
        // Each match has its own start time: with seed 100 the third match gets 102.
        const int startTime = static_cast<int>(options.seed + m);
        // True means that a suspended match was taken up instead of a new one. Only a new match
        // resets the checker here; for restored play onResumed does it.
        if (runner.StartMatch(startTime))
            ++resumed;
        else if (check)
            checker.Reset(runner.Main());
        // Read back from the save data, because a resumed match began at its own time and not at
        // the one passed above.
        const int matchStart = SaveDataManager::Instance().ClassicData().StartTime;
        const auto played = PlayToEnd(runner, check ? &checker : nullptr,
                                      Format("match {0} (start time {1})", m + 1, matchStart));
        // An empty result means that play failed; otherwise it holds the number of frames played.
        if (!played) return 1;
        frames += *played;
        const ClassicMatch& match = runner.Match();
        // Tested even without --check, since an unfinished match has no result to count.
        if (!match.IsFinished()) {
            std::fprintf(stderr, "check failed: match %lld ended after %zu of %d months\n", m + 1,
                         match.Table().size(), match.Rules().months);
            return 1;
        }
        // The winner is used as an index: 0 the player, 1 the opponent, 2 a draw.
        ++results[match.Winner()];
        expected.Add(match);
        std::printf("%s\n", MatchJson(m + 1, matchStart, match).c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!actions.Finish()) return 1;
    // Comes before the comparison of records, which would only repeat the failure as differences
    // if saves had been lost.
    if (const long long failed = runner.FailedSaves(); failed > 0) {
        const auto& problems = SaveDataManager::Instance().Problems();
        std::fprintf(stderr, "koikoi-sim play: %lld saves to '%s' failed (%s); the matches were not kept\n",
                     failed, dirText.c_str(), problems.empty() ? "see the log" : problems.back().detail.c_str());
        return 1;
    }
    // What a later start of the program finds.
    if (!runner.Boot()) {
        std::fprintf(stderr, "check failed: the save data written by this run cannot be loaded\n");
        return 1;
    }
    const ClassicSaveData& stored = SaveDataManager::Instance().ClassicData();
    if (check) {
        bool ok = true;
        // Notes the failure and goes on, so that one run reports each difference and not just the
        // first.
        auto fail = [&ok](const std::string& what) {
            std::fprintf(stderr, "check failed: %s\n", what.c_str());
            ok = false;
        };
        for (size_t i = 0; i < ClassicSaveData::kLengths.size(); ++i)
            if (!(stored.ByLength[i] == expected.records.byLength[i]))
                fail(Format("the {0}-month records differ from the matches played", ClassicSaveData::kLengths[i]));
        if (stored.BestMargin != expected.records.bestMargin) fail("the best margin differs from the matches played");
        if (stored.MaxStraightWin != expected.records.maxStraightWin || stored.StraightWin != expected.records.straightWin)
            fail("the winning streak differs from the matches played");
        if (stored.Enabled) fail("a match is left suspended after the run");
        // Both texts come from freshly booted data, so this compares the stored records before and
        // after the matches.
        if (EndlessRecords() != endlessBefore) fail("the endless run's records changed");
        if (!ok) return 1;
    }
    // Taken from the stored records, so in a directory used before it can be larger than the
    // number of games in this run.
    const int played = stored.MatchesPlayed();
    if (options.json) {
        std::printf("%s\n", Format("{{\"matches\":{0},\"resumedMatches\":{1},\"rounds\":{2},\"frames\":{3},"
                                   "\"actions\":{4},\"preludeActions\":{5},\"saves\":{6},\"restarts\":{7},"
                                   "\"player\":{{\"won\":{8},\"lost\":{9},\"drawn\":{10}}},\"seconds\":{11:f3},"
                                   "\"stored\":{{\"played\":{12},\"bestMargin\":{13},\"longestStreak\":{14}}}}}",
                                   options.games, resumed, rounds, frames, actionCount, preludeActions, runner.Saves(),
                                   runner.Restarts(), results[0], results[1], results[2], seconds, played,
                                   stored.BestMargin, stored.MaxStraightWin)
                                .c_str());
    } else {
        // Printed while the scratch directory still exists; it goes when the function returns.
        std::printf("data directory     %s\n", scratch ? "(a scratch directory, removed)" : dirText.c_str());
        std::printf("matches            %lld (%lld resumed from storage), %lld rounds\n", options.games, resumed, rounds);
        std::printf("player   won %lld  lost %lld  drawn %lld\n", results[0], results[1], results[2]);
        std::printf("saves counted      %lld, restarts %lld, prelude actions %lld\n", runner.Saves(),
                    runner.Restarts(), preludeActions);
        std::printf("stored records     matches %d, best margin %d, longest winning streak %d\n", played,
                    stored.BestMargin, stored.MaxStraightWin);
    }
    return 0;
}

}  // namespace koikoi::sim

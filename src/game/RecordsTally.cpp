/*
 * Rebuilds the lifetime bookkeeping from a stream of game actions and reports where the stored
 * data disagrees with it. Begin takes over the starting state and has to come first; Observe then
 * passes results to OnResult and game ends to OnGameOver, and counts the koi-koi decisions itself.
 * Together they advance _expected, the expected leaderboards and the peaks that decide
 * achievements. Compare sets these against the real data and returns one text per difference.
 * Match values are read from the engine during each action, so Observe has to run while the engine
 * still stands at that action.
 */
#include "game/RecordsTally.h"

#include <algorithm>

#include "core/Format.h"
#include "game/GameRecords.h"
#include "game/YakuCountIndex.h"
#include "meta/AchievementManager.h"
#include "services/SocialManager.h"

namespace koikoi {

namespace {

using Kind = AchievementManager::Kind;
// These index _boards, are passed to LeaderboardId as the kind, and fix the order of the names in
// Compare, so the three have to change together.
constexpr int kHighScore = 0, kMaxRounds = 1, kAchievements = 2, kWins = 3;

// The lifetime counters compared, by name.
std::vector<std::pair<const char*, int>> Counters(const RecordsSaveData& r) {
    // Compare pairs the expected and the actual list by position, which works because both come
    // from this one function. A counter missing here is not compared.
    return {{"PlayCount", r.PlayCount},
            {"RoundCount", r.RoundCount},
            {"AveRoundCount", r.AveRoundCount},
            {"MaxRoundCount", r.MaxRoundCount},
            {"MaxScore", r.MaxScore},
            {"TotalScore", r.TotalScore},
            {"AveTotalScore", r.AveTotalScore},
            {"TotalScoreCpu", r.TotalScoreCpu},
            {"WinCount", r.WinCount},
            {"LoseCount", r.LoseCount},
            {"DrawCount", r.DrawCount},
            {"MaxStraightWin", r.MaxStraightWin},
            {"MaxStraightLose", r.MaxStraightLose},
            {"MaxRoundScore", r.MaxRoundScore},
            {"KoikoiChance", r.KoikoiChance},
            {"KoikoiCount", r.KoikoiCount},
            {"KoikoiSuccess", r.KoikoiSuccess},
            {"KoikoiChanceCpu", r.KoikoiChanceCpu},
            {"KoikoiCountCpu", r.KoikoiCountCpu},
            {"KoikoiSuccessCpu", r.KoikoiSuccessCpu},
            {"OverNanamon", r.OverNanamon},
            {"OverNanamonCpu", r.OverNanamonCpu},
            {"StraightWin", r.StraightWin},
            {"StraightLose", r.StraightLose},
            {"GameRounds", r.GameRounds}};
}

// The sum over the cleared rows of the table, not over the newly cleared ones. Compare expects it
// as the last score on the achievements board.
int Points(const AchievementSaveData& achievements) {
    int points = 0;
    for (const auto& row : AchievementManager::Table())
        if (achievements.ClearList[row.No]) points += row.Point;
    return points;
}

// The yaku code of the light group by its points, -1 for none.
int LightCode(int monsuu) {
    switch (monsuu) {
        case 10:
            return 0;
        case 8:
            return 1;
        case 7:
            return 2;
        case 5:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

// The first score on an empty board becomes the best as it is, because the 0 in `best` is only a
// default there: a first score of -3 gives best -3, not 0.
void RecordsTally::Board::Add(std::int64_t score) {
    ++count;
    best = any ? std::max(best, score) : score;
    latest = score;
    any = true;
}

// An empty board keeps best and latest at 0, with `any` false, so that the next Add does not
// measure itself against that 0.
RecordsTally::Board RecordsTally::Read(LocalLeaderboards& boards, int kind) {
    const std::string id(SocialManager::Instance().LeaderboardId(kind));
    Board board;
    board.count = boards.Count(id);
    if (const auto best = boards.Best(id)) board.best = best->score;
    if (const auto latest = boards.Latest(id)) board.latest = latest->score;
    board.any = board.count > 0;
    return board;
}

// The copy goes through the backup string, so the counters start from what the records already
// hold and only the games' share is added. The peaks, the yaku flags and the round and game totals
// are not reset here: one tally object stands for one run.
void RecordsTally::Begin(RecordsSaveData& records, const AchievementSaveData& achievements,
                         LocalLeaderboards* boards) {
    _expected.RestoreBackupString(records.StoreBackupString());
    _startCleared = achievements.ClearList;
    _compareBoards = boards != nullptr;
    if (boards)
        for (int kind = 0; kind < 4; ++kind) _boards[kind] = Read(*boards, kind);
}

// Only the winning run ends with a game. StraightLose carries over, so a losing run can span
// several games.
void RecordsTally::NewGame() {
    _expected.StraightWin = 0;
}

// KoikoiChanceCpu is not advanced by any action here, so Compare expects it to keep its starting
// value.
void RecordsTally::Observe(const GameAction& action, const KoikoiMain& main) {
    using RS = KoikoiMain::RecordsState;
    switch (action.Kind) {
        case GameActionKind::ShowResult:
            OnResult(action.ValueInt0, action.ValueInt1 == 1, main);
            break;
        case GameActionKind::ShowGameOver:
            OnGameOver(action.ValueInt0, main);
            break;
        case GameActionKind::Records:
            switch (static_cast<RS>(action.ValueInt0)) {
                case RS::KoikoiOk:
                    // A chance is counted whether the player calls or declines; the count rises
                    // only with the call. One call and one refusal give chance 2, count 1.
                    ++_expected.KoikoiChance;
                    ++_expected.KoikoiCount;
                    break;
                case RS::KoikoiCancel:
                    ++_expected.KoikoiChance;
                    break;
                case RS::KoikoiCountCpu:
                    ++_expected.KoikoiCountCpu;
                    break;
                case RS::KoikoiSuccess:
                    // A success needs the current player to be the side that called: Koikoi 1 goes
                    // with player 0, Koikoi 2 with player 1. Other pairings count for neither.
                    if (main.CurrentPlayer == 0 && main.Koikoi == 1) ++_expected.KoikoiSuccess;
                    if (main.CurrentPlayer == 1 && main.Koikoi == 2) ++_expected.KoikoiSuccessCpu;
                    break;
                case RS::PreNextRound:
                    _maxGameScore = std::max(_maxGameScore, main.Score);
                    break;
                case RS::NextRound:
                    _maxRoundStarted = std::max(_maxRoundStarted, main.Rounds);
                    break;
                case RS::Result:
                    break;
            }
            break;
        default:
            break;
    }
}

// `winner` is 0 for the player, 1 for the opponent and 2 for a draw. The round counters come first
// because all three outcomes count as a round; the draw then leaves before GetYaku, which is asked
// only for a winning side.
void RecordsTally::OnResult(int winner, bool koikoiDoubled, const KoikoiMain& main) {
    RecordsSaveData& r = _expected;
    ++_rounds;
    ++r.RoundCount;
    r.GameRounds = main.Rounds;
    r.MaxRoundCount = std::max(r.MaxRoundCount, main.Rounds);
    if (winner == 2) {
        ++r.DrawCount;
        r.StraightWin = 0;
        r.StraightLose = 0;
        return;
    }
    const Yaku& yaku = main.GetYaku(winner);
    // More than 6 points double, and a koi-koi doubles again: 7 becomes 14, then 28, while 6
    // becomes 12 only through the koi-koi. The checks for 7 or more below use this final score, so
    // 4 points doubled to 8 count as well.
    int score = yaku.monsuu;
    if (score > 6) score *= 2;
    if (koikoiDoubled) score *= 2;
    if (winner == 1) {
        ++r.LoseCount;
        r.TotalScoreCpu += score;
        if (score >= 7) ++r.OverNanamonCpu;
        ++r.StraightLose;
        r.MaxStraightLose = std::max(r.MaxStraightLose, r.StraightLose);
        r.StraightWin = 0;
        return;
    }
    for (int kind = 0; kind < Yaku::MaxKind; ++kind) {
        const int monsuu = yaku.GetYakuInfo(kind).monsuu;
        // The index is asked for before the points are checked, so RecordsYakuIndex alone decides
        // whether a kind is counted; a negative index means no counter.
        const int index = RecordsYakuIndex(kind, monsuu);
        if (index >= 0) ++r.YakuCount[index];
        if (monsuu <= 0) continue;
        // The light group takes its code from LightCode, the other kinds from GameYakuIndex. The
        // range check drops the -1 of an unlisted value before it can index the flags.
        const int code = kind == Yaku::Hikari ? LightCode(monsuu) : GameYakuIndex(kind, monsuu);
        if (code >= 0 && code < static_cast<int>(_yakuScored.size())) _yakuScored[code] = true;
    }
    r.MaxRoundScore = std::max(r.MaxRoundScore, score);
    _maxRoundScore = std::max(_maxRoundScore, score);
    ++r.WinCount;
    r.TotalScore += score;
    if (score >= 7) ++r.OverNanamon;
    ++r.StraightWin;
    r.MaxStraightWin = std::max(r.MaxStraightWin, r.StraightWin);
    _maxWinningRun = std::max(_maxWinningRun, r.StraightWin);
    r.StraightLose = 0;
    // Each won round sends the lifetime win count, already raised above, so starting from 10 wins
    // the next two add the scores 11 and 12.
    _boards[kWins].Add(r.WinCount);
}

void RecordsTally::OnGameOver(int score, const KoikoiMain& main) {
    RecordsSaveData& r = _expected;
    ++_games;
    ++r.PlayCount;
    // Despite their names, the two Ave fields collect sums here: games of 5 and 8 rounds raise
    // AveRoundCount by 13.
    r.AveRoundCount += main.Rounds;
    r.AveTotalScore += score;
    r.MaxScore = std::max(r.MaxScore, score);
    // The opponent as the game record holds it, where the game's own records take it from.
    r.CheckHiScore(score, main.Rounds, StoredValue(GameRecords::Opponent()));
    _boards[kHighScore].Add(score);
    _boards[kMaxRounds].Add(main.Rounds);
}

std::vector<std::string> RecordsTally::Compare(RecordsSaveData& records,
                                               const AchievementSaveData& achievements,
                                               LocalLeaderboards* boards) {
    std::vector<std::string> differences;
    const auto expected = Counters(_expected);
    const auto actual = Counters(records);
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].second != actual[i].second)
            differences.push_back(Format("{0}: the games give {1}, the records hold {2}", expected[i].first,
                                         expected[i].second, actual[i].second));
    for (int i = 0; i < RecordsSaveData::MaxKind; ++i)
        if (_expected.YakuCount[i] != records.YakuCount[i])
            differences.push_back(Format("YakuCount[{0}]: the games give {1}, the records hold {2}", i,
                                         _expected.YakuCount[i], records.YakuCount[i]));
    for (size_t i = 0; i < RecordsSaveData::kHiScoreCount; ++i)
        if (!(_expected.HiScoreList[i] == records.HiScoreList[i]))
            differences.push_back(Format(
                "HiScoreList[{0}]: the games give {1}/{2}/{3}, the records hold {4}/{5}/{6}", i,
                _expected.HiScoreList[i].score, _expected.HiScoreList[i].rounds, _expected.HiScoreList[i].opponent,
                records.HiScoreList[i].score, records.HiScoreList[i].rounds, records.HiScoreList[i].opponent));

    // Achievements: the ones the stream decides, cleared exactly when reached; none lost.
    int newlyCleared = 0;
    // Three things are checked per row: nothing cleared before may be lost, newly cleared rows are
    // counted for the leaderboard, and rows the stream can decide must match it. Rows of other
    // kinds still take part in the first two.
    for (const auto& row : AchievementManager::Table()) {
        const bool before = _startCleared[row.No];
        const bool now = achievements.ClearList[row.No];
        if (before && !now)
            differences.push_back(Format("achievement {0} was cleared and is no longer", row.No));
        if (now && !before) ++newlyCleared;
        bool decided = true;
        bool reached = false;
        switch (static_cast<Kind>(row.Kind)) {
            case Kind::FirstWin:
            case Kind::Win:
                // Wins use the lifetime count, including those from before the run; the cases
                // below use peaks gathered during this run only.
                reached = _expected.WinCount >= row.Value1;
                break;
            case Kind::RoundCount:
                reached = _maxRoundStarted >= row.Value1;
                break;
            case Kind::GameScore:
                reached = _maxGameScore >= row.Value1;
                break;
            case Kind::StrightWin:
                reached = _maxWinningRun >= row.Value1;
                break;
            case Kind::RoundScore:
                reached = _maxRoundScore >= row.Value1;
                break;
            case Kind::Yaku:
                // Value1 is a yaku code in the numbering that OnResult sets, and must lie within 0
                // to 12.
                reached = _yakuScored[row.Value1];
                break;
            default:
                decided = false;
                break;
        }
        // `before` is part of the condition because an achievement cleared earlier stays cleared
        // even if this run does not reach it again.
        if (decided && now != (before || reached))
            differences.push_back(Format("achievement {0}: the games {1} it, the records {2}", row.No,
                                         reached ? "reach" : "do not reach",
                                         now ? "hold it cleared" : "do not"));
    }
    for (size_t no = AchievementManager::kAchievementCount; no < achievements.ClearList.size(); ++no)
        if (achievements.ClearList[no]) differences.push_back(Format("clear list entry {0} is set", no));

    // Needs leaderboards both at Begin and now; without a starting state there is nothing to add
    // the games' scores to.
    if (_compareBoards && boards) {
        // The achievement entries go into a copy, so calling Compare again does not add them
        // twice.
        std::array<Board, 4> expectedBoards = _boards;
        // One entry is expected per newly cleared achievement, taken from the real clear list
        // because the stream cannot decide all of them. Only the last total is known, and it is
        // also the best since the points grow with each clear.
        for (int i = 0; i < newlyCleared; ++i) expectedBoards[kAchievements].count++;
        if (newlyCleared > 0) {
            expectedBoards[kAchievements].latest = Points(achievements);
            expectedBoards[kAchievements].best = Points(achievements);
        }
        const char* names[4] = {"HighScore", "MaxRounds", "Achievements", "Wins"};
        for (int kind = 0; kind < 4; ++kind) {
            if (SocialManager::Instance().LeaderboardId(kind).empty()) continue;
            const Board actualBoard = Read(*boards, kind);
            const Board& want = expectedBoards[kind];
            // Best and latest are compared only when scores are expected; on an empty board they
            // are mere defaults.
            if (actualBoard.count != want.count ||
                (want.count > 0 && (actualBoard.best != want.best || actualBoard.latest != want.latest)))
                differences.push_back(
                    Format("leaderboard {0}: the games give {1} scores (best {2}, last {3}), it holds {4} "
                           "(best {5}, last {6})",
                           names[kind], want.count, want.best, want.latest, actualBoard.count,
                           actualBoard.best, actualBoard.latest));
        }
    }
    return differences;
}

}  // namespace koikoi

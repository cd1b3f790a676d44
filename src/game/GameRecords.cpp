/*
 * Feeds the engine's record actions into two stores: the record of the current game, which a
 * resume reads, and the lifetime records. Koi-koi actions raise counters in memory, and a round
 * result runs Result, FinishRound and SaveGameData in that order. Result hands the achievement
 * check totals computed from the values before the round, so it has to run before FinishRound
 * raises them. Result and FinishRound each store the last round they counted, which makes a
 * replayed result harmless. LoadSaveData needs the engine set first and decides whether the stored
 * game goes on or a new record begins.
 */
#include "game/GameRecords.h"

#include <algorithm>
#include <ctime>

#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "game/SavedGameConversion.h"
#include "game/YakuCountIndex.h"
#include "meta/AchievementManager.h"
#include "rules/GameRandom.h"
#include "services/SocialManager.h"

namespace koikoi {

namespace {

using RecordsState = KoikoiMain::RecordsState;
using Board = SocialManager::LeaderBoardKind;

GameSaveData& Game() {
    return SaveDataManager::Instance().GameData();
}
RecordsSaveData& Records() {
    return SaveDataManager::Instance().RecordsData();
}

// Adds the monsuu of the single kinds instead of reading the yaku's own monsuu; RoundScore applies
// the multiplier to this sum.
int SumOfYaku(const Yaku& yaku) {
    int sum = 0;
    for (int kind = 0; kind < Yaku::MaxKind; ++kind) sum += yaku.GetYakuInfo(kind).monsuu;
    return sum;
}

}  // namespace

// The clock is read in LoadSaveData when a new game starts; a resumed game keeps the time in its
// record.
GameRecords::GameRecords(Clock clock) : _clock(std::move(clock)) {}

OpponentKind GameRecords::Opponent() {
    return StoredOpponentKind(Game().Opponent);
}

// Adds the zone's offset to the UTC seconds, so the result reads as local wall time: at UTC+9 the
// offset is 32400, and midnight UTC comes out as 09:00.
int GameRecords::LocalTimeSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(now + local.tm_gmtoff);
}

// Filled by position: the order here must match the fields of Counters. All five are ints, so the
// compiler would accept a swapped pair.
GameRecords::Counters GameRecords::GetCounters() const {
    return {_koikoiSuccess, _koikoiSuccessCpu, _koikoiCountCpu, _koikoiChance, _koikoiCount};
}

void GameRecords::SaveAll() {
    try {
        SaveDataManager::Instance().SaveAllData();
    } catch (const std::exception&) {
        // Logged by the save manager; the game goes on and the next save tries again.
    }
}

// ---- restore and save ----

bool GameRecords::LoadSaveData() {
    if (!_koikoiMain) {
        Log::Warning("GameRecords.LoadSaveData() without an engine");
        return false;
    }
    KoikoiMain& main = *_koikoiMain;
    GameSaveData& game = Game();
    GameRandom& random = GameRandom::Instance();
    if (game.Enabled) {
        // A record that cannot be resumed is logged and then falls through to the new-game path
        // below, which resets it.
        if (const auto problem = ResumeProblem(game)) {
            Log::Warning("The interrupted game cannot be resumed (" + *problem + "); a new game starts");
        } else {
            ToSavedGame(game).Restore(main);
            // The counters travel in the Work fields, apart from the engine's state. SaveGameData
            // writes the same five, so a counter added there has to be read back here.
            _koikoiSuccess = game.WorkKoikoiSuccess;
            _koikoiSuccessCpu = game.WorkKoikoiSuccessCpu;
            _koikoiCountCpu = game.WorkKoikoiCountCpu;
            _koikoiChance = game.WorkKoikoiChance;
            _koikoiCount = game.WorkKoikoiCount;
            // The generator first: FinishLoadData may already ask for a save, which reads it.
            random.SetSeed(static_cast<std::uint32_t>(game.RandomSeed));
            random.Count = game.RandomCount;
            if (onOpponent) onOpponent(Opponent());
            main.FinishLoadData(game.Agari, game.InputTefuda);
            return true;
        }
    }
    // The order matters: the opponent goes into a record that is already reset, and the generator
    // below is seeded from the RandomSeed the record holds by then.
    game.ResetPlayData(_clock());
    game.Opponent = StoredValue(_newGameOpponent);
    if (onOpponent) onOpponent(_newGameOpponent);
    // A winning streak does not carry over into a new game, while the losing streak and the best
    // streaks are left as they are.
    Records().StraightWin = 0;
    ResetKoikoiCount();
    random.SetSeed(static_cast<std::uint32_t>(game.RandomSeed));
    random.Count = 0;
    return false;
}

// The game ends when the engine reaches the game-over screen. Until then even the result of the last
// round is saved as a game to resume, so that quitting there replays the result and reaches the game
// over (with its rank and print draw) instead of losing them; the guards of Result and FinishRound keep
// the replay from counting anything twice.
bool GameRecords::HasGameEnded() const {
    const KoikoiMain::State state = _koikoiMain->GetState();
    return state == KoikoiMain::State::GameOver || state == KoikoiMain::State::Finish;
}

void GameRecords::SaveGameData(int agari) {
    if (!_koikoiMain) return;
    GameSaveData& game = Game();
    if (HasGameEnded()) {
        // A finished game leaves nothing to resume; the print draw it earned is owed from now on,
        // stored in the same write, until the draw records the print.
        game.Enabled = false;
        // The score is stored first because the rank is then asked of the record. Without a rank,
        // or when IsExecuteGacha says no, OwedGachaRank keeps the value it had.
        game.Score = _koikoiMain->Score;
        const int rank = game.GetGachaRank();
        if (rank > 0 && SaveDataManager::Instance().CollectionData().IsExecuteGacha(rank))
            game.OwedGachaRank = rank;
    } else {
        game.Enabled = true;
        // Starts from the stored record and lays the engine's state, the generator and the
        // round-result flag over it before copying it back. LoadSaveData later passes that flag to
        // FinishLoadData.
        SavedGame saved = ToSavedGame(game);
        saved.Capture(*_koikoiMain);
        saved.UpdateRandom(GameRandom::Instance());
        saved.Agari = agari != 0;
        CopySavedGame(saved, game);
        game.WorkKoikoiSuccess = _koikoiSuccess;
        game.WorkKoikoiSuccessCpu = _koikoiSuccessCpu;
        game.WorkKoikoiCountCpu = _koikoiCountCpu;
        game.WorkKoikoiChance = _koikoiChance;
        game.WorkKoikoiCount = _koikoiCount;
    }
    // A resume passes this slot to FinishLoadData. Without the reset it could get a slot stored
    // for an earlier state than the one saved here.
    game.InputTefuda = -1;
    SaveAll();
}

// ---- records events ----

void GameRecords::Check(int state, int /*value*/) {
    if (!_koikoiMain) return;
    // States without a case are ignored, and so is the action's value.
    switch (static_cast<RecordsState>(state)) {
        case RecordsState::KoikoiOk:
            KoikoiOk();
            break;
        case RecordsState::KoikoiCancel:
            KoikoiCancel();
            break;
        case RecordsState::Result:
            // The save comes last so that it stores the round as counted, with the koi-koi
            // counters already back at zero.
            Result();
            FinishRound();
            SaveGameData(1);
            break;
        case RecordsState::PreNextRound:
            PreNextRound();
            break;
        case RecordsState::NextRound:
            NextRound();
            break;
        case RecordsState::KoikoiSuccess:
            KoikoiSuccess();
            break;
        case RecordsState::KoikoiCountCpu:
            KoikoiCountCpu();
            break;
    }
}

// A chance is counted whether koi-koi is called or declined, a call only here: two calls and one
// refusal give a chance count of 3 and a koi-koi count of 2.
void GameRecords::KoikoiOk() {
    ++_koikoiChance;
    ++_koikoiCount;
}

void GameRecords::KoikoiCancel() {
    ++_koikoiChance;
}

void GameRecords::KoikoiCountCpu() {
    ++_koikoiCountCpu;
}

// Counts when Koikoi equals the current player's number plus one: player 0 with 1, or player 1
// with 2. Other pairs change nothing. Like the handlers below it uses the engine unchecked; Check
// has tested the pointer.
void GameRecords::KoikoiSuccess() {
    const KoikoiMain& main = *_koikoiMain;
    if (main.CurrentPlayer == 1 && main.Koikoi == 2) {
        ++_koikoiSuccessCpu;
    } else if (main.CurrentPlayer == 0 && main.Koikoi == 1) {
        ++_koikoiSuccess;
    }
}

void GameRecords::ResetKoikoiCount() {
    _koikoiSuccess = 0;
    _koikoiSuccessCpu = 0;
    _koikoiCountCpu = 0;
    _koikoiChance = 0;
    _koikoiCount = 0;
}

void GameRecords::PreNextRound() {
    AchievementManager::Instance().CheckScore(_koikoiMain->Score);
}

void GameRecords::NextRound() {
    AchievementManager::Instance().CheckRounds(_koikoiMain->Rounds);
}

// ---- round results ----

int GameRecords::RoundScore() const {
    // The multiplier is asked for with the raw sum as its argument. A sum of 7 with a multiplier
    // of 2 gives 14.
    const int score = SumOfYaku(_koikoiMain->GetYaku(-1));
    return score * _koikoiMain->GetScoreMultiply(score);
}

// Enters the round into the game's own statistics and runs the achievement check. The lifetime
// records are read here but not changed.
void GameRecords::Result() {
    KoikoiMain& main = *_koikoiMain;
    GameSaveData& game = Game();
    if (game.ResultRounds >= main.Rounds) return;  // counted before the game was interrupted
    game.ResultRounds = main.Rounds;
    AchievementManager& achievements = AchievementManager::Instance();

    // A draw returns early and skips the full check below, so a block is reported through its own
    // achievement call.
    if (main.Winner == 2) {
        if (main.Koikoi == 2) {
            ++game.KoikoiBlock;
            ++main.KoikoiBlock;
            achievements.KoikoiBlock(main.KoikoiBlock);
        }
        // A counted round adds exactly one entry, also when it brings nothing: a win worth 5, a
        // loss and a draw leave 5, 0, 0.
        game.ScoreList.push_back(0);
        return;
    }

    const Yaku& yaku = main.GetYaku(-1);
    const bool playerWon = main.Winner == 0;
    if (playerWon) {
        for (int kind = 0; kind < Yaku::MaxKind; ++kind) {
            // A negative index means that this kind has no counter.
            const int index = GameYakuIndex(kind, yaku.GetYakuInfo(kind).monsuu);
            if (index >= 0) ++game.YakuCount[index];
        }
    }
    const RecordsSaveData& records = Records();
    const int winCount = records.WinCount;
    const int straightWin = records.StraightWin;
    if (main.IsKoikoiSuccess()) {
        ++game.KoikoiSuccess;
        ++main.KoikoiSuccess;
    }
    if (main.IsKoikoiBlock()) {
        ++game.KoikoiBlock;
        ++main.KoikoiBlock;
    }

    AchievementManager::CheckInfo info;
    info.Player = main.CurrentPlayer;
    info.Winner = main.Winner;
    info.Koikoi = main.Koikoi;
    info.KoikoiSuccess = main.KoikoiSuccess;
    info.KoikoiBlock = main.KoikoiBlock;
    info.YakuList.Copy(yaku);
    std::copy(game.YakuCount.begin(), game.YakuCount.end(), info.YakuCount.begin());
    // FinishRound has not run yet, so this win is added by hand: a stored streak of 2 is checked
    // as 3, and a loss is checked as 0.
    info.StrightWin = playerWon ? straightWin + 1 : 0;
    info.WinCount = playerWon ? winCount + 1 : winCount;
    game.ScoreList.push_back(playerWon ? yaku.monsuu : 0);
    info.ScoreList = game.ScoreList;
    achievements.Check(info);
}

void GameRecords::FinishRound() {
    const KoikoiMain& main = *_koikoiMain;
    GameSaveData& game = Game();
    RecordsSaveData& records = Records();
    const int rounds = main.Rounds;
    // Round numbers start again in a new game, so the start time has to match too. After round 3
    // of one game, round 1 of the next still counts because its start time differs.
    if (records.GameStartTime == game.GameStartTime && records.GameRounds >= rounds) {
        ResetKoikoiCount();  // counted before the game was interrupted
        return;
    }
    records.GameStartTime = game.GameStartTime;
    records.GameRounds = rounds;
    ++records.RoundCount;
    records.MaxRoundCount = std::max(records.MaxRoundCount, rounds);

    // A local copy that works out whether the round ends the game; the engine's Life is not
    // touched. With 5 left, losing 7 gives -2 and the game is over, while a draw leaves it at 5.
    int life = main.Life;
    if (main.Winner == 2) {
        ++records.DrawCount;
        records.StraightWin = 0;
        records.StraightLose = 0;
    } else {
        const Yaku& yaku = main.GetYaku(-1);
        if (main.Winner == 0) {
            for (int kind = 0; kind < Yaku::MaxKind; ++kind) {
                const int index = RecordsYakuIndex(kind, yaku.GetYakuInfo(kind).monsuu);
                if (index >= 0) ++records.YakuCount[index];
            }
        }
        const int score = RoundScore();
        if (main.Winner == 1) {
            ++records.LoseCount;
            records.TotalScoreCpu += score;
            // Compared after the multiplier: a raw 4 doubled to 8 counts.
            if (score >= 7) ++records.OverNanamonCpu;
            ++records.StraightLose;
            records.MaxStraightLose = std::max(records.MaxStraightLose, records.StraightLose);
            records.StraightWin = 0;
            life -= score;
        } else {
            records.MaxRoundScore = std::max(records.MaxRoundScore, score);
            ++records.WinCount;
            records.TotalScore += score;
            SocialManager::Instance().SendScore(
                Board::Wins, records.WinCount,
                Format("wins {0} game {1} round {2}", records.WinCount, game.GameStartTime, rounds));
            if (score >= 7) ++records.OverNanamon;
            ++records.StraightWin;
            records.MaxStraightWin = std::max(records.MaxStraightWin, records.StraightWin);
            records.StraightLose = 0;
            life += score;
        }
    }

    // Moves the round's counters into the lifetime totals, then clears them so that the next round
    // does not add them again.
    records.KoikoiSuccess += _koikoiSuccess;
    records.KoikoiSuccessCpu += _koikoiSuccessCpu;
    records.KoikoiCountCpu += _koikoiCountCpu;
    records.KoikoiChance += _koikoiChance;
    records.KoikoiCount += _koikoiCount;
    ResetKoikoiCount();
    game.ResetAdjustCount();

    if (life >= 1) return;
    // This round ends the game; a lost round adds no score, so the engine's score is final.
    const int score = main.Score;
    records.CheckHiScore(score, rounds, StoredValue(Opponent()));
    // Named by the game and its number among the finished ones, so that a resume before the save
    // below cannot enter them twice; a game against another opponent than the Standard one says so.
    const std::string submission = Format("games {0} game {1}", records.PlayCount + 1, game.GameStartTime) +
                                   OpponentSubmissionSuffix(Opponent());
    SocialManager::Instance().SendScore(Board::HighScore, score, submission);
    SocialManager::Instance().SendScore(Board::MaxRounds, rounds, submission);
    // Raised after the submission was built, which is why that text uses PlayCount + 1.
    ++records.PlayCount;
    // These two hold sums, not averages: games of 6 and 10 rounds add 16 here and 2 to PlayCount.
    records.AveRoundCount += rounds;
    records.AveTotalScore += score;
    records.MaxScore = std::max(records.MaxScore, score);
    // Writes the totals together with the start time and round that guard them, so a resume from
    // this point finds the round already counted.
    SaveAll();
}

}  // namespace koikoi

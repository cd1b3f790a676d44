/*
 * Keeps a classic match in the save data: starts or resumes it, stores it as it goes on, and
 * counts its results. The engine is attached with SetKoikoiMain first; LoadSaveData then sets up
 * `_match`, the engine and the random generator, and until both engine and match exist Check and
 * SaveGameData do nothing. Check counts a month's result and saves, and the first save after the
 * match has ended adds it to the tallies. The state shared by these steps is the save manager's
 * classic record, whose Enabled flag tells whether there is a match to resume.
 */
#include "game/classic/ClassicRecords.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "game/SavedGameConversion.h"
#include "rules/GameRandom.h"
#include "services/SocialManager.h"

namespace koikoi {

namespace {

ClassicSaveData& Classic() {
    return SaveDataManager::Instance().ClassicData();
}

// Index 0 of a month's points is the player and index 1 the opponent. ToStoredTable has to use the
// same order, or a resumed match would swap the scores.
std::vector<ClassicMonth> ToTable(const std::vector<ClassicSaveData::Month>& stored) {
    std::vector<ClassicMonth> table;
    for (const auto& month : stored) table.push_back({month.dealer, month.winner, {month.player, month.opponent}});
    return table;
}

std::vector<ClassicSaveData::Month> ToStoredTable(const std::vector<ClassicMonth>& table) {
    std::vector<ClassicSaveData::Month> stored;
    for (const auto& month : table) stored.push_back({month.dealer, month.winner, month.points[0], month.points[1]});
    return stored;
}

void SaveAll() {
    try {
        SaveDataManager::Instance().SaveAllData();
    } catch (const std::exception&) {
        // Logged by the save manager; the match goes on and the next save tries again.
    }
}

}  // namespace

// LoadSaveData reads the clock for the start time of a new match; a resumed one keeps its stored
// StartTime.
ClassicRecords::ClassicRecords(Clock clock) : _clock(std::move(clock)) {}

// The values are matched by position, here and in ToStored, so a rule added or moved has to be
// changed in both.
ClassicRules ClassicRecords::ToRules(const ClassicSaveData::Rules& stored) {
    return {stored.months, stored.winnerDeals, stored.doubleAtSeven, stored.doubleOnKoikoi, stored.dealerPrivilege};
}

ClassicSaveData::Rules ClassicRecords::ToStored(const ClassicRules& rules) {
    return {rules.months, rules.winnerDeals, rules.doubleAtSeven, rules.doubleOnKoikoi, rules.dealerPrivilege};
}

// Tells why a stored match cannot be resumed; none means that nothing is wrong, which includes a
// record with no match in it. The match restored here serves only as a test and is dropped again.
std::optional<std::string> ClassicRecords::ResumeProblem(const ClassicSaveData& record) {
    if (!record.Enabled) return std::nullopt;
    if (record.Opponent < 0 || record.Opponent >= ClassicOpponentCount)
        return "opponent " + std::to_string(record.Opponent);
    std::string problem;
    const auto match = ClassicMatch::Restore(ToRules(record.MatchRules), record.FirstDealer, ToTable(record.Table), &problem);
    if (!match) return problem;
    const SavedGame game = ToSavedGame(record.Game);
    // The running month is the one after the counted ones (its result already in the table when saved there).
    const int played = static_cast<int>(record.Table.size());
    // In month 4 the table must hold 3 months, or 4 when the save was made at the result; 2 or 5
    // are refused.
    if (game.Rounds < 1 || game.Rounds > match->Rules().months || played < game.Rounds - 1 || played > game.Rounds)
        return Format("month {0} with {1} months in the table", game.Rounds, played);
    return game.Validate();
}

bool ClassicRecords::IsSelected() {
    return Classic().LastMode == 1;
}

// Null detaches the engine: LoadSaveData then only warns and returns false.
void ClassicRecords::SetKoikoiMain(KoikoiMain* main) {
    _main = main;
    if (_main) _main->SetRecords(this);
}

// Clamped so that a stored number out of range still gives a valid opponent, whereas ResumeProblem
// refuses to resume such a record.
int ClassicRecords::Opponent() const {
    return std::clamp(Classic().Opponent, 0, ClassicOpponentCount - 1);
}

// Returns true only when a suspended match was resumed. A record that fails ResumeProblem is
// overwritten by a new match.
bool ClassicRecords::LoadSaveData(const NewMatch& newMatch) {
    if (!_main) {
        Log::Warning("ClassicRecords.LoadSaveData() without an engine");
        return false;
    }
    KoikoiMain& main = *_main;
    ClassicSaveData& classic = Classic();
    GameRandom& random = GameRandom::Instance();
    if (classic.Enabled) {
        if (const auto problem = ResumeProblem(classic)) {
            Log::Warning("The suspended classic match cannot be resumed (" + *problem + "); a new match starts");
        } else {
            // Repeats the Restore that just succeeded in ResumeProblem on the same data, which is
            // why `_match` is used without a test.
            _match = ClassicMatch::Restore(ToRules(classic.MatchRules), classic.FirstDealer, ToTable(classic.Table));
            main.SetMode(&*_match);
            const GameSaveData& game = classic.Game;
            ToSavedGame(game).Restore(main);
            random.SetSeed(static_cast<std::uint32_t>(game.RandomSeed));
            random.Count = game.RandomCount;
            main.FinishLoadData(game.Agari, game.InputTefuda);
            return true;
        }
    }
    // Enabled stays false until the first SaveGameData during play, so there is nothing to resume
    // before that. Totals such as RoundsWon and the tallies are left alone, as they run across
    // matches.
    classic.Enabled = false;
    classic.MatchRules = ToStored(newMatch.rules);
    classic.Opponent = std::clamp(newMatch.opponent, 0, ClassicOpponentCount - 1);
    classic.StartTime = _clock();
    classic.FirstDealer = ClassicMatch::DrawFirstDealer(static_cast<std::uint32_t>(classic.StartTime));
    // Back to 0 so that CountResult counts month 1 of the new match.
    classic.ResultRounds = 0;
    classic.Table.clear();
    classic.Game = GameSaveData();
    classic.Game.ResetPlayData(classic.StartTime);
    _match.emplace(newMatch.rules, classic.FirstDealer);
    main.SetMode(&*_match);
    // Has to follow ResetPlayData, since the seed is read from the game data just reset.
    random.SetSeed(static_cast<std::uint32_t>(classic.Game.RandomSeed));
    random.Count = 0;
    return false;
}

bool ClassicRecords::HasMatchEnded() const {
    const KoikoiMain::State state = _main->GetState();
    return state == KoikoiMain::State::GameOver || state == KoikoiMain::State::Finish;
}

// A nonzero `agari` marks a save made at a month's result; LoadSaveData hands the mark back to the
// engine on resuming.
void ClassicRecords::SaveGameData(int agari) {
    if (!_main || !_match) return;
    ClassicSaveData& classic = Classic();
    if (HasMatchEnded()) {
        // Enabled is cleared right after the match is tallied, so another save in the ended state
        // does not count it twice.
        if (classic.Enabled) FinishMatch();
        classic.Enabled = false;
    } else {
        classic.Enabled = true;
        SavedGame saved = ToSavedGame(classic.Game);
        saved.Capture(*_main);
        saved.UpdateRandom(GameRandom::Instance());
        saved.Agari = agari != 0;
        CopySavedGame(saved, classic.Game);
        classic.Table = ToStoredTable(_match->Table());
    }
    classic.Game.InputTefuda = -1;
    SaveAll();
}

// Only the Result state matters here. The result is counted before the save so that the stored
// record already contains it.
void ClassicRecords::Check(int state) {
    if (!_main || !_match) return;
    if (static_cast<KoikoiMain::RecordsState>(state) != KoikoiMain::RecordsState::Result) return;
    CountResult();
    SaveGameData(1);
}

void ClassicRecords::CountResult() {
    ClassicSaveData& classic = Classic();
    // With ResultRounds at 4, month 4 shown again returns here, while month 5 passes and is
    // counted.
    if (classic.ResultRounds >= _main->Rounds) return;  // shown again after a resume
    classic.ResultRounds = _main->Rounds;
    if (_main->Winner == 0) {
        ++classic.RoundsWon;
        classic.StraightLose = 0;
    } else if (_main->Winner == 1) {
        // StraightLose counts months lost in a row, and a month won by neither side ends the row.
        // StraightWin in FinishMatch counts whole matches instead.
        ++classic.StraightLose;
    } else {
        classic.StraightLose = 0;
    }
    classic.Game.ResetAdjustCount();
}

// Called by SaveGameData once the match is over, while Enabled is still set.
void ClassicRecords::FinishMatch() {
    ClassicSaveData& classic = Classic();
    const ClassicMatch& match = *_match;
    const int length = ClassicSaveData::LengthIndex(match.Rules().months);
    // A length without a tally leaves everything uncounted: no win or loss, no change to the
    // winning streak, no score sent.
    if (length < 0) return;
    ClassicSaveData::Tally& tally = classic.ByLength[length];
    ++tally.played;
    const int margin = match.Margin();
    switch (match.Winner()) {
        case 0:
            ++tally.won;
            ++classic.StraightWin;
            // The best streak only grows: a win after 2 in a row with a best of 2 makes both 3,
            // and a later loss or draw sets StraightWin to 0 but leaves the best at 3.
            classic.MaxStraightWin = std::max(classic.MaxStraightWin, classic.StraightWin);
            classic.BestMargin = std::max(classic.BestMargin, margin);
            break;
        case 1:
            ++tally.lost;
            classic.StraightWin = 0;
            break;
        default:
            ++tally.drawn;
            classic.StraightWin = 0;
            break;
    }
    const std::string submission = Format("classic {0} match {1}", classic.MatchesPlayed(), classic.StartTime);
    // The margin is sent whatever the outcome, while BestMargin takes it only from a won match.
    SocialManager::Instance().SendScore(SocialManager::LeaderBoardKind::Classic, margin, submission);
}

int ClassicRecords::WinCount() const {
    return Classic().RoundsWon;
}
int ClassicRecords::PlayCount() const {
    return Classic().MatchesPlayed();
}
int ClassicRecords::StraightLose() const {
    return Classic().StraightLose;
}
// For the try and adjust counts an index outside 0 to 2 reads as 0 and is ignored when written.
int ClassicRecords::GetTryCount(int index) const {
    return index >= 0 && index < 3 ? Classic().Game.TryCount[index] : 0;
}
void ClassicRecords::SetTryCount(int index, int value) {
    if (index >= 0 && index < 3) Classic().Game.TryCount[index] = value;
}
int ClassicRecords::GetAdjustCount(int index) const {
    return index >= 0 && index < 3 ? Classic().Game.AdjustCount[index] : 0;
}
void ClassicRecords::SetAdjustCount(int index, int value) {
    if (index >= 0 && index < 3) Classic().Game.AdjustCount[index] = value;
}
// Percent takes two indexes, 0 and 1, not three like the counts above.
void ClassicRecords::SetPercent(int index, int value) {
    if (index >= 0 && index < 2) Classic().Game.Percent[index] = value;
}

}  // namespace koikoi

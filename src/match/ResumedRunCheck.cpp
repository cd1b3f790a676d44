/*
 * Checks a run with resumes by rebuilding its course of play and holding that against straight
 * play. Add gathers plain lines into the current stretch, and a resume or new-game mark, or
 * Finish, hands the stretch to AddStretch. That either appends the stretch to the course or cuts
 * the course back to the point where the stretch joins and appends it there. What has been
 * accepted is therefore always a prefix of straight play. The first failure is kept, and
 * everything after it is ignored.
 */
#include "match/ResumedRunCheck.h"

#include <algorithm>
#include <utility>

#include "match/ActionBoard.h"
#include "match/ActionLogFile.h"
#include "match/GameActionJson.h"

namespace koikoi {

namespace {

bool IsMarked(std::string_view line) {
    return line.starts_with(ActionLogFile::kPreludeMark);
}

bool IsResumeMark(std::string_view line) {
    // A plain text test: the key must directly follow the mark, with this exact spacing and order,
    // or the line counts as some other marked line.
    return IsMarked(line) && line.substr(ActionLogFile::kPreludeMark.size()).starts_with(",\"Resume\":");
}

bool IsNewGameMark(std::string_view line) {
    return IsMarked(line) && line.substr(ActionLogFile::kPreludeMark.size()).starts_with(",\"NewGame\":");
}

bool IsSaveData(std::string_view line) {
    return line.starts_with("{\"Kind\":\"SaveData\"");
}

std::string Shown(const std::vector<std::string>& lines, size_t at) {
    return at < lines.size() ? lines[at] : std::string("(the end)");
}

}  // namespace

ResumedRunCheck::ResumedRunCheck(const std::vector<std::string>& straightLines) {
    // Empty and marked lines are dropped here just as Add keeps them out of a stretch, so
    // positions on both sides count actions alone.
    for (const std::string& line : straightLines)
        if (!line.empty() && !IsMarked(line)) _straight.push_back(line);
    // Kept index for index with _straight. A line that does not parse stays as an empty entry, so
    // the positions still agree.
    for (const std::string& line : _straight) _straightActions.push_back(ParseJsonLine(line));
    _summary.actions = static_cast<long long>(_straight.size());
}

void ResumedRunCheck::Append(const std::string& line) {
    // Taken before the push, so the size plus one counts this line too: with 4 lines played, a
    // save as the fifth gives 5.
    if (IsSaveData(line)) _lastSaveEnd = _played.size() + 1;
    _played.push_back(line);
}

bool ResumedRunCheck::CheckRebuild(size_t from, const std::vector<GameAction>& rebuild) {
    // Straight play from the start of the round (its StackingYama) up to the point.
    size_t start = std::min(from, _straightActions.size());
    // Steps back to the nearest StackingYama before the point. With from 10 and that action at
    // index 6, replay starts at 6 and ends with 9; with none found it starts at 0.
    while (start > 0) {
        --start;
        if (_straightActions[start] && _straightActions[start]->Kind == GameActionKind::StackingYama) break;
    }
    ActionBoard board;
    for (size_t i = start; i < from && i < _straightActions.size(); ++i)
        if (_straightActions[i]) board.Apply(*_straightActions[i]);
    const std::vector<GameAction> expected = board.Rebuild();
    // Runs to the longer of the two lists, so a missing line and a surplus line both count as
    // differences. The size tests come first to keep the indexing in range.
    for (size_t i = 0; i < std::max(expected.size(), rebuild.size()); ++i) {
        if (i < expected.size() && i < rebuild.size() && expected[i] == rebuild[i]) continue;
        _failure = "resume " + std::to_string(_summary.resumes) + " (continuing straight play after action " +
                   std::to_string(from) + ") rebuilds another board: line " + std::to_string(i + 1) +
                   " of its rebuild is " + (i < rebuild.size() ? ToJsonLine(rebuild[i]) : "(missing)") +
                   " instead of " + (i < expected.size() ? ToJsonLine(expected[i]) : "(nothing)");
        return false;
    }
    return true;
}

void ResumedRunCheck::AddStretch() {
    // The rebuild lines and the new-game flag are taken and reset before any return, so nothing
    // from this stretch leaks into the next one.
    const std::vector<GameAction> rebuild = std::move(_rebuild);
    _rebuild.clear();
    const bool newGame = std::exchange(_stretchNewGame, false);
    // Two marks in a row leave an empty stretch, which changes nothing in the course.
    if (_failure || _stretch.empty()) {
        _stretch.clear();
        return;
    }
    // True only for lines before the first resume or new-game mark, since the flag is never set
    // back. These must carry on exactly where the course stands.
    if (!_stretchResumed) {
        for (const std::string& line : _stretch) {
            const size_t at = _played.size();
            if (at >= _straight.size() || _straight[at] != line) {
                _failure = "action " + std::to_string(at + 1) + " differs from straight play: " + line +
                           " instead of " + Shown(_straight, at);
                break;
            }
            Append(line);
        }
        _stretch.clear();
        return;
    }
    // The latest point the resumed game can have continued from, back to its last save.
    const size_t n = _stretch.size();
    // Tries the latest point first and includes the last save: with 10 actions played and the save
    // ending at 7, it tries 10, 9, 8, 7. Decrementing inside the condition lets the loop reach 0
    // with an unsigned counter.
    for (size_t from = _played.size() + 1; from-- > _lastSaveEnd;) {
        // Also keeps std::equal from reading past the end of straight play.
        if (from + n > _straight.size()) continue;
        if (!std::equal(_stretch.begin(), _stretch.end(), _straight.begin() + static_cast<long>(from)))
            continue;
        // A wrong board at the latest matching point ends the check, with the failure set by
        // CheckRebuild; earlier points are not tried.
        if (!newGame && !CheckRebuild(from, rebuild)) {
            _stretch.clear();
            return;
        }
        // Joining at 8 after 10 played actions counts 2 as replayed. This has to be worked out
        // before the resize drops them.
        _summary.replayed += static_cast<long long>(_played.size() - from);
        _played.resize(from);
        _lastSaveEnd = std::min(_lastSaveEnd, from);
        for (const std::string& line : _stretch) Append(line);
        _stretch.clear();
        return;
    }
    // Where it parts from straight play, taking it as continuing where the program stopped.
    const size_t from = _played.size();
    // Ends below n, because a complete match from this point would have been found by the loop
    // above unless straight play runs out first.
    size_t k = 0;
    while (k < n && from + k < _straight.size() && _straight[from + k] == _stretch[k]) ++k;
    _failure =
        "resume " + std::to_string(_summary.resumes) + " (after action " + std::to_string(from) +
        ", last save after action " + std::to_string(_lastSaveEnd) +
        ") does not continue straight play from any point since that save; continuing where it stopped, "
        "action " +
        std::to_string(from + k + 1) + " is " + Shown(_stretch, k) + " instead of " +
        Shown(_straight, from + k);
    _stretch.clear();
}

// A stretch is judged only when the next mark or Finish closes it, so a difference in the last
// lines given here does not show in this result yet.
bool ResumedRunCheck::Add(const std::vector<std::string>& runLines) {
    for (const std::string& line : runLines) {
        if (_failure) break;
        if (line.empty()) continue;
        if (IsResumeMark(line)) {
            // The old stretch is closed before the counter and flags change, so a failure names
            // the resume that the stretch belongs to.
            AddStretch();
            ++_summary.resumes;
            _stretchResumed = true;
            continue;
        }
        if (IsNewGameMark(line)) {
            // A new game may begin again a game that the program left before its first save; it
            // deals afresh, so it has no board rebuild to check.
            AddStretch();
            _stretchResumed = true;
            _stretchNewGame = true;
            continue;
        }
        // Must come after the two tests above, which would otherwise never see their marks. Of the
        // other marked lines only those that belong to a board rebuild are kept.
        if (IsMarked(line)) {
            if (const auto action = ParseJsonLine(line); action && ActionBoard::IsRebuild(*action))
                _rebuild.push_back(*action);
            continue;
        }
        _stretch.push_back(line);
    }
    return !_failure;
}

bool ResumedRunCheck::Finish() {
    AddStretch();
    // Comparing lengths is enough, since each accepted line already equals the straight line at
    // its position.
    if (!_failure && _played.size() != _straight.size())
        _failure = "the run ends after " + std::to_string(_played.size()) + " of the " +
                   std::to_string(_straight.size()) +
                   " actions of straight play; next: " + Shown(_straight, _played.size());
    return !_failure;
}

}  // namespace koikoi

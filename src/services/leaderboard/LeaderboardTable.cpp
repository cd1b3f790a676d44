/*
 * Turns the stored scores of one board into texts ready to draw. All storage reads happen first,
 * inside one try block, and the rows are then built from the results. Message lookup and the date
 * conversion are passed in by the caller.
 */
#include "services/leaderboard/LeaderboardTable.h"

#include <ctime>

#include "core/Format.h"
#include "core/Log.h"
#include "match/OpponentKind.h"
#include "services/ServiceDatabase.h"

namespace koikoi {

LeaderboardTable::Date LeaderboardTable::LocalDate(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. A
    // failed conversion gives the default date.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

LeaderboardTable::Board LeaderboardTable::Read(LocalLeaderboards* boards, int kind, std::string_view boardId,
                                               const TextSource& text, const DateOf& dateOf) {
    Board board;
    board.kind = kind;
    board.title = text("leaderboard_board_" + std::to_string(kind));
    board.playerText = text("leaderboard_no_scores");
    if (!boards || boardId.empty()) return board;

    std::vector<LocalLeaderboards::Entry> top;
    std::vector<std::string> submissions;
    std::optional<LocalLeaderboards::Entry> latest;
    try {
        top = boards->Top(boardId, kRows);
        submissions = boards->TopSubmissions(boardId, kRows);
        board.scoreCount = boards->Count(boardId);
        latest = boards->Latest(boardId);
        if (latest) board.playerPlace = boards->Rank(boardId, latest->score);
    } catch (const ServiceDatabaseError& e) {
        Log::Warning(std::string("the leaderboard could not be read: ") + e.what());
        // A fresh board drops any count or place read before the failure.
        return Board{kind, board.title, {}, 0, 0, board.playerText};
    }

    // Scores 90, 80, 80, 70 get places 1, 2, 2, 4: the third row copies its neighbour's place, the
    // fourth takes index 3 plus 1.
    for (size_t i = 0; i < top.size(); ++i) {
        Row row;
        row.score = top[i].score;
        // The list is best first, so a row's place is one more than the rows above it with a higher
        // score; equal scores share the place of the first of them.
        row.place =
            (i > 0 && top[i].score == top[i - 1].score) ? board.rows.back().place : static_cast<int>(i) + 1;
        row.placeText = Format(text("leaderboard_rank_format"), row.place);
        row.scoreText = std::to_string(row.score);
        const Date date = dateOf(top[i].time);
        row.dateText = Format(text("leaderboard_date_format"), date.year, date.month, date.day);
        // Submissions pair with scores by index; a score without one counts as Standard and gets
        // no mark.
        const OpponentKind opponent = i < submissions.size() ? OpponentOfSubmission(submissions[i]) : OpponentKind::Standard;
        if (opponent != OpponentKind::Standard)
            row.markText = text("leaderboard_opponent_" + std::string(OpponentName(opponent)));
        board.rows.push_back(std::move(row));
    }
    // With place 0 the no-scores text set at the start stays.
    if (board.playerPlace > 0) board.playerText = Format(text("leaderboard_your_rank"), board.playerPlace);
    return board;
}

}  // namespace koikoi

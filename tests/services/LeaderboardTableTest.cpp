/*
 * Checks how LeaderboardTable::Read turns the scores stored by LocalLeaderboards into rows ready
 * to show: places, formatted dates, opponent marks and the line with the player's own rank. Text
 * lookup and date conversion are passed in as functions, so most tests run on a small fixed text
 * table and a simple day counter. The real LocalDate has its own test, which switches the
 * process's time zone and puts it back.
 */
#include "services/leaderboard/LeaderboardTable.h"

#include <gtest/gtest.h>

#include <map>

#include "../support/TempDir.h"
#include "core/Format.h"
#include "core/Log.h"
#include "match/OpponentKind.h"

namespace koikoi {
namespace {

std::string Text(std::string_view key) {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"leaderboard_board_0", "High Score"},        {"leaderboard_board_3", "Total Wins"},
        {"leaderboard_rank_format", "#{0}"},          {"leaderboard_date_format", "{0}-{1:D2}-{2:D2}"},
        {"leaderboard_your_rank", "Your rank: #{0}"}, {"leaderboard_no_scores", "No scores yet"},
        {"leaderboard_opponent_gentle", "G"},         {"leaderboard_opponent_master", "M"}};
    const auto it = texts.find(key);
    return it == texts.end() ? "<none>" : it->second;
}

// Days from 2026-12-01 (time 0 of these tests), so that dates need no time zone.
LeaderboardTable::Date Day(std::int64_t time) {
    // Whole days are counted on from the 1st, so time 3 * 86400 gives December 4. There is no
    // carry into the next month, so the times must stay within 31 days.
    return {2026, 12, 1 + static_cast<int>(time / 86400)};
}

// The order of the members matters: boards builds its path from dir, and being declared later it
// is destroyed first, while the directory object still exists.
class LeaderboardTableTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    test::TempDir dir;
    LocalLeaderboards boards{dir.Path() / "preferences.sqlite3"};
};

TEST_F(LeaderboardTableTest, ShowsTheBestScoresWithSharedPlacesDatesAndThePlayersLatestPlace) {
    const std::int64_t scores[] = {80, 150, 80, 20, 95};
    // The position in the array is the day of the score, so 150 falls on December 2 and 95, the
    // last one sent, on December 5.
    for (int day = 0; day < 5; ++day) boards.Submit("hs", scores[day], day * 86400);

    const auto board = LeaderboardTable::Read(&boards, 0, "hs", Text, Day);
    EXPECT_EQ(board.title, "High Score");
    EXPECT_EQ(board.scoreCount, 5);
    ASSERT_EQ(board.rows.size(), 5u);
    // Equal scores share a place and the next one skips ahead: both 80s are third and 20 is fifth.
    // Of the two 80s, the earlier one is listed first.
    const int places[] = {1, 2, 3, 3, 5};
    const std::int64_t best[] = {150, 95, 80, 80, 20};
    const char* dates[] = {"2026-12-02", "2026-12-05", "2026-12-01", "2026-12-03", "2026-12-04"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board.rows[i].place, places[i]);
        EXPECT_EQ(board.rows[i].score, best[i]);
        EXPECT_EQ(board.rows[i].placeText, Format("#{0}", places[i]));
        EXPECT_EQ(board.rows[i].dateText, dates[i]);
    }
    // The latest game scored 95: second of all stored scores.
    EXPECT_EQ(board.playerPlace, 2);
    EXPECT_EQ(board.playerText, "Your rank: #2");
}

TEST_F(LeaderboardTableTest, ListsTenRowsButRanksAmongEveryStoredScore) {
    // Stores 100 down to 87. The tenth row therefore shows 100 - 9 = 91, while the latest score,
    // 87, ranks 14th and has no row of its own.
    for (int i = 0; i < 14; ++i) boards.Submit("wins", 100 - i, i);
    const auto board = LeaderboardTable::Read(&boards, 3, "wins", Text, Day);
    EXPECT_EQ(board.rows.size(), static_cast<size_t>(LeaderboardTable::kRows));
    EXPECT_EQ(board.scoreCount, 14);
    EXPECT_EQ(board.playerPlace, 14);
    EXPECT_EQ(board.rows.back().scoreText, "91");
}

// Scores from games against the fair opponents carry the opponent's mark; the Standard opponent's
// games, unnamed scores and scores stored before the opponent was named carry none.
TEST_F(LeaderboardTableTest, RowsOfGamesAgainstAnotherOpponentThanTheStandardOneAreMarked) {
    boards.Submit("hs", 50, 0, "games 1 game 10");
    // The opponent travels inside the submission name, as a suffix from which the table later
    // derives the mark.
    boards.Submit("hs", 70, 1, "games 2 game 11" + OpponentSubmissionSuffix(OpponentKind::Master));
    boards.Submit("hs", 60, 2);
    boards.Submit("hs", 90, 3, "games 3 game 12" + OpponentSubmissionSuffix(OpponentKind::Gentle));
    const auto board = LeaderboardTable::Read(&boards, 0, "hs", Text, Day);
    ASSERT_EQ(board.rows.size(), 4u);
    const char* marks[] = {"G", "M", "", ""};  // 90, 70, 60, 50
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(board.rows[i].markText, marks[i]) << board.rows[i].score;
}

TEST_F(LeaderboardTableTest, EmptyMissingOrSwitchedOffBoardsShowNoScores) {
    struct Case {
        LocalLeaderboards* boards;
        std::string_view id;
    };
    // A score under another id makes sure that the first case finds an empty board in a database
    // that does hold scores.
    boards.Submit("other", 5, 0);
    for (const Case& c : {Case{&boards, "hs"}, Case{nullptr, "hs"}, Case{&boards, ""}}) {
        const auto board = LeaderboardTable::Read(c.boards, 0, c.id, Text, Day);
        EXPECT_TRUE(board.rows.empty());
        // Place 0 means that the player has no rank, since real places start at 1.
        EXPECT_EQ(board.playerPlace, 0);
        EXPECT_EQ(board.playerText, "No scores yet");
        EXPECT_EQ(board.title, "High Score");
    }
}

TEST(LeaderboardDateTest, LocalDateFollowsTheTimeZone) {
    // 2026-12-23 23:30 UTC is the 24th in Tokyo and the 23rd in New York.
    const std::int64_t time = 1798068600;
    const char* saved = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string old = saved ? saved : "";
    // POSIX writes the offset with the sign reversed: JST-9 is nine hours ahead of UTC, so 23:30
    // becomes 08:30 the next day, and EST5 is five hours behind, so it becomes 18:30 the same day.
    setenv("TZ", "JST-9", 1);
    tzset();
    const auto tokyo = LeaderboardTable::LocalDate(time);
    setenv("TZ", "EST5", 1);
    tzset();
    const auto newYork = LeaderboardTable::LocalDate(time);
    if (saved)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    // The old zone is back in force before the expectations run, and a variable that was unset is
    // removed again rather than left empty.
    tzset();
    EXPECT_EQ(tokyo.day, 24);
    EXPECT_EQ(newYork.day, 23);
    EXPECT_EQ(tokyo.month, 12);
    EXPECT_EQ(tokyo.year, 2026);
}

}  // namespace
}  // namespace koikoi

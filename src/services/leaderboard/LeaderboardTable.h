// What the leaderboard view shows of one local board: its best scores with their places and dates,
// and where the player's latest score ranks among all the scores stored for the board.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/LocalLeaderboards.h"

namespace koikoi {

class LeaderboardTable {
public:
    static constexpr int kBoardCount = 5;
    static constexpr int kRows = 10;

    // Looks up a message text.
    using TextSource = std::function<std::string(std::string_view key)>;
    // The calendar date (year, month 1-12, day 1-31) of a time in seconds since 1970 UTC.
    struct Date {
        int year = 1970;
        int month = 1;
        int day = 1;
    };
    using DateOf = std::function<Date(std::int64_t time)>;

    struct Row {
        int place = 0;  // equal scores share a place
        std::int64_t score = 0;
        std::string placeText;  // "leaderboard_rank_format"
        std::string scoreText;
        std::string dateText;  // "leaderboard_date_format"
        // The opponent's mark ("leaderboard_opponent_<name>") of a score from a game against
        // another opponent than the Standard one, else empty.
        std::string markText;
    };

    struct Board {
        int kind = 0;
        std::string title;  // "leaderboard_board_<kind>"
        std::vector<Row> rows;
        int scoreCount = 0;
        int playerPlace = 0;     // the latest score's place; 0 when the board has none
        std::string playerText;  // "leaderboard_your_rank", or "leaderboard_no_scores"
    };

    // Reads board `kind` stored under `boardId`. `boards` may be null (the leaderboards could not be
    // opened): the board then shows as empty. Storage failures are logged and show as empty too.
    static Board Read(LocalLeaderboards* boards, int kind, std::string_view boardId, const TextSource& text,
                      const DateOf& dateOf = LocalDate);

    // The date in the machine's time zone.
    static Date LocalDate(std::int64_t time);
};

}  // namespace koikoi

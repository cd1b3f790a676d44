// The leaderboards of the local games service, kept in the game's SQLite database (table
// "leaderboard_scores"): every score sent is stored with its time (a named submission only once), and
// the view asks for the best scores of a board, the best one, and where a score ranks among the
// stored ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ServiceDatabase.h"

namespace koikoi {

class LocalLeaderboards {
public:
    struct Entry {
        std::int64_t score = 0;
        std::int64_t time = 0;  // seconds since 1970-01-01 00:00:00 UTC
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Opens (creating when needed) the table in the database file. Throws ServiceDatabaseError.
    explicit LocalLeaderboards(const std::filesystem::path& databaseFile,
                               ServiceDatabase::Options options = {});

    // Stores one score, durably. A named submission (`submission` not empty: the event the score
    // stands for, such as one game's end) is stored once: sent again, for example by a game that
    // resumed before the records that reflect it were saved, it changes nothing and gives false.
    // Throws ServiceDatabaseError (for example while another process holds the database locked
    // beyond the busy timeout).
    bool Submit(std::string_view board, std::int64_t score, std::int64_t time,
                std::string_view submission = {});

    // The best `limit` scores of the board, best first; equal scores in the order they were reached.
    std::vector<Entry> Top(std::string_view board, int limit);
    // The submission names of the rows Top gives, in its order ("" for an unnamed score).
    std::vector<std::string> TopSubmissions(std::string_view board, int limit);
    std::optional<Entry> Best(std::string_view board);
    // The most recently stored score.
    std::optional<Entry> Latest(std::string_view board);
    // 1 + the number of stored scores of the board above `score` (a score equal to a stored one shares
    // its rank).
    int Rank(std::string_view board, std::int64_t score);
    int Count(std::string_view board);

private:
    ServiceDatabase _db;
};

}  // namespace koikoi

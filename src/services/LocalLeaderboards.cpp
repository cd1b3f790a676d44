/*
 * Stores scores as rows of one SQLite table and answers each question about a board with a query,
 * keeping no copy in memory. The constructor brings the table and its indexes up to date, which
 * the other methods rely on. Row ids grow with each insert and so serve as the order of arrival,
 * both for breaking ties and for finding the latest score.
 */
#include "services/LocalLeaderboards.h"

namespace koikoi {

LocalLeaderboards::LocalLeaderboards(const std::filesystem::path& databaseFile,
                                     ServiceDatabase::Options options)
    : _db(databaseFile, options) {
    _db.Exec(
        "CREATE TABLE IF NOT EXISTS leaderboard_scores ("
        "id INTEGER PRIMARY KEY, board TEXT NOT NULL, score INTEGER NOT NULL, time INTEGER NOT NULL, "
        "submission TEXT)");
    _db.Exec(
        "CREATE INDEX IF NOT EXISTS leaderboard_scores_by_score ON leaderboard_scores (board, score DESC, "
        "id)");
    // Tables made before submissions were named lack the column; their scores keep a null name.
    auto named = [this] {
        // The statement lives only inside the lambda, so it is finalized before the ALTER TABLE
        // below, and each call looks at the schema afresh.
        ServiceDatabase::Statement columns(
            _db, "SELECT 1 FROM pragma_table_info('leaderboard_scores') WHERE name = 'submission'");
        return columns.Step();
    };
    if (!named()) {
        try {
            _db.Exec("ALTER TABLE leaderboard_scores ADD COLUMN submission TEXT");
        } catch (const ServiceDatabaseError&) {
            if (!named()) throw;  // else a second instance added it in the meantime
        }
    }
    // Must come after the column is ensured. Submit's ON CONFLICT clause needs this unique index
    // to match; without it the insert would not prepare. SQLite treats nulls as distinct in a
    // unique index, so a board can hold many unnamed scores.
    _db.Exec(
        "CREATE UNIQUE INDEX IF NOT EXISTS leaderboard_scores_by_submission ON leaderboard_scores (board, "
        "submission)");
}

// The first score stored under a name stays: after ("a", 50, "g1"), sending ("a", 70, "g1") leaves
// 50 and gives false, while the same name on another board is stored separately.
bool LocalLeaderboards::Submit(std::string_view board, std::int64_t score, std::int64_t time,
                               std::string_view submission) {
    ServiceDatabase::Statement insert(_db,
                                      "INSERT INTO leaderboard_scores (board, score, time, submission) "
                                      "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (board, submission) DO NOTHING");
    insert.Bind(1, board).Bind(2, score).Bind(3, time);
    if (!submission.empty()) insert.Bind(4, submission);  // unbound: null, which never conflicts
    insert.Step();
    // An insert skipped by DO NOTHING counts as zero changed rows.
    return _db.Changes() > 0;
}

std::vector<LocalLeaderboards::Entry> LocalLeaderboards::Top(std::string_view board, int limit) {
    std::vector<Entry> entries;
    // SQLite reads a negative LIMIT as no limit, so without this check -1 would return the whole
    // board.
    if (limit <= 0) return entries;
    ServiceDatabase::Statement query(
        _db, "SELECT score, time FROM leaderboard_scores WHERE board = ?1 ORDER BY score DESC, id LIMIT ?2");
    query.Bind(1, board).Bind(2, std::int64_t{limit});
    while (query.Step()) entries.push_back({query.Int(0), query.Int(1)});
    return entries;
}

// The filter, order and limit must stay the same as in Top, so that the name at an index belongs
// to the entry at that index.
std::vector<std::string> LocalLeaderboards::TopSubmissions(std::string_view board, int limit) {
    std::vector<std::string> names;
    if (limit <= 0) return names;
    ServiceDatabase::Statement query(
        _db,
        "SELECT IFNULL(submission, '') FROM leaderboard_scores WHERE board = ?1 ORDER BY score DESC, id LIMIT ?2");
    query.Bind(1, board).Bind(2, std::int64_t{limit});
    while (query.Step()) names.push_back(query.Text(0));
    return names;
}

std::optional<LocalLeaderboards::Entry> LocalLeaderboards::Best(std::string_view board) {
    auto top = Top(board, 1);
    if (top.empty()) return std::nullopt;
    return top.front();
}

// Goes by id and not by time, so a clock that was set back does not change which score is the
// latest.
std::optional<LocalLeaderboards::Entry> LocalLeaderboards::Latest(std::string_view board) {
    ServiceDatabase::Statement query(
        _db, "SELECT score, time FROM leaderboard_scores WHERE board = ?1 ORDER BY id DESC LIMIT 1");
    query.Bind(1, board);
    if (!query.Step()) return std::nullopt;
    return Entry{query.Int(0), query.Int(1)};
}

// With 90, 80, 80 and 50 stored, 80 ranks 1 + 1 = 2 and 70 ranks 1 + 3 = 4. On an empty board
// every score ranks 1.
int LocalLeaderboards::Rank(std::string_view board, std::int64_t score) {
    ServiceDatabase::Statement query(
        _db, "SELECT COUNT(*) FROM leaderboard_scores WHERE board = ?1 AND score > ?2");
    query.Bind(1, board).Bind(2, score);
    query.Step();
    return 1 + static_cast<int>(query.Int(0));
}

int LocalLeaderboards::Count(std::string_view board) {
    ServiceDatabase::Statement query(_db, "SELECT COUNT(*) FROM leaderboard_scores WHERE board = ?1");
    query.Bind(1, board);
    // COUNT(*) gives one row even for a board without scores, so the result of Step needs no
    // check.
    query.Step();
    return static_cast<int>(query.Int(0));
}

}  // namespace koikoi

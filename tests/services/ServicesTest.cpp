/*
 * Covers the local game services and the managers in front of them: leaderboards, sign-in,
 * analytics and the review prompt. A test hands a service to a manager singleton with SetService,
 * calls the manager, and then checks the stored data, the captured log lines or what a scripted
 * service recorded. The local services take a clock function, which makes stored times exact, and
 * write into a temporary directory. The scripted services hold on to their callbacks, so a test
 * can look at the state between a request and its answer.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "core/Log.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAnalytics.h"
#include "services/LocalGamesService.h"
#include "services/LocalLeaderboards.h"
#include "services/LocalReviewService.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"

namespace koikoi {
namespace {

using test::TempDir;

// Leaderboards and review requests both use this one file name, as the stores are meant to share a
// database.
std::filesystem::path DatabaseIn(const TempDir& dir) {
    return dir.Path() / "preferences.sqlite3";
}

// The managers are singletons that outlive a test, so they are reset on both sides of it. TearDown
// runs before the members are destroyed, so the services held by the managers go before the
// temporary directory object does.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        SocialManager::ResetInstance();
        AnalyticsManager::ResetInstance();
        StoreReviewManager::ResetInstance();
    }
    void TearDown() override {
        SocialManager::ResetInstance();
        AnalyticsManager::ResetInstance();
        StoreReviewManager::ResetInstance();
        Log::SetConsole(true);
    }
    TempDir dir;
};

// ---- local leaderboards ----

TEST_F(ServicesTest, LeaderboardsKeepEveryScoreAndAnswerTheViewsQueries) {
    {
        // The inner scope closes this store, so the queries below can get the scores only from the
        // file.
        LocalLeaderboards boards(DatabaseIn(dir));
        const std::vector<std::pair<std::int64_t, std::int64_t>> scores = {
            {40, 100}, {75, 200}, {40, 300}, {12, 400}};
        for (auto [score, time] : scores) boards.Submit("high", score, time);
        boards.Submit("wins", 3, 500);
    }
    LocalLeaderboards boards(DatabaseIn(dir));  // reopened: the scores are stored
    using E = LocalLeaderboards::Entry;
    // Best first, and of two equal scores the earlier one: 40 from time 100 precedes 40 from time
    // 300.
    EXPECT_EQ(boards.Top("high", 10), (std::vector<E>{{75, 200}, {40, 100}, {40, 300}, {12, 400}}));
    EXPECT_EQ(boards.Top("high", 2), (std::vector<E>{{75, 200}, {40, 100}}));
    EXPECT_EQ(boards.Best("high"), (E{75, 200}));
    // Latest goes by when a score was entered, not by its value, so the lowest score is the answer
    // here.
    EXPECT_EQ(boards.Latest("high"), (E{12, 400}));
    EXPECT_EQ(boards.Count("high"), 4);
    EXPECT_EQ(boards.Count("wins"), 1);
    // A rank is one more than the number of higher scores. Above 12 stand 75, 40 and 40, giving 4;
    // above 40 stands just 75, giving 2 for both of the 40s. A score that is not stored, such as
    // 90, can be ranked too.
    EXPECT_EQ(boards.Rank("high", 12), 4);
    EXPECT_EQ(boards.Rank("high", 40), 2);
    EXPECT_EQ(boards.Rank("high", 90), 1);
    // An unknown board is no error: it has no best score and an empty list.
    EXPECT_FALSE(boards.Best("none"));
    EXPECT_TRUE(boards.Top("none", 5).empty());
}

TEST_F(ServicesTest, LeaderboardsShareTheDatabaseAndCreateItOwnerOnly) {
    const auto file = DatabaseIn(dir);
    {
        // Another table already lives in the database (the preferences store's).
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "CREATE TABLE preferences (key TEXT PRIMARY KEY, value TEXT); "
                     "INSERT INTO preferences VALUES ('temp1', 'x')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The temporary store is destroyed at the end of this statement, so its connection is closed
    // before the file is opened again for the check.
    LocalLeaderboards(file).Submit("high", 5, 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'temp1'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "x");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    TempDir fresh;
    // The "sub" directory does not exist yet, so the store has to create both the directory and
    // the file.
    const auto created = fresh.Path() / "sub" / "preferences.sqlite3";
    LocalLeaderboards boards(created);
    struct stat st {};
    ASSERT_EQ(::stat(created.c_str(), &st), 0);
    // The mask leaves just the permission bits, without the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(created.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A score that stands for one event (a round won, a game's end) may be sent again by a game resumed
// before the records that reflect it were saved: it is entered once. Unnamed scores are all kept, and
// a table made before names existed keeps its scores and takes names from then on.
TEST_F(ServicesTest, ANamedSubmissionIsEnteredOnceEvenAfterAReopenAndOldTablesTakeNames) {
    const auto file = DatabaseIn(dir);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Builds the table without a column for submission names and puts one score in it, so that
        // opening the store has to extend it without dropping the row.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE leaderboard_scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, "
                         "score INTEGER NOT NULL, time INTEGER NOT NULL); "
                         "INSERT INTO leaderboard_scores (board, score, time) VALUES ('wins', 1, 10)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    struct Case {
        const char* board;
        std::int64_t score;
        const char* submission;
        bool entered;
    };
    // A name is unique within its board: the repeat on "wins" is refused, while the same name on
    // "high" is entered. An empty name never counts as a repeat.
    const Case cases[] = {
        {"wins", 2, "game 5 round 1", true},
        {"wins", 2, "game 5 round 1", false},
        {"wins", 3, "game 5 round 2", true},
        {"high", 2, "game 5 round 1", true},  // another board
        {"wins", 2, "", true},
        {"wins", 2, "", true},  // unnamed: every one
    };
    {
        LocalLeaderboards boards(file);
        for (const Case& c : cases)
            EXPECT_EQ(boards.Submit(c.board, c.score, 20, c.submission), c.entered)
                << c.board << " " << c.submission;
    }
    LocalLeaderboards boards(file);  // reopened: the names are kept
    // The later time, 30, makes no difference: the name alone decides, and the refused score
    // leaves nothing behind.
    EXPECT_FALSE(boards.Submit("wins", 3, 30, "game 5 round 2"));
    // One score from the old table, two named rounds and two unnamed ones make five.
    EXPECT_EQ(boards.Count("wins"), 5);
    EXPECT_EQ(boards.Count("high"), 1);
    // The entries from the loop all carry time 20, so the one entered last wins the tie.
    EXPECT_EQ(boards.Latest("wins"), (LocalLeaderboards::Entry{2, 20}));
    // The four scores entered after it are all higher than the old table's 1, which puts it fifth.
    EXPECT_EQ(boards.Rank("wins", 1), 5) << "the old table's score is kept";

    // Through the social manager and the local service.
    auto service = std::make_unique<LocalGamesService>(file, [] { return std::int64_t{40}; });
    SocialManager::Instance().SetService(std::move(service));
    SocialManager::Instance().Start();
    for (int i = 0; i < 2; ++i)
        SocialManager::Instance().SendScore(SocialManager::LeaderBoardKind::Wins, 9, "game 6 round 1");
    // The id of board 3 is looked up because SendScore stores under the configured id, not under
    // the "wins" used above.
    const std::string wins(SocialManager::Instance().LeaderboardId(3));
    EXPECT_EQ(boards.Count(wins), 1);
}

TEST_F(ServicesTest, ALockedDatabaseFailsTheReportWithAClearLineAndLosesNothing) {
    const auto file = DatabaseIn(dir);
    // The wait for a lock is cut to 50 milliseconds, so the blocked report gives up quickly
    // instead of holding up the test.
    auto service = std::make_unique<LocalGamesService>(
        file, [] { return std::int64_t{7}; }, ServiceDatabase::Options{std::chrono::milliseconds(50)});
    LocalGamesService* local = service.get();
    SocialManager::Instance().SetService(std::move(service));
    SocialManager::Instance().Start();
    // This score is entered before the lock is taken and must still be there at the end.
    SocialManager::Instance().SendScore(SocialManager::LeaderBoardKind::Wins, 1);

    // A second instance of the game holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, whereas a plain BEGIN would wait until the
    // first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    SocialManager::Instance().SendScore(SocialManager::LeaderBoardKind::Wins, 2);
    EXPECT_TRUE(log.Contains("locked by another process"));
    EXPECT_TRUE(log.Contains("report fail"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // With the lock released, the same service must work again without being reopened.
    SocialManager::Instance().SendScore(SocialManager::LeaderBoardKind::Wins, 3);
    const std::string wins(SocialManager::Instance().LeaderboardId(3));
    // The report that failed is not repeated later, so 2 is absent, while the scores before and
    // after it are both stored.
    EXPECT_EQ(local->Leaderboards()->Top(wins, 10), (std::vector<LocalLeaderboards::Entry>{{3, 7}, {1, 7}}));
}

// ---- social manager ----

TEST_F(ServicesTest, SendScoreReportsKnownBoardsAndIgnoresTheRest) {
    auto service = std::make_unique<LocalGamesService>(DatabaseIn(dir), [] { return std::int64_t{1}; });
    LocalGamesService* local = service.get();
    SocialManager& social = SocialManager::Instance();
    social.SetService(std::move(service));
    social.Start();
    // The position in the list is the kind. The empty id at 2 switches that board off, and kinds 4
    // and -1 lie outside the list.
    social.SetLeaderboardIds({"high", "rounds", "", "wins"});

    struct Case {
        int kind;
        bool reported;
    };
    for (const Case c :
         {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}, Case{-1, false}}) {
        LogCapture log;
        social.SendScore(c.kind, 10 + c.kind);
        EXPECT_EQ(log.Contains("report success"), c.reported) << c.kind;
        // An ignored board is silent: it logs neither a success nor a failure.
        EXPECT_FALSE(log.Contains("report fail")) << c.kind;
    }
    // The score sent was 10 plus the kind, so a score stored under the wrong id would show up
    // here.
    EXPECT_EQ(local->Leaderboards()->Best("high")->score, 10);
    EXPECT_EQ(local->Leaderboards()->Best("rounds")->score, 11);
    EXPECT_EQ(local->Leaderboards()->Best("wins")->score, 13);
    // Kind 2 must not have been stored under its empty id.
    EXPECT_EQ(local->Leaderboards()->Count(""), 0);

    // The ids come from the build settings by default, one per board.
    SocialManager::ResetInstance();
    for (int kind = 0; kind < SocialManager::LeaderBoardKindCount; ++kind)
        EXPECT_FALSE(SocialManager::Instance().LeaderboardId(kind).empty());
}

TEST_F(ServicesTest, ReportsFailWithoutUsableLeaderboards) {
    // The data directory cannot be created: a file stands in its way.
    std::ofstream(dir.Path() / "blocked") << "x";
    SocialManager& social = SocialManager::Instance();
    // The path runs through "blocked", which is a regular file, so the directory for the database
    // cannot be made.
    social.SetService(std::make_unique<LocalGamesService>(dir.Path() / "blocked" / "preferences.sqlite3"));
    LogCapture log;
    social.Start();
    social.SendScore(SocialManager::LeaderBoardKind::HighScore, 5);
    EXPECT_TRUE(log.Contains("report fail"));
    // Sign-in fails along with the reports, as it too depends on a usable store.
    social.SignIn(false);
    EXPECT_TRUE(log.Contains("!!!error"));
    EXPECT_FALSE(social.IsAuthenticated());
}

// A games service whose sign-in answers only when the test says so.
class PendingGamesService : public IGamesService {
public:
    void Activate() override {}
    // Keeps the callback instead of calling it, which leaves the sign-in under way until Answer is
    // called.
    void Authenticate(AuthCallback done) override {
        ++authentications;
        pending = std::move(done);
    }
    bool IsAuthenticated() const override { return signedIn; }
    // Answers at once with the sign-in state, so a report succeeds only after a successful Answer.
    void ReportScore(std::string_view, std::int64_t, ReportCallback done) override { done(signedIn); }
    void ShowLeaderboardUI() override { ++views; }
    // Needs a callback kept by an earlier Authenticate. The state is set before the callback runs,
    // so that IsAuthenticated already agrees with the answer, and the callback is moved out first,
    // so that a new Authenticate from inside it would not be lost.
    void Answer(bool success) {
        signedIn = success;
        auto done = std::move(pending);
        done(success, "");
    }
    AuthCallback pending;
    int authentications = 0;
    int views = 0;
    bool signedIn = false;
};

TEST_F(ServicesTest, SignInRunsOncePerRunUnlessForced) {
    auto service = std::make_unique<PendingGamesService>();
    // The manager owns the service from SetService on; the plain pointer lets the test give the
    // answers and read the counters.
    PendingGamesService* fake = service.get();
    SocialManager& social = SocialManager::Instance();
    social.SetService(std::move(service));
    LogCapture log;

    social.SignIn(false);
    EXPECT_EQ(fake->authentications, 1);
    EXPECT_TRUE(social.IsWaitingForAuth());
    // Even a forced sign-in does not start a second attempt while the first is waiting for its
    // answer.
    social.SignIn(true);  // under way
    EXPECT_EQ(fake->authentications, 1);
    fake->Answer(false);
    EXPECT_FALSE(social.IsWaitingForAuth());
    EXPECT_EQ(log.Count("!!!error"), 1);

    social.SignIn(false);  // a later title visit does not retry
    EXPECT_EQ(fake->authentications, 1);
    // Force is what allows another attempt after a failure, and the count rises to 2.
    social.SignIn(true);
    EXPECT_EQ(fake->authentications, 2);
    fake->Answer(true);
    EXPECT_TRUE(log.Contains("!!!success:"));
    EXPECT_TRUE(social.IsAuthenticated());
    social.SignIn(true);  // already signed in
    EXPECT_EQ(fake->authentications, 2);

    social.ShowLeaderBoard();
    EXPECT_EQ(fake->views, 1);
}

TEST_F(ServicesTest, LocalSignInAndLeaderboardView) {
    auto service = std::make_unique<LocalGamesService>(DatabaseIn(dir));
    LocalGamesService* local = service.get();
    int views = 0;
    local->SetViewHandler([&] { ++views; });
    SocialManager& social = SocialManager::Instance();
    social.SetService(std::move(service));
    social.Start();
    LogCapture log;
    social.SignIn(false);
    // The local service answers before SignIn returns, so nothing is left waiting.
    EXPECT_TRUE(social.IsAuthenticated());
    EXPECT_FALSE(social.IsWaitingForAuth());
    EXPECT_TRUE(log.Contains("!!!success:"));
    social.ShowLeaderBoard();
    EXPECT_EQ(views, 1);
}

// ---- analytics ----

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    // Expects one JSON value per line. A malformed line makes parse throw, which fails the test,
    // and a file that cannot be opened gives an empty list.
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(ServicesTest, AnalyticsStartsOnceAndAppendsTheAppOpenEvent) {
    const auto file = dir.Path() / std::string(LocalAnalytics::kFileName);
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SetService(std::make_unique<LocalAnalytics>(file, [] { return std::int64_t{1797991215}; }));
    LogCapture log;
    analytics.Start();
    // The second start must do nothing, which the single log line and the single event below
    // confirm.
    analytics.Start();

    EXPECT_EQ(analytics.dependencyStatus, AnalyticsManager::DependencyStatus::Available);
    EXPECT_TRUE(analytics.IsInitialized());
    const auto& lines = log.Lines();
    // The positions of both lines are needed, not just their presence: collection has to be
    // enabled before the user properties are set.
    const auto enabling = std::find(lines.begin(), lines.end(), "!!!Enabling data collection.");
    const auto properties = std::find(lines.begin(), lines.end(), "!!!Set user properties.");
    ASSERT_NE(enabling, lines.end());
    ASSERT_NE(properties, lines.end());
    EXPECT_LT(enabling, properties);
    EXPECT_EQ(log.Count("!!!Enabling data collection."), 1);

    const auto events = ReadLines(file);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "app_open");
    // The clock's 1797991215 seconds, written as UTC in ISO 8601.
    EXPECT_EQ(events[0]["time"], "2026-12-23T02:00:15Z");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ServicesTest, AnalyticsStaysOffWhenItsLogCannotBeWritten) {
    std::ofstream(dir.Path() / "blocked") << "x";
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SetService(std::make_unique<LocalAnalytics>(dir.Path() / "blocked" / "analytics.jsonl"));
    LogCapture log;
    // The failed check must stop the start early, so the line about enabling collection never
    // appears.
    analytics.Start();
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_NE(analytics.dependencyStatus, AnalyticsManager::DependencyStatus::Available);
    EXPECT_TRUE(log.Contains("UnavailablePermission"));
    EXPECT_FALSE(log.Contains("!!!Enabling data collection."));
}

// The log is private: its missing directories are made owner-only whatever the umask, and a symbolic
// link planted in its place is refused with a clear line instead of being appended through.
TEST_F(ServicesTest, AnalyticsMakesItsDirectoriesOwnerOnlyAndRefusesASymbolicLink) {
    // With a umask of 0 the system removes no permission bits, so the 0700 checked below has to
    // come from the code itself. The umask belongs to the whole process and is put back after the
    // event.
    const mode_t saved = ::umask(0);
    const auto nested = dir.Path() / "made" / "here" / "analytics.jsonl";
    LocalAnalytics made(nested, [] { return std::int64_t{1000}; });
    made.SetAnalyticsCollectionEnabled(true);
    made.LogEvent("e");
    ::umask(saved);
    // Both levels are checked, because creating a nested path could leave the outer directory with
    // wider permissions.
    for (const auto& d : {dir.Path() / "made", dir.Path() / "made" / "here"}) {
        struct stat st {};
        ASSERT_EQ(::stat(d.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << d;
    }
    EXPECT_EQ(ReadLines(nested).size(), 1u);

    const auto target = dir.Path() / "someone-elses-file";
    std::ofstream(target) << "kept\n";
    const auto planted = dir.Path() / "analytics.jsonl";
    // The log's path now leads to a file that already has content, so a line written through the
    // link would show up there.
    std::filesystem::create_symlink(target, planted);
    LocalAnalytics local(planted, [] { return std::int64_t{1000}; });
    LogCapture log;
    local.CheckAndFixDependencies([](IAnalyticsService::DependencyStatus status) {
        EXPECT_EQ(status, IAnalyticsService::DependencyStatus::UnavailablePermission);
    });
    // Collection is enabled although the check has failed, to show that LogEvent refuses the link
    // by itself.
    local.SetAnalyticsCollectionEnabled(true);
    local.LogEvent("e");
    EXPECT_EQ(log.Count("it is a symbolic link, which is not followed"), 2) << "the check and the event";
    std::ifstream in(target);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // The target still holds exactly its own line, so neither the check nor the event wrote to it.
    EXPECT_EQ(all, "kept\n");
}

// An analytics service that answers its dependency check later.
class LateAnalytics : public IAnalyticsService {
public:
    // Holding the callback back leaves the manager between its start and the answer; the test
    // calls pending itself.
    void CheckAndFixDependencies(DependencyCallback done) override { pending = std::move(done); }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetSessionTimeoutDuration(int seconds) override { timeout = seconds; }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    DependencyCallback pending;
    bool collecting = false;
    int timeout = 0;
    std::vector<std::string> events;
};

TEST_F(ServicesTest, AnalyticsWaitsForTheDependencyAnswer) {
    auto service = std::make_unique<LateAnalytics>();
    LateAnalytics* fake = service.get();
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SetService(std::move(service));
    analytics.Start();
    EXPECT_NE(analytics.dependencyStatus, AnalyticsManager::DependencyStatus::Available);
    // No event may be logged before the service has said that it is available.
    EXPECT_TRUE(fake->events.empty());
    // The manager carries on inside this call, so the results can be read straight after it.
    fake->pending(AnalyticsManager::DependencyStatus::Available);
    EXPECT_TRUE(fake->collecting);
    // The manager asks for a session timeout of 1800 seconds, which is half an hour.
    EXPECT_EQ(fake->timeout, 1800);
    EXPECT_EQ(fake->events, std::vector<std::string>{"app_open"});
}

TEST_F(ServicesTest, AnalyticsSessionsEndAfterTheTimeout) {
    const auto file = dir.Path() / "analytics.jsonl";
    // The clock lambda captures this by reference, so an assignment in the loop moves the
    // service's time.
    std::int64_t now = 1000;
    LocalAnalytics local(file, [&] { return now; });
    local.LogEvent("dropped");  // collection is off until enabled
    local.SetAnalyticsCollectionEnabled(true);
    local.SetSessionTimeoutDuration(60);
    // With a timeout of 60, the event at 1060 comes exactly 60 seconds after the first and stays
    // in its session. The one at 1121 comes 61 seconds after the event before it and opens a new
    // one, which 1130 joins. A session is identified by the time of its first event.
    for (std::int64_t t : {1000, 1060, 1121, 1130}) {
        now = t;
        local.LogEvent("e");
    }
    const auto events = ReadLines(file);
    // Four lines, not five: the event sent before collection was enabled was not kept for later.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["session"], 1000);
    EXPECT_EQ(events[1]["session"], 1000);
    EXPECT_EQ(events[2]["session"], 1121);
    EXPECT_EQ(events[3]["session"], 1121);
}

// ---- review prompt ----

TEST_F(ServicesTest, ReviewRequestIsRecordedLaunchedAndLogged) {
    auto service = std::make_unique<LocalReviewService>(DatabaseIn(dir), [] { return std::int64_t{42}; });
    LocalReviewService* local = service.get();
    StoreReviewManager& review = StoreReviewManager::Instance();
    review.SetService(std::move(service));
    LogCapture log;
    review.RequestReview();
    // The local service finishes both steps, request and launch, before RequestReview returns, so
    // nothing is still running.
    EXPECT_EQ(review.RunningRequests(), 0);
    EXPECT_TRUE(log.Contains("Store review requested"));
    const auto requests = local->Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Both times come from the fixed clock; a launch time shows that the flow was launched as well
    // as requested.
    EXPECT_EQ(requests[0].requested, 42);
    EXPECT_EQ(requests[0].launched, 42);
}

// Holds the callbacks of both steps, so a test decides when and how each one ends, and records
// which flows were launched.
class ScriptedReview : public IReviewService {
public:
    void RequestReviewFlow(RequestCallback done) override { request = std::move(done); }
    void LaunchReviewFlow(int flow, LaunchCallback finished) override {
        launched.push_back(flow);
        finish = std::move(finished);
    }
    RequestCallback request;
    LaunchCallback finish;
    std::vector<int> launched;
};

TEST_F(ServicesTest, ReviewRoutineLaunchesOnlyAFlowWithoutError) {
    auto service = std::make_unique<ScriptedReview>();
    ScriptedReview* fake = service.get();
    StoreReviewManager& review = StoreReviewManager::Instance();
    review.SetService(std::move(service));

    review.RequestReview();
    EXPECT_EQ(review.RunningRequests(), 1);
    // An answer with an error and no flow ends the routine at once, with no launch.
    fake->request({std::nullopt, "no store"});
    EXPECT_TRUE(fake->launched.empty());
    EXPECT_EQ(review.RunningRequests(), 0);

    review.RequestReview();
    // The flow number from the answer has to be handed on unchanged to LaunchReviewFlow.
    fake->request({7, ""});
    EXPECT_EQ(fake->launched, std::vector<int>{7});
    EXPECT_EQ(review.RunningRequests(), 1);  // waits until the flow has finished
    // The routine counts as running until this second callback, so the number drops to 0 here and
    // not at the launch.
    fake->finish();
    EXPECT_EQ(review.RunningRequests(), 0);
}

}  // namespace
}  // namespace koikoi

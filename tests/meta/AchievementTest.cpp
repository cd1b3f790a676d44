/*
 * Tests the achievement rules without any screen: which numbers a round, a score or a print count
 * clears, how a report is stored, sent and queued, and how the banner moves. Checks go through the
 * manager, which marks the clear list in the save data, sends the point total to a recording games
 * service and queues a text for the banner. These managers are singletons, so the fixture resets
 * them around each test, and the table-driven tests also reset the save data before each case.
 * Time passes for a banner just through explicit updates, which makes its positions exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/Log.h"
#include "core/MessageDictionary.h"
#include "core/Resources.h"
#include "data/SaveDataManager.h"
#include "meta/AchievementManager.h"
#include "services/SocialManager.h"

namespace koikoi {
namespace {

using Info = AchievementManager::CheckInfo;

// A games service that remembers what was reported.
class RecordingGamesService : public IGamesService {
public:
    void Activate() override {}
    // Answers success within the call, as ReportScore does, so tests need not wait for a callback.
    void Authenticate(AuthCallback done) override { done(true, ""); }
    bool IsAuthenticated() const override { return true; }
    void ReportScore(std::string_view id, std::int64_t score, ReportCallback done) override {
        // The id arrives as a view, so it is copied into a string that outlives the call.
        reports.emplace_back(std::string(id), score);
        done(true);
    }
    void ShowLeaderboardUI() override {}
    std::vector<std::pair<std::string, std::int64_t>> reports;
};

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        SaveDataManager::ResetInstance();
        SocialManager::ResetInstance();
        AchievementManager::ResetInstance();
        auto service = std::make_unique<RecordingGamesService>();
        // The raw pointer is taken before ownership moves to SocialManager; it stays usable until
        // that manager is reset in TearDown.
        games = service.get();
        SocialManager::Instance().SetService(std::move(service));
    }
    void TearDown() override {
        AchievementManager::ResetInstance();
        SocialManager::ResetInstance();
        SaveDataManager::ResetInstance();
        Log::SetConsole(true);
    }

    static AchievementManager& Manager() { return AchievementManager::Instance(); }

    // Gathers the cleared numbers as a set, so one comparison catches missing and surplus
    // achievements alike.
    static std::set<int> Cleared() {
        std::set<int> cleared;
        for (int no = 0; no < AchievementManager::kAchievementCount; ++no)
            if (Manager().IsClear(no)) cleared.insert(no);
        return cleared;
    }

    RecordingGamesService* games = nullptr;
};

Yaku MakeYaku(const std::vector<std::pair<int, int>>& kindPoints) {
    Yaku yaku;
    // Starts from an empty yaku, so it holds just the kinds listed in the pairs, each with its
    // points in monsuu.
    yaku.Clear();
    for (auto [kind, points] : kindPoints) {
        Yaku::YakuInfo info;
        info.monsuu = points;
        yaku.SetYakuInfo(kind, info);
    }
    return yaku;
}

TEST_F(AchievementTest, TableAndGrouping) {
    const auto& table = AchievementManager::Table();
    int points = 0;
    for (int i = 0; i < AchievementManager::kAchievementCount; ++i) {
        // Other code indexes the table by achievement number, which works because row i carries
        // number i.
        EXPECT_EQ(table[i].No, i);
        points += table[i].Point;
    }
    EXPECT_EQ(points, 800);
    EXPECT_EQ(Manager().GetAllPoint(), 800);
    EXPECT_EQ(Manager().GetAllCount(), 116);

    // Group sizes; the folded kinds live with their partners, in table order.
    const std::map<int, int> sizes = {{0, 21}, {2, 14}, {3, 15}, {6, 6},  {7, 5},  {8, 5},  {9, 4}, {10, 12},
                                      {11, 6}, {12, 3}, {14, 5}, {15, 5}, {16, 5}, {17, 3}, {18, 7}};
    // A kind absent from the map, such as 1 or 4, must have an empty group. The listed sizes add
    // up to 116, so no row is lost or counted twice.
    for (int g = 0; g < static_cast<int>(AchievementManager::Kind::Max); ++g) {
        const auto& group = Manager().Group(g);
        EXPECT_EQ(static_cast<int>(group.size()), sizes.count(g) ? sizes.at(g) : 0) << "group " << g;
        EXPECT_TRUE(std::is_sorted(group.begin(), group.end(), [](auto& a, auto& b) { return a.No < b.No; }));
    }
    EXPECT_EQ(Manager().Group(0)[10].No, 15);  // the first YakuPlus row follows the ten Yaku rows
    EXPECT_EQ(Manager().Group(6).front().No, 60);
    EXPECT_EQ(Manager().Group(7).front().No, 66);
    // Group order isn't table order: the table's first row belongs to group 14.
    EXPECT_EQ(Manager().Group(14).front().No, 0);
}

// The cases fill this by position, so the order of the fields matters. The defaults describe a
// round won by player 0 with nothing else counted, and a case spells out values up to the last one
// it changes.
struct CheckCase {
    const char* name;
    std::vector<std::pair<int, int>> yaku;  // (Yaku::Kind, points)
    std::set<int> expected;
    int winner = 0;
    int koikoi = 0;
    int winCount = 0;
    int straightWin = 1;
    std::vector<int> scoreList = {};
    std::array<int, 15> yakuCount = {};
    int koikoiSuccess = 0;
    int koikoiBlock = 0;
};

TEST_F(AchievementTest, CheckReportsWhatARoundReaches) {
    // One point of Kasu clears nothing by itself ("plains 1"), so the later rows use it as a
    // neutral win and their numbers come from the other fields. Number 71 depends on the doubled
    // points: 7 and 5 make 12, doubled 24, which clears it, while 7 doubled to 14 and 8 doubled to
    // 16 don't.
    const std::vector<CheckCase> cases = {
        // Five lights on the first win: the yaku, the first win, and 10 doubled to 20 points.
        {"goko first win", {{Yaku::Hikari, 10}}, {0, 8, 71}, 0, 0, 1},
        {"red ribbons 7", {{Yaku::Akatan, 7}}, {9}},
        {"red ribbons 8", {{Yaku::Akatan, 8}}, {9, 15}},
        {"plains 1", {{Yaku::Kasu, 1}}, {}},
        {"plains 6", {{Yaku::Kasu, 6}}, {24}},
        {"ribbons 7", {{Yaku::Tan, 7}}, {17}},
        // Raw 7 after the opponent's koi-koi: doubled for exceeding 6 and again, 28.
        {"ribbons 7 after koikoi", {{Yaku::Tan, 7}}, {17, 71}, 0, 2},
        {"lost round", {{Yaku::Hikari, 10}}, {}, 1, 0, 5},
        {"four kinds", {{Yaku::Hikari, 5}, {Yaku::Tan, 1}, {Yaku::Tane, 1}, {Yaku::Kasu, 1}}, {5, 103}},
        {"rainy four and moon viewing", {{Yaku::Hikari, 7}, {Yaku::Tsukimi, 5}}, {7, 14, 71}},
        {"hand yaku have no achievement", {{Yaku::Teshi, 6}}, {}},
        {"winning run", {{Yaku::Kasu, 1}}, {97, 98}, 0, 0, 0, 5},
        {"sevens", {{Yaku::Kasu, 1}}, {76, 80}, 0, 0, 0, 1, {7, 3, 8, 9}},
        {"game yaku counts", {{Yaku::Kasu, 1}}, {40, 47, 55, 44}, 0, 0, 0, 1, {}, {0, 0, 0, 3, 0, 2}},
        {"koikoi success", {{Yaku::Kasu, 1}}, {60, 61}, 0, 0, 0, 1, {}, {}, 3},
        {"koikoi block", {{Yaku::Kasu, 1}}, {66, 67}, 0, 0, 0, 1, {}, {}, 0, 2},
        {"many wins", {{Yaku::Kasu, 1}}, {0, 1, 2}, 0, 0, 500},
    };
    for (const CheckCase& c : cases) {
        // Clear marks live in the save data and add up. Without this reset a case would also find
        // the numbers cleared by the ones before it.
        SaveDataManager::ResetInstance();
        Info info;
        info.YakuList = MakeYaku(c.yaku);
        info.Winner = c.winner;
        info.Player = c.winner == 2 ? 0 : c.winner;
        info.Koikoi = c.koikoi;
        info.WinCount = c.winCount;
        info.StrightWin = c.straightWin;
        info.ScoreList = c.scoreList;
        info.YakuCount = c.yakuCount;
        info.KoikoiSuccess = c.koikoiSuccess;
        info.KoikoiBlock = c.koikoiBlock;
        Manager().Check(info);
        EXPECT_EQ(Cleared(), c.expected) << c.name;
    }
}

TEST_F(AchievementTest, TheOtherChecks) {
    struct Case {
        const char* name;
        std::function<void(AchievementManager&)> call;
        std::set<int> expected;
    };
    // A value clears each step it reaches, not just the highest: 100 points clear four at once,
    // while 29 stays below the lowest. For prints the first argument is the rank, 3 for S down to
    // 1 for B, and the second is how many are held.
    const std::vector<Case> cases = {
        {"score 100", [](auto& m) { m.CheckScore(100); }, {26, 27, 28, 29}},
        {"score 29", [](auto& m) { m.CheckScore(29); }, {}},
        {"round 10", [](auto& m) { m.CheckRounds(10); }, {85, 86}},
        {"block 1", [](auto& m) { m.KoikoiBlock(1); }, {66}},
        {"block 3", [](auto& m) { m.KoikoiBlock(3); }, {66, 67, 68}},
        {"first S print", [](auto& m) { m.CheckPicture(3, 1); }, {106}},
        {"ten A prints", [](auto& m) { m.CheckPicture(2, 10); }, {109, 110}},
        {"fifty B prints", [](auto& m) { m.CheckPicture(1, 50); }, {112, 113, 114, 115}},
        {"unknown rank", [](auto& m) { m.CheckPicture(0, 50); }, {}},
    };
    for (const Case& c : cases) {
        SaveDataManager::ResetInstance();
        c.call(Manager());
        EXPECT_EQ(Cleared(), c.expected) << c.name;
    }
}

TEST_F(AchievementTest, ReportMarksQueuesAndSendsOnlyOnce) {
    Manager().Report(8);  // 8 points
    Manager().Report(0);  // 2 points
    // A repeated number and numbers just outside 0 to 115 must leave no trace in points, reports
    // or banners.
    Manager().Report(8);
    Manager().Report(-1);
    Manager().Report(116);
    EXPECT_TRUE(SaveDataManager::Instance().AchievementData().ClearList[8]);
    EXPECT_EQ(Manager().GetClearPoint(), 10);
    const std::string id(SocialManager::Instance().LeaderboardId(2));
    // Each report sends the running total, not the achievement's own points: 8 first, then 8 + 2 =
    // 10.
    EXPECT_EQ(games->reports, (std::vector<std::pair<std::string, std::int64_t>>{{id, 8}, {id, 10}}));
    EXPECT_EQ(Manager().achievementUi().Messages().size(), 2u);

    // Entries beyond the table never count.
    SaveDataManager::Instance().AchievementData().ClearList[150] = true;
    EXPECT_EQ(Manager().GetClearPoint(), 10);
}

TEST_F(AchievementTest, ReportsWithoutAnyDrawingQueueAndNeverBlock) {
    // Nothing updates the banner during this loop, so the texts pile up while marking and counting
    // go on.
    for (int no = 0; no < AchievementManager::kAchievementCount; ++no) Manager().Report(no);
    EXPECT_EQ(Manager().GetClearPoint(), 800);
    auto& ui = Manager().achievementUi();
    EXPECT_EQ(ui.Messages().size(), 116u);
    // Once something updates the board, the queue drains one banner after the other.
    for (int frame = 0; frame < 116 * 40 && !ui.Messages().empty(); ++frame) ui.Update(0.125f);
    // A banner takes 23 updates of 1/8 s, so 116 of them need 2668, well inside the loop's bound
    // of 4640. The bound stops the test from hanging if the queue never drains.
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(ui.Board().IsActive());
}

TEST_F(AchievementTest, Texts) {
    MessageDictionary english;
    const auto text = Resources::LoadText("Text/string_en");
    ASSERT_TRUE(text);
    ASSERT_TRUE(english.Load(*text).ok);
    // The lambda refers to the local dictionary, so texts may be asked for just while this test
    // body runs; TearDown then drops the manager.
    Manager().SetTextSource([&](std::string_view key) { return english.Get(key); });

    struct Case {
        int no;
        // When true, the text starts with the number counted from 1, so no 15 reads "16. ".
        bool addNo;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, true, "1. Win your first round"},
        {4, false, "Win 10000 rounds in all"},
        {8, false, "Win a round with Five Lights"},
        {5, false, "Win a round with Three Lights"},
        {11, false, "Win a round with Red & Blue Ribbons"},
        {15, true, "16. Win a round with Poetry Ribbons +3 or more"},
        {25, false, "Win a round with Plains +6 or more"},
        {42, false, "Make Rainy Four Lights 2 times in one game"},
        {60, false, "Win a round after calling koi-koi"},
        {106, false, "Get your first rank S print"},
        {111, false, "Collect 30 rank A prints"},
        {115, false, "Collect 50 rank B prints"},
        {96, false, "Reach round 70 in one game"},
    };
    for (const Case& c : cases) EXPECT_EQ(Manager().GetString(c.no, c.addNo), c.text) << c.no;
    EXPECT_EQ(Manager().GetStringPoint(108), "20 pts");

    // The banner carries the text without its number.
    Manager().Report(60);
    EXPECT_EQ(Manager().achievementUi().Messages().front(), "Win a round after calling koi-koi");
}

TEST_F(AchievementTest, BannersSlideInHoldAndOutOneAfterTheOther) {
    AchievementUi ui;
    ui.Add("first");
    ui.Add("second");
    const AchievementBoard& board = ui.Board();
    using S = AchievementBoard::State;
    // Adding to an empty queue starts the banner at once, with no update needed.
    ASSERT_EQ(board.message, "first");
    EXPECT_EQ(board.GetState(), S::SlideIn);
    EXPECT_EQ(board.Position(), 400.0f);

    // With frames of 1/8 s (exact in binary): 4 frames in, 15 frames of hold, 4 frames out.
    const std::vector<std::pair<S, float>> frames = {
        {S::SlideIn, 368.75f}, {S::SlideIn, 337.5f}, {S::SlideIn, 306.25f}, {S::Hold, 300.0f}};
    // Each frame moves 31.25. The fourth would reach 275, so the position is held at 300 and the
    // state changes in the same frame.
    for (const auto& [state, position] : frames) {
        ui.Update(0.125f);
        EXPECT_EQ(board.GetState(), state);
        EXPECT_EQ(board.Position(), position);
    }
    // Fourteen more frames, 1.75 s, still hold; the fifteenth makes 1.875 s and starts the way
    // out.
    for (int i = 0; i < 14; ++i) ui.Update(0.125f);
    EXPECT_EQ(board.GetState(), S::Hold);
    ui.Update(0.125f);
    EXPECT_EQ(board.GetState(), S::SlideOut);
    EXPECT_EQ(board.Position(), 300.0f);  // no motion in the frame of the change
    for (float position : {331.25f, 362.5f, 393.75f}) {
        ui.Update(0.125f);
        EXPECT_EQ(board.Position(), position);
        EXPECT_EQ(board.message, "first");
    }
    ui.Update(0.125f);  // out: the second banner starts from the top
    EXPECT_EQ(board.message, "second");
    EXPECT_EQ(board.GetState(), S::SlideIn);
    EXPECT_EQ(board.Position(), 400.0f);
    // A text stays in the queue while it is shown and leaves once its banner is out, so the one
    // left is "second" itself.
    EXPECT_EQ(ui.Messages().size(), 1u);
    // 4 frames in, 15 of hold and 4 out make the 23 that finish a banner.
    for (int i = 0; i < 23; ++i) ui.Update(0.125f);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(board.IsActive());
    ui.Update(0.125f);  // a hidden board stays put
    EXPECT_EQ(board.GetState(), S::Hidden);
}

}  // namespace
}  // namespace koikoi

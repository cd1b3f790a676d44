/*
 * Drives the leaderboard view through a running screen: scores go in through SocialManager,
 * ShowLeaderBoard asks for the view, and after a frame the tests read the board it shows. A
 * LocalGamesService on a temporary database stores the scores, with a clock that the fixture moves
 * on by a day after each one. Key presses, the close button and direct board changes are covered,
 * as are Japanese texts and the layout of a 4:3 screen.
 */
#include "services/leaderboard/LeaderboardView.h"

#include <gtest/gtest.h>

#include "../frame/ScreensFixture.h"
#include "../support/TempDir.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/LocalGamesService.h"
#include "services/SocialManager.h"

namespace koikoi {
namespace {

using Kind = SocialManager::LeaderBoardKind;

// Takes its setup in the constructor and its cleanup in the destructor instead of SetUp and
// TearDown, so that derived fixtures can pass in a language and a screen size.
class LeaderboardViewTest : public ::testing::Test, public test::ScreensFixture {
protected:
    explicit LeaderboardViewTest(SystemLanguage language = SystemLanguage::English, int w = 1280, int h = 720)
        : ScreensFixture(w, h, language) {
        Log::SetConsole(false);
        SocialManager::ResetInstance();
        // Scores of days 1, 2, 3 ... of December 2026, noon UTC.
        auto service = std::make_unique<LocalGamesService>(db.Path() / "preferences.sqlite3",
                                                           [this] { return 1796126400 + 86400 * day; });
        // The manager takes over the service in the next statement. This plain pointer is valid
        // only as long as the manager keeps the service.
        local = service.get();
        SocialManager::Instance().SetService(std::move(service));
        SocialManager::Instance().Start();
        LeaderboardView::Install(rt);
        Frame();
    }
    ~LeaderboardViewTest() override {
        // The service's clock reads the day member through this fixture, so the service is dropped
        // here, before the members are destroyed.
        SocialManager::ResetInstance();
        Log::SetConsole(true);
    }
    // The score is stored under the current day and the day moves on afterwards, so the first
    // score of a test is dated December 1 and the second December 2.
    void Send(Kind kind, std::int64_t score) {
        SocialManager::Instance().SendScore(kind, score);
        ++day;
    }
    // Asks for the current view on each call, so no test keeps a pointer to a view that has been
    // closed. It is null while none is open.
    LeaderboardView* View() { return LeaderboardView::Current(); }

    test::TempDir db;
    LocalGamesService* local = nullptr;
    int day = 0;
};

TEST_F(LeaderboardViewTest, ShowLeaderBoardOpensTheViewOverTheScreenWithTheBestScoresOfEachBoard) {
    // Days 1, 2 and 3 receive 40, 120 and 75, which makes 120 the best, dated the 2nd, and 75 the
    // latest, in second place.
    for (std::int64_t score : {40, 120, 75}) Send(Kind::HighScore, score);
    Send(Kind::Wins, 3);
    Send(Kind::Classic, -6);
    SocialManager::Instance().ShowLeaderBoard();
    // The view is looked for after a frame has run, both when it opens and when it closes.
    Frame();
    ASSERT_NE(View(), nullptr);
    SocialManager::Instance().ShowLeaderBoard();  // a second request while it is open
    Frame();
    // The repeated request must not stack a second view on the first.
    EXPECT_EQ(rt.FindObjectsOfType<LeaderboardView>().size(), 1u);

    const LeaderboardTable::Board& board = View()->Shown();
    EXPECT_EQ(board.kind, 0);
    ASSERT_EQ(board.rows.size(), 3u);
    EXPECT_EQ(board.rows[0].scoreText, "120");
    EXPECT_EQ(board.rows[0].dateText, "2026-12-02");
    EXPECT_EQ(board.rows[2].scoreText, "40");
    EXPECT_EQ(board.playerText, "Your rank: #2");  // the latest game, 75
    SaveScreenshot("leaderboard_en");

    Press(SDLK_LEFT);  // wraps round to the last board, the classic matches' margins
    EXPECT_EQ(View()->CurrentBoard(), 4);
    EXPECT_EQ(View()->Shown().rows.size(), 1u);
    EXPECT_EQ(View()->Shown().rows[0].scoreText, "-6") << "a lost match's margin";
    Press(SDLK_LEFT);
    EXPECT_EQ(View()->CurrentBoard(), 3);
    EXPECT_EQ(View()->Shown().rows.size(), 1u);
    // Three steps to the right go from board 3 to 4, wrap round to 0 and end on 1, which has
    // received no score.
    Press(SDLK_RIGHT);
    Press(SDLK_RIGHT);
    Press(SDLK_RIGHT);
    EXPECT_EQ(View()->CurrentBoard(), 1);
    EXPECT_TRUE(View()->Shown().rows.empty());
    EXPECT_EQ(View()->Shown().playerText, "No scores yet");
    SaveScreenshot("leaderboard_empty_en");

    // The back key closes it and leaves the screen below as it was.
    Press(SDLK_ESCAPE);
    Frame();
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(ScreenScene(), "ScreenA");
    // Input must be enabled again once the view is gone, or the screen below could not be used.
    EXPECT_TRUE(rt.GetInput().IsInputEnabled());
}

TEST_F(LeaderboardViewTest, TheCloseButtonClosesItAndItOpensAgainWithNewScores) {
    SocialManager::Instance().ShowLeaderBoard();
    Frame();
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->Shown().rows.empty());
    // Clicks the button component found by its node path, so renaming Panel or CloseButton in the
    // view breaks this test.
    View()->GetNode().Find("Panel/CloseButton")->GetComponent<engine::Button>()->Click();
    Frame();
    EXPECT_EQ(View(), nullptr);

    // These scores arrive while the view is closed, so the reopened view has to read the boards
    // afresh.
    Send(Kind::Achievements, 12);
    Send(Kind::Achievements, 30);
    SocialManager::Instance().ShowLeaderBoard();
    Frame();
    ASSERT_NE(View(), nullptr);
    // Board 2 is the one that Kind::Achievements was sent to. Its latest score, 30, is also its
    // best, hence place 1.
    View()->ShowBoard(2);
    ASSERT_EQ(View()->Shown().rows.size(), 2u);
    EXPECT_EQ(View()->Shown().rows[0].scoreText, "30");
    EXPECT_EQ(View()->Shown().playerPlace, 1);
}

class JapaneseLeaderboardViewTest : public LeaderboardViewTest {
protected:
    JapaneseLeaderboardViewTest() : LeaderboardViewTest(SystemLanguage::Japanese) {}
};

TEST_F(JapaneseLeaderboardViewTest, ShowsJapaneseTextsAndDates) {
    Send(Kind::HighScore, 64);
    SocialManager::Instance().ShowLeaderBoard();
    Frame();
    ASSERT_NE(View(), nullptr);
    // The title is compared with the message table rather than with a literal, so a change of
    // wording does not break the test. The date is a literal because its Japanese format is what
    // is being checked.
    EXPECT_EQ(View()->Shown().title, MessageManager::Instance().Get("leaderboard_board_0"));
    EXPECT_EQ(View()->Shown().rows[0].dateText, "2026/12/01");
    SaveScreenshot("leaderboard_ja");
}

class NarrowLeaderboardViewTest : public LeaderboardViewTest {
protected:
    // 960 by 720 is the 4:3 shape, 320 units narrower than the fixture's default width.
    NarrowLeaderboardViewTest() : LeaderboardViewTest(SystemLanguage::English, 960, 720) {}
};

TEST_F(NarrowLeaderboardViewTest, OnA4By3ScreenThePanelKeepsClearOfTheEdgesAndTheTabLabelsFit) {
    Send(Kind::Achievements, 83);
    SocialManager::Instance().ShowLeaderBoard();
    Frames(2);
    ASSERT_NE(View(), nullptr);
    engine::Node& panel = *View()->GetNode().Find("Panel");
    // A margin of 24 on both sides leaves 960 - 48 = 912 for the panel.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel).RectSize().x, 960 - 2 * 24);
    for (int kind = 0; kind < 4; ++kind) {
        engine::Node& label = *panel.Find("Tabs/Tab" + std::to_string(kind) + "/Label");
        auto& text = *label.GetComponent<engine::Text>();
        const float room = engine::RectTransform::Of(label).RectSize().x;
        // A label may be scaled down to fit, so its text width is multiplied by the scale before
        // it is compared with the room. Half a unit of slack absorbs rounding.
        EXPECT_LE(text.PreferredWidth() * label.LocalScale().x, room + 0.5f) << kind;
    }
    View()->ShowBoard(2);
    SaveScreenshot("leaderboard_en_4x3");
}

}  // namespace
}  // namespace koikoi

/*
 * Drives the achievement screen with simulated input and compares what it shows with the stored
 * clear list and the achievement table. One test fills the save data by playing games, opens the
 * screen and checks it row by row; another feeds keys, wheel and drag and watches the scroll
 * position. The remaining tests measure the list's width and row scale for two screen shapes and
 * two languages, which derived fixtures choose through the base constructor. The screen has to be
 * opened before the helpers reach into it.
 */
#include "meta/screens/AchievementController.h"

#include <gtest/gtest.h>

#include "../frame/ScreensFixture.h"
#include "../game/PlayThrough.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "meta/AchievementManager.h"
#include "meta/screens/AchievementListLayout.h"

namespace koikoi {
namespace {

class AchievementControllerTest : public ::testing::Test, public test::ScreensFixture {
protected:
    // TEST_F creates the fixture without arguments, so the defaults give plain tests 1280 by 720
    // in English; derived fixtures pass other values.
    explicit AchievementControllerTest(int w = 1280, int h = 720,
                                       SystemLanguage language = SystemLanguage::English)
        : ScreensFixture(w, h, language) {}
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    // Dereferences the search result unchecked, so call it after Open.
    AchievementController& Screen() { return *Find<AchievementController>(); }
    engine::ScrollView& List() { return *Screen().scrollView->GetNode().GetComponent<engine::ScrollView>(); }
};

TEST_F(AchievementControllerTest, AfterManyGamesTheListAndTheTotalAreTheStoredClearList) {
    test::TempDir dir;
#ifdef KOIKOI_SANITIZED
    constexpr int kGames = 4;
#else
    constexpr int kGames = 30;
#endif
    test::PlayGames(dir.Path(), 900, kGames, 0);
    // A copy, since auto drops a reference: opening the screen can't alter the expected values.
    const auto clearList = SaveDataManager::Instance().AchievementData().ClearList;
    // The games ran with fresh managers of their own; give the new one its texts as the resident
    // scene gives them at start-up.
    AchievementManager::Instance().SetTextSource(
        [](std::string_view key) { return MessageManager::Instance().Get(key); });

    // The expected total straight from the table.
    int cleared = 0, clearedPoints = 0, allPoints = 0;
    for (const auto& info : AchievementManager::Table()) {
        allPoints += info.Point;
        // The comma operator keeps both additions under the if.
        if (clearList[static_cast<size_t>(info.No)]) ++cleared, clearedPoints += info.Point;
    }
    ASSERT_EQ(allPoints, 800);
    // With these two bounds the rows below include cleared and uncleared ones, so both looks are
    // tested.
    ASSERT_GT(cleared, 3) << "the games clear some achievements";
    ASSERT_LT(cleared, 116);

    Open("Achievement");
    AchievementController& screen = Screen();
    AchievementManager& manager = AchievementManager::Instance();
    ASSERT_EQ(screen.Rows().size(), 116u);
    int shownCleared = 0;
    for (int no = 0; no < 116; ++no) {
        SCOPED_TRACE(no);
        const AchievementLayoutElement& row = *screen.Rows()[static_cast<size_t>(no)];
        EXPECT_EQ(row.IsEnabled(), clearList[static_cast<size_t>(no)]);
        // Numbers count from 0 in the table and from 1 on screen: no 0 is shown as "1. " plus its
        // text.
        EXPECT_EQ(row.theme->GetText(), Format("{0}. ", no + 1) + manager.GetString(no, false));
        EXPECT_EQ(row.pts->GetText(), Format(MessageManager::Instance().Get("achieve_pts"),
                                             AchievementManager::Table()[static_cast<size_t>(no)].Point));
        EXPECT_EQ(row.check->GetNode().ActiveSelf(), clearList[static_cast<size_t>(no)]);
        EXPECT_EQ(row.theme->color == row.gray, !clearList[static_cast<size_t>(no)]);
        shownCleared += row.IsEnabled();
    }
    EXPECT_EQ(shownCleared, cleared);
    EXPECT_EQ(screen.clearNum->GetText(), Format("{0}/800", clearedPoints));
}

TEST_F(AchievementControllerTest, TheListScrollsWithTheWheelADragAndTheKeys) {
    Open("Achievement");
    engine::ScrollView& list = List();
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 1) << "opens at the top";

    // Position 1 is the top and 0 the bottom, so End must bring it to 0.
    Press(SDLK_END);
    Frames(30);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0, 1e-3f);
    Press(SDLK_HOME);
    Frames(30);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1, 1e-3f);

    // Home left the list at the top, so each later input has room to move down and is measured
    // against the position before it.
    Press(SDLK_DOWN);
    Frames(5);
    const float afterKey = list.VerticalNormalizedPosition();
    EXPECT_LT(afterKey, 1);
    Press(SDLK_PAGEDOWN);
    Frames(5);
    const float afterPage = list.VerticalNormalizedPosition();
    EXPECT_LT(afterPage, afterKey);

    const engine::Vec2 middle{rt.Screen().width / 2.0f, rt.Screen().height / 2.0f};
    Frame([&](engine::Input& in) {
        // The pointer is put over the list before the wheel turns; a negative y scrolls towards
        // the bottom.
        in.FeedMouseMotion(middle);
        in.FeedWheel({0, -3});
    });
    Frames(2);
    const float afterWheel = list.VerticalNormalizedPosition();
    EXPECT_LT(afterWheel, afterPage);

    // Dragging upwards shows what lies below.
    Frame([&](engine::Input& in) { in.FeedMouseButton(engine::MouseButton::Left, true, middle); });
    // Eight moves of 25 end 200 above the start, the very point where the button is released, so
    // the release adds no jump.
    for (int i = 1; i <= 8; ++i)
        Frame([&](engine::Input& in) { in.FeedMouseMotion({middle.x, middle.y - 25.0f * i}); });
    Frame([&](engine::Input& in) {
        in.FeedMouseButton(engine::MouseButton::Left, false, {middle.x, middle.y - 200});
    });
    Frames(60);
    EXPECT_LT(list.VerticalNormalizedPosition(), afterWheel);
    EXPECT_EQ(BackToPrevious(), "Top");
}

TEST_F(AchievementControllerTest, TheEnglishListIs1050WideOnWideScreens) {
    Open("Achievement");
    EXPECT_FLOAT_EQ(Screen().scrollView->sizeDelta.x, 1050);
    EXPECT_EQ(Screen().Rows()[0]->GetNode().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(Screen().Rows()[0]->theme->GetNode().LocalPosition(), Screen().Rows()[0]->themePositionEn);
}

class NarrowAchievementTest : public AchievementControllerTest {
protected:
    NarrowAchievementTest() : AchievementControllerTest(960, 720) {}
};

TEST_F(NarrowAchievementTest, A4By3ScreenNarrowsTheEnglishListAndItsRows) {
    Open("Achievement");
    // 960/720 is about 1.333, which gives 0.85 and so a width of 892.5.
    const float f = AchievementListLayout::EnglishFactor(960.0f / 720.0f);
    EXPECT_FLOAT_EQ(f, 0.85f);
    EXPECT_FLOAT_EQ(Screen().scrollView->sizeDelta.x, 1050 * f);
    EXPECT_EQ(Screen().Rows()[5]->GetNode().LocalScale(), (engine::Vec3{f, f, 1}));
}

class JapaneseAchievementTest : public AchievementControllerTest {
protected:
    // Same 4:3 size as the narrow English case, so unscaled rows here come from the language.
    JapaneseAchievementTest() : AchievementControllerTest(960, 720, SystemLanguage::Japanese) {}
};

TEST_F(JapaneseAchievementTest, TheJapaneseListIs850WideAndItsRowsKeepTheirSize) {
    Open("Achievement");
    EXPECT_FLOAT_EQ(Screen().scrollView->sizeDelta.x, 850);
    EXPECT_EQ(Screen().Rows()[5]->GetNode().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(Screen().clearNum->GetText(), "0/800");
}

}  // namespace
}  // namespace koikoi

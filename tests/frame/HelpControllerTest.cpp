/*
 * Opens the real help screen in a fixture and checks that its pager, its row of dots, its arrows
 * and its page contents agree. Buttons, keys and swipes all go in as a player would give them,
 * then the test waits for the pages to come to rest before it compares. The layout rules are also
 * checked as plain functions, DotX and PageScale, and then against the nodes on the opened screen.
 */
#include "frame/help/HelpController.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "frame/help/HelpPictures.h"
#include "frame/help/ScreenChrome.h"

namespace koikoi {
namespace {

// The console log is off only while a test runs; TearDown turns it on again for the tests that
// follow in the same process.
class HelpControllerTest : public ::testing::Test, public test::ScreensFixture {
protected:
    // The size is a parameter so that a derived fixture can run the same helpers on another screen
    // shape.
    explicit HelpControllerTest(int w = 1280, int h = 720) : ScreensFixture(w, h) {}
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    HelpController& Help() { return *Find<HelpController>(); }
    // Valid only after Open("Help"), since Help() dereferences what it finds.
    engine::PagingScrollView& Pages() { return *Help().scrollSnap; }
    // Frames until the pages have come to rest.
    void Settle() {
        // A page turn takes several frames. The bound of 120 keeps a pager that never stops from
        // hanging the test.
        FramesUntil([&] { return !Pages().IsMoving(); }, 120);
    }
};

TEST_F(HelpControllerTest, DotsAreACentredRowThirtyUnitsApart) {
    // The values fit (i - (count - 1) / 2) * 30: for five dots, i = 0 gives -2 * 30 = -60 and i =
    // 2 gives 0.
    const float five[] = {-60, -30, 0, 30, 60};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(PageDots::DotX(5, i), five[i]);
    EXPECT_FLOAT_EQ(PageDots::DotX(3, 0), -30);
    EXPECT_FLOAT_EQ(PageDots::DotX(1, 0), 0);

    Open("Help");
    const auto& dots = Help().dots.Indicators();
    ASSERT_EQ(static_cast<int>(dots.size()), Pages().PageCount());
    EXPECT_EQ(Pages().PageCount(), HelpPageCount());
    EXPECT_EQ(Pages().PageCount(), 10);
    for (size_t i = 0; i < dots.size(); ++i) {
        const engine::Vec2 at = engine::RectTransform::Of(dots[i]->GetNode()).AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, PageDots::DotX(10, static_cast<int>(i)));
        EXPECT_FLOAT_EQ(at.y, HelpController::kIndicatorY);
    }
}

TEST_F(HelpControllerTest, TheArrowsTheKeysAndTheDotsFollowThePage) {
    Open("Help");
    HelpController& help = Help();
    // One page number must show in four places: the pager, the dots' own page, the colour of each
    // dot, and the arrows, which are hidden at the first and last page respectively.
    const auto expectPage = [&](int page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Pages().CurrentPage(), page);
        EXPECT_EQ(help.dots.NowPage(), page);
        const auto& dots = help.dots.Indicators();
        for (size_t i = 0; i < dots.size(); ++i)
            EXPECT_EQ(dots[i]->color,
                      static_cast<int>(i) == page ? help.dots.ColorWhite() : help.dots.ColorGray());
        EXPECT_EQ(help.dots.arrowLeft->ActiveSelf(), page != 0);
        EXPECT_EQ(help.dots.arrowRight->ActiveSelf(), page != Pages().PageCount() - 1);
    };
    expectPage(0);  // the first frame already shows it

    help.dots.arrowRight->GetComponent<engine::Button>()->Click();
    Settle();
    expectPage(1);
    Press(SDLK_RIGHT);
    Settle();
    expectPage(2);
    Press(SDLK_LEFT);
    Settle();
    expectPage(1);
    Press(SDLK_END);
    Settle();
    expectPage(9);
    Press(SDLK_RIGHT);  // nothing beyond the last page
    Settle();
    expectPage(9);
    help.dots.arrowLeft->GetComponent<engine::Button>()->Click();
    Settle();
    expectPage(8);

    // A swipe to the left turns to the next page.
    const float y = rt.Screen().height / 2.0f;
    // The pointer goes down at x = 900 and moves left by 60 in each of ten frames, ending at 300.
    // It starts from page 8, so there is still a page to turn to.
    Frame([&](engine::Input& in) { in.FeedMouseButton(engine::MouseButton::Left, true, {900, y}); });
    for (int i = 1; i <= 10; ++i)
        Frame([&](engine::Input& in) { in.FeedMouseMotion({900.0f - 60.0f * i, y}); });
    Frame([&](engine::Input& in) { in.FeedMouseButton(engine::MouseButton::Left, false, {300, y}); });
    Settle();
    expectPage(9);

    EXPECT_EQ(BackToPrevious(), "Top");
}

TEST_F(HelpControllerTest, PagesKeepTheirSizeFromAbout16By9AndShrinkToNoLessThan08) {
    // Below 1.775 the scale falls in a straight line and stops at 0.8. For 1.6 it is 1 - 0.2 *
    // 0.175 / 0.275, about 0.873; at 1.5 the line reaches 0.8 exactly; 16:9 is about 1.778, just
    // above the bend.
    const std::pair<float, float> scales[] = {
        {4.0f / 3.0f, 0.8f},  // computed 0.68
        {1.5f, 0.8f},        {1.6f, 1 + 0.2f * (1.775f - 1.6f) / -0.275f},
        {16.0f / 9.0f, 1},   {21.0f / 9.0f, 1},
    };
    for (const auto& [aspect, scale] : scales)
        EXPECT_NEAR(HelpController::PageScale(aspect), scale, 1e-5f) << aspect;
    Open("Help");
    EXPECT_EQ(Pages().Page(0)->LocalScale(), (engine::Vec3{1, 1, 1}));
}

class NarrowHelpTest : public HelpControllerTest {
protected:
    // 960 by 720 is 4:3, where the lower limit of the scale applies.
    NarrowHelpTest() : HelpControllerTest(960, 720) {}
};

TEST_F(NarrowHelpTest, A4By3ScreenScalesEveryPageTo08) {
    Open("Help");
    for (int i = 0; i < Pages().PageCount(); ++i)
        EXPECT_EQ(Pages().Page(i)->LocalScale(), (engine::Vec3{0.8f, 0.8f, 1}));
}

TEST_F(HelpControllerTest, EveryPageHasItsTextsAndTheYakuPagesTheirPictures) {
    Open("Help");
    for (int i = 0; i < Pages().PageCount(); ++i) {
        engine::Node& page = *Pages().Page(i);
        // Pages are indexed from 0 but their message keys from 1: page 0 reads help_page_1_title.
        const std::string prefix = "help_page_" + std::to_string(i + 1);
        EXPECT_EQ(TextAt(page, "Panel/Title"), MessageManager::Instance().Get(prefix + "_title"));
        EXPECT_EQ(TextAt(page, "Panel/Body"), MessageManager::Instance().Get(prefix + "_body"));
        engine::Node* pictures = page.Find("Panel/Pictures");
        const auto expected = HelpPictures::ForPage(i + 1);
        // A page without a Pictures node counts as having none. The assertion also protects the
        // loop below, which uses the pointer only when pictures are expected, and so only when the
        // node exists.
        ASSERT_EQ(pictures ? pictures->ChildCount() : 0, expected.size()) << prefix;
        for (size_t p = 0; p < expected.size(); ++p) {
            auto* image = pictures->Child(p).Find("Image")->GetComponent<engine::Image>();
            EXPECT_TRUE(image->sprite.texture) << expected[p].sprite << " has a picture";
        }
    }
}

}  // namespace
}  // namespace koikoi

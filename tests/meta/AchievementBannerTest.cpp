// The banners of newly cleared achievements as the player sees them over the menu screens: drawn by
// the resident scene's achievement manager above the screen, one after the other.
#include <gtest/gtest.h>

#include <vector>

#include "../frame/ScreensFixture.h"
#include "core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/AchievementManager.h"
#include "meta/AchievementManager.h"

namespace koikoi {
namespace {

class AchievementBannerTest : public ::testing::Test, public test::ScreensFixture {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // A manager of this run only: no banners left queued by earlier games of the process, the
        // texts as the resident scene gives them.
        AchievementManager::ResetInstance();
        AchievementManager::Instance().SetTextSource(
            [](std::string_view key) { return MessageManager::Instance().Get(key); });
    }
    void TearDown() override { Log::SetConsole(true); }
    frame::AchievementManager& Banners() { return *Find<frame::AchievementManager>(); }
    engine::Node& Board() { return *Banners().GetNode().Find("AchievementCanvas/AchievementBoard"); }
    std::string BoardText() { return TextAt(Board(), "Message"); }
};

TEST_F(AchievementBannerTest, TwoAchievementsSlideInAndOutOneAfterTheOtherOverAScreen) {
    Open("Records");
    AchievementManager& achievements = AchievementManager::Instance();
    ASSERT_FALSE(achievements.IsClear(0));
    ASSERT_FALSE(achievements.IsClear(26));
    achievements.Report(0);
    achievements.Report(26);

    struct Sample {
        bool showing;
        std::string text;
        float y;
    };
    std::vector<Sample> samples;
    for (int i = 0; i < 400 && (samples.empty() || samples.back().showing || samples.size() < 10); ++i) {
        Frame();
        const bool showing = Banners().IsBannerShowing();
        samples.push_back(
            {showing, showing ? BoardText() : "", engine::RectTransform::Of(Board()).AnchoredPosition().y});
        if (i == 60) SaveScreenshot("achievement_banner_over_records");
    }
    // First the one banner, then the other, each sliding 400 -> 300 -> 400, never both.
    const std::string first = achievements.GetString(0, false), second = achievements.GetString(26, false);
    size_t i = 0;
    for (const std::string& expected : {first, second}) {
        SCOPED_TRACE(expected);
        while (i < samples.size() && samples[i].text != expected) ++i;
        ASSERT_LT(i, samples.size());
        const size_t begin = i;
        float lowest = 400;
        while (i < samples.size() && samples[i].text == expected) lowest = std::min(lowest, samples[i++].y);
        const double seconds = static_cast<double>(i - begin) * kDt;
        EXPECT_FLOAT_EQ(lowest, 300);
        EXPECT_NEAR(seconds, 0.4 + 1.75 + 0.4, 0.1);
    }
    EXPECT_FALSE(samples.back().showing);

    // Above the screen's own canvas.
    const auto* bannerCanvas = Board().GetComponentInParent<engine::Canvas>();
    const auto* screenCanvas = rt.Scenes().Find("Records")->Find("Canvas")->GetComponent<engine::Canvas>();
    EXPECT_GT(bannerCanvas->SortOrder(), screenCanvas->SortOrder());
}

TEST_F(AchievementBannerTest, ABannerGoesOnAcrossAChangeOfScreen) {
    Open("Settings");
    AchievementManager::Instance().Report(1);
    Frames(10);
    ASSERT_TRUE(Banners().IsBannerShowing());
    EXPECT_EQ(BackToPrevious(), "Top");
    // The change took its half second and more; the banner is still up and then leaves.
    EXPECT_TRUE(Banners().IsBannerShowing());
    FramesUntil([&] { return !Banners().IsBannerShowing(); }, 300);
    EXPECT_FALSE(Banners().IsBannerShowing());
    EXPECT_TRUE(AchievementManager::Instance().achievementUi().Messages().empty());
}

// A screen whose dialog reaches the top of the screen holds the banners: they wait, and come one
// after the other once every hold is released.
TEST_F(AchievementBannerTest, HeldBannersWaitUntilEveryHoldIsReleased) {
    Open("Records");
    frame::AchievementManager& banners = Banners();
    banners.HoldBanners();
    banners.HoldBanners();
    AchievementManager::Instance().Report(0);
    Frames(2);
    AchievementManager::Instance().Report(26);
    for (int i = 0; i < 300; ++i) {
        Frame();
        ASSERT_FALSE(banners.IsBannerShowing()) << i;
    }
    banners.ReleaseBanners();
    Frames(10);
    EXPECT_FALSE(banners.IsBannerShowing());
    banners.ReleaseBanners();
    banners.ReleaseBanners();  // one too many: no effect on later holds
    Frames(10);
    ASSERT_TRUE(banners.IsBannerShowing());
    EXPECT_EQ(BoardText(), AchievementManager::Instance().GetString(0, false));
    // It slides in from the top, as an unheld banner does.
    EXPECT_GT(engine::RectTransform::Of(Board()).AnchoredPosition().y, 300);
    FramesUntil([&] { return AchievementManager::Instance().achievementUi().Messages().empty(); }, 600);
    EXPECT_TRUE(AchievementManager::Instance().achievementUi().Messages().empty());
    banners.HoldBanners();
    EXPECT_TRUE(banners.AreBannersHeld());
    banners.ReleaseBanners();
}

}  // namespace
}  // namespace koikoi

/*
 * Reports two achievements in the same frame and follows the banner until both have been shown.
 * The logic object queues the messages and the resident banner object takes them one by one, so
 * the queue length tells how far the display has got.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/ui/Text.h"
#include "frame/AchievementManager.h"
#include "meta/AchievementManager.h"

namespace koikoi {
namespace {

class AchievementBannerTest : public ::testing::Test, public test::FrameFixture {
protected:
    // The reset comes before the resident scene is loaded, so the banner starts with no
    // achievements left from an earlier test.
    AchievementBannerTest() {
        koikoi::AchievementManager::ResetInstance();
        LoadResident();
    }
    ~AchievementBannerTest() override { koikoi::AchievementManager::ResetInstance(); }
};

TEST_F(AchievementBannerTest, EachNewlyClearedAchievementSlidesInOneAfterTheOther) {
    frame::AchievementManager& banner = frame::AchievementManager::Instance();
    koikoi::AchievementManager& logic = banner.Logic();
    EXPECT_NE(logic.GetString(0, false), "<none>") << "the logic reads the game's texts";
    logic.Report(0);
    logic.Report(1);
    Frame();
    EXPECT_TRUE(banner.IsBannerShowing());
    // The message on show stays in the queue until its banner is done, hence two entries here and
    // one while the second is showing.
    EXPECT_EQ(logic.achievementUi().Messages().size(), 2u);
    // One banner takes a slide in, a hold and a slide out. The division by the frame time is cut
    // to whole frames, and three more are added to cover the rounding and the change to the next
    // banner.
    const float slideAndHold = 2 * AchievementBoard::kSlideSeconds + AchievementBoard::kHoldSeconds;
    Frames(static_cast<int>(slideAndHold / kDt) + 3);
    EXPECT_TRUE(banner.IsBannerShowing()) << "the second one follows";
    EXPECT_EQ(logic.achievementUi().Messages().size(), 1u);
    Frames(static_cast<int>(slideAndHold / kDt) + 3);
    EXPECT_FALSE(banner.IsBannerShowing());
    EXPECT_TRUE(logic.achievementUi().Messages().empty());
}

}  // namespace
}  // namespace koikoi

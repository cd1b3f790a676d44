// The board's layout numbers: adaptation to the screen's shape and insets, the captured rows'
// spacing, and the animation-speed scaling.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/BoardLayout.h"
#include "game/FudaObject.h"

namespace koikoi::test {
namespace {

// The insets are pixels on the 720-pixel-high screen the test sets up. One blank value serves both
// the hand and the field, which must get the same.
struct AdaptCase {
    float aspect;
    float safeX, safeY;
    float lift, blank, hintScale;
    bool zShift;  // the bottom inset raises the rows
};

class BoardAdapt : public ::testing::TestWithParam<AdaptCase> {};

TEST_P(BoardAdapt, LiftBlanksHintScaleAndInsets) {
    const AdaptCase& c = GetParam();
    BoardLayout::Screen s;
    s.aspect = c.aspect;
    s.pixelHeight = 720;
    s.safeX = c.safeX;
    s.safeY = c.safeY;
    const BoardLayout l = BoardLayout::Adapt(s);
    EXPECT_FLOAT_EQ(l.cameraLift, c.lift);
    EXPECT_FLOAT_EQ(l.bafudaBlankX, c.blank);
    EXPECT_FLOAT_EQ(l.tefudaBlankX, c.blank);
    EXPECT_NEAR(l.hintScale, c.hintScale, 1e-6);
    EXPECT_NEAR(l.screenWidth, l.screenHeight * c.aspect, 1e-6);
    // Wider than 2:1 the board keeps that width in the middle of the screen.
    EXPECT_NEAR(l.boardWidth, l.screenHeight * std::min(c.aspect, 2.0f), 1e-6);
    // The left edge keeps its distance from the board's edge, moved right by 1.2 x the left inset
    // where the band beside the board is narrower (the screen's 720 pixels span twice
    // screenHeight); the captured rows keep the inset from the right edge.
    const float b = 2 * l.screenHeight * c.safeX / 720;
    const float band = l.screenWidth - l.boardWidth;
    EXPECT_NEAR(l.tefudaX - (-l.boardWidth), -0.2f + BoardLayout::TunedHalfWidth + std::max(0.0f, 1.2f * b - band),
                1e-6);
    EXPECT_NEAR(l.torifudaSubX, 0.0133f + std::max(0.0f, b - band), 1e-6);
    const float shift = c.zShift ? l.screenHeight * c.safeY / 720 : 0.0f;
    EXPECT_NEAR(l.tefudaZ[0], -0.097f + shift, 1e-6);
    EXPECT_NEAR(l.tefudaZ[1], 0.097f + shift, 1e-6);
    EXPECT_NEAR(l.bafudaZ[1], -0.032f + shift, 1e-6);
    EXPECT_NEAR(l.yamafudaZ, shift, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardAdapt,
                         ::testing::Values(AdaptCase{4.0f / 3, 0, 30, 0.05f, 0.005f, 0.8f, false},
                                           AdaptCase{1.4f, 0, 0, 0.02f, 0.0025f, 0.92f, false},
                                           AdaptCase{1.5f, 0, 0, 0.02f, 0.0025f, 0.92f, false},
                                           AdaptCase{16.0f / 9, 0, 0, 0, 0.005f, 1, false},
                                           AdaptCase{16.0f / 9, 40, 24, 0.01f, 0.005f, 0.96f, true},
                                           // a phone's bottom inset lifts the camera further
                                           AdaptCase{1624.0f / 750, 88, 63, BoardLayout::CameraHeight * (720.0f / 657 - 1), 0.005f,
                                                     1 - 4 * BoardLayout::CameraHeight * (720.0f / 657 - 1), true},
                                           AdaptCase{21.0f / 9, 60, 0, 0.002f, 0.005f, 0.992f, false},
                                           AdaptCase{2560.0f / 1080, 0, 0, 0.002f, 0.005f, 0.992f, false},
                                           // an inset wider than the band beside the board
                                           AdaptCase{2560.0f / 1080, 200, 0, 0.002f, 0.005f, 0.992f, false}));

TEST(BoardLayout, TunedScreenNeedsNoShift) {
    const BoardLayout l = BoardLayout::Adapt({});
    EXPECT_NEAR(l.screenWidth, BoardLayout::TunedHalfWidth, 1e-5);
    EXPECT_NEAR(l.tefudaX, -0.2f, 1e-5);
    // Slot 5 lies two columns of 0.038 on from x = -0.14, which gives -0.064, and in the row at
    // -0.032.
    EXPECT_NEAR(l.BafudaPosition(5).x, -0.14f + 2 * 0.038f, 1e-5);
    EXPECT_FLOAT_EQ(l.BafudaPosition(5).z, -0.032f);
    EXPECT_FLOAT_EQ(l.YamafudaTop().y, 0.005f);
}

TEST(BoardLayout, CapturedRowSpacingShrinksToJustUnderItsLimitWithNarrowGaps) {
    const BoardLayout l = BoardLayout::Adapt({});
    std::vector<int> lights{0, 8, 28, 40, 44}, ribbons{1, 5, 9, 13, 17, 21, 25, 29, 33, 37},
        animals{4, 12, 16, 20, 24, 32, 36, 41};
    BoardLayout::CapturedRow many;
    l.LineupTorifuda(0, 8, lights, ribbons, animals, false, many);
    EXPECT_LT(many.spacing, 0.006f);
    EXPECT_GT(many.spacing, 0.006f - 0.00033f);
    EXPECT_FLOAT_EQ(many.groupGap, 0.004f);
    ASSERT_EQ(many.cards.size(), 23u);
    // Ribbons first from the right edge, then animals, then lights; later cards lie higher.
    EXPECT_EQ(many.cards.front().card, 1);
    EXPECT_NEAR(many.cards.front().position.x, l.boardWidth - 0.0165f - l.torifudaSubX, 1e-6);
    EXPECT_EQ(many.cards.back().card, 44);
    EXPECT_GT(many.cards[1].position.y, many.cards[0].position.y);

    BoardLayout::CapturedRow few;
    l.LineupTorifuda(1, 8, {0}, {1}, {}, false, few);
    EXPECT_FLOAT_EQ(few.spacing, 0.033f);
    EXPECT_FLOAT_EQ(few.groupGap, 0.008f);
    EXPECT_FLOAT_EQ(few.cards[0].position.z, 0.097f);
    EXPECT_NEAR(few.cards[1].position.x, few.cards[0].position.x - 0.033f - 0.008f, 1e-6);
}

TEST(BoardLayout, PlainRowSpacingStopsAfterTenSteps) {
    const BoardLayout l = BoardLayout::Adapt({});
    std::vector<int> kasu(24);
    for (int i = 0; i < 24; ++i) kasu[static_cast<size_t>(i)] = i;
    BoardLayout::CapturedRow row;
    l.LineupKasu(1, -3, kasu, false, row);
    // Ten steps take the spacing from 0.01257 down to 0.00477; the 24 cards are enough to reach
    // that floor.
    EXPECT_NEAR(row.kasuSpacing, 0.01257f - 10 * 0.00078f, 1e-6);
    EXPECT_NEAR(row.cards[0].position.z, 0.097f - 0.0581f, 1e-6);
    BoardLayout::CapturedRow short_;
    l.LineupKasu(0, 4, {3, 7}, false, short_);
    EXPECT_FLOAT_EQ(short_.kasuSpacing, 0.01257f);
}

TEST(FudaObjectSpeed, AdjustSpeedTable) {
    // Entries 0 to 8 are 1 / (1 + k/8), so setting 8 halves a time. Setting 9 is out of that range
    // and leaves the time unscaled, as -1 does below.
    const float expected[] = {1,          1 / 1.125f, 1 / 1.25f,  1 / 1.375f, 1 / 1.5f,
                              1 / 1.625f, 1 / 1.75f,  1 / 1.875f, 0.5f,       1};
    for (int k = 0; k <= 9; ++k) {
        FudaObject::AnimationSpeed = k;
        EXPECT_FLOAT_EQ(FudaObject::AdjustSpeed(1.0f), expected[k]) << k;
    }
    FudaObject::AnimationSpeed = -1;
    EXPECT_FLOAT_EQ(FudaObject::AdjustSpeed(0.4f), 0.4f);
    // The setting is static, so it goes back to 0 for the tests that run after this one in the
    // same process.
    FudaObject::AnimationSpeed = 0;
}

}  // namespace
}  // namespace koikoi::test

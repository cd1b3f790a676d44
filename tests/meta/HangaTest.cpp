#include <gtest/gtest.h>

#include "meta/collection/Hanga.h"

namespace koikoi {
namespace {

TEST(HangaTest, TheFullViewFillsTheScreenHeightTurningPortraitsUnlessThePrintWouldOverflowTheWidth) {
    struct Case {
        engine::Vec2 size;
        float screenWidth;
        bool rotate;
        float shownHeight;  // on screen, after the turn
    };
    const float s = Hanga::kOwnScale * 0.64f;
    const Case cases[] = {
        {{1024, 683}, 1280, false, 720},
        // A landscape print on a 4:3 screen fills the width instead of spilling over the sides.
        {{1024, 683}, 960, false, 960.0f * 683 / 1024},
        {{683, 1024}, 1280, true, 720},
        {{683, 1024}, 1680, true, 720},
        // A long portrait on a 4:3 screen: its length is held to the screen's width instead.
        {{400, 1024}, 960, true, 960.0f * 400 / 1024},
        {{500, 500}, 1280, false, 720},
    };
    for (const Case& c : cases) {
        bool rotate = false;
        const float k = Hanga::FullViewScale(c.size, {s, s}, c.screenWidth, rotate);
        EXPECT_EQ(rotate, c.rotate) << c.size.x << "x" << c.size.y;
        const float height = (rotate ? c.size.x : c.size.y) * s * k;
        const float width = (rotate ? c.size.y : c.size.x) * s * k;
        EXPECT_NEAR(height, c.shownHeight, 0.5f) << c.size.x << "x" << c.size.y << " on " << c.screenWidth;
        EXPECT_LE(width, c.screenWidth + 0.5f) << "the whole print stays in view";
    }
    bool rotate = true;
    EXPECT_EQ(Hanga::FullViewScale({0, 0}, {s, s}, 1280, rotate), 1) << "a picture of no size stays as it is";
}

}  // namespace
}  // namespace koikoi

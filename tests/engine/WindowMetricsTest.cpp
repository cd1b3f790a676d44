#include <gtest/gtest.h>

#include <cmath>

#include "engine/WindowMetrics.h"

namespace koikoi::engine {
namespace {

// A window of `points` drawn at `pixels` (1x, HiDPI 2x and 1.5x, odd sizes, a drawable not known):
// the screen is drawn at the real pixels times the render scale, a mouse event's point lands on the
// pixel under it, and insets and the display's height given in points become pixels.
TEST(WindowMetrics, PointsOfTheWindowMapToTheDrawablesPixels) {
    struct Case {
        const char* what;
        WindowMetrics window;
        float renderScale;
        SafeAreaInsets insets;  // points
        int displayHeight;      // points
        int width, height;      // render size
        int windowWidth, windowHeight;
        SafeAreaInsets safeArea;  // screen pixels
        int displayPixels;
        Vec2 point, onScreen;  // a mouse event's point and where it lands
    };
    const Case cases[] = {
        {"1x", {1280, 720, 1280, 720}, 1, {10, 0, 20, 5}, 1080, 1280, 720, 1280, 720, {10, 0, 20, 5}, 1080,
         {640, 360}, {640, 360}},
        {"2x", {1280, 720, 2560, 1440}, 1, {44, 0, 44, 21}, 900, 2560, 1440, 2560, 1440, {88, 0, 88, 42}, 1800,
         {1280, 720}, {2560, 1440}},
        {"2x at half render scale", {1280, 720, 2560, 1440}, 0.5f, {44, 0, 44, 21}, 900, 1280, 720, 2560, 1440,
         {44, 0, 44, 21}, 1800, {100, 50}, {100, 50}},
        {"1.5x", {1000, 600, 1500, 900}, 1, {10, 10, 0, 3}, 1000, 1500, 900, 1500, 900, {15, 15, 0, 5}, 1500,
         {333, 201}, {499.5f, 301.5f}},
        {"odd sizes at 2x", {961, 541, 1922, 1082}, 1, {1, 1, 1, 1}, 0, 1922, 1082, 1922, 1082, {2, 2, 2, 2}, 0,
         {960.5f, 0}, {1921, 0}},
        {"odd sizes at 1.25x, render scale 0.75", {1023, 577, 1279, 721}, 0.75f, {8, 0, 0, 0}, 864, 959, 541,
         1279, 721, {8, 0, 0, 0}, 1080, {1023, 577}, {959, 541}},
        {"drawable not known: 1x", {1280, 720, 0, 0}, 1, {4, 4, 4, 4}, 720, 1280, 720, 1280, 720, {4, 4, 4, 4},
         720, {7, 9}, {7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenInfo screen;
        ApplyWindowMetrics(screen, c.window, c.renderScale, c.insets, c.displayHeight);
        EXPECT_EQ(screen.width, c.width);
        EXPECT_EQ(screen.height, c.height);
        EXPECT_EQ(screen.windowWidth, c.windowWidth);
        EXPECT_EQ(screen.windowHeight, c.windowHeight);
        EXPECT_FLOAT_EQ(screen.renderScale, c.renderScale);
        EXPECT_EQ(screen.safeArea, c.safeArea);
        EXPECT_EQ(screen.displayHeight, c.displayPixels);
        const Vec2 p = WindowPointToScreen(screen, c.window, c.point);
        EXPECT_NEAR(p.x, c.onScreen.x, 0.01f);
        EXPECT_NEAR(p.y, c.onScreen.y, 0.01f);
    }
}

// A window that reports no size (minimised on some systems) still gives a drawable screen.
TEST(WindowMetrics, AnEmptyWindowGivesAOnePixelScreen) {
    ScreenInfo screen;
    const WindowMetrics empty{0, 0, 0, 0};
    ApplyWindowMetrics(screen, empty, 1, {}, 0);
    EXPECT_EQ(screen.width, 1);
    EXPECT_EQ(screen.height, 1);
    const Vec2 p = WindowPointToScreen(screen, empty, {5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace koikoi::engine

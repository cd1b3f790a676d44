/*
 * Works out the drawable's size and pixels per point once, then derives the screen fields from
 * them. Pointer positions are mapped with the finished screen size, so ApplyWindowMetrics has to
 * run first for the same window.
 */
#include "engine/WindowMetrics.h"

#include <algorithm>
#include <cmath>

namespace koikoi::engine {

namespace {
struct Drawable {
    int width, height;
    float ratioX, ratioY;  // pixels per window point
};

Drawable DrawableOf(const WindowMetrics& window) {
    // At least 1, because both sides are divisors below.
    const int pointW = std::max(1, window.pointWidth), pointH = std::max(1, window.pointHeight);
    // Both pixel sides must be known; otherwise points stand in for both and the ratios become 1.
    const bool known = window.pixelWidth > 0 && window.pixelHeight > 0;
    const int w = known ? window.pixelWidth : pointW, h = known ? window.pixelHeight : pointH;
    return {w, h, static_cast<float>(w) / pointW, static_cast<float>(h) / pointH};
}

int Scaled(int value, float scale) {
    return static_cast<int>(std::lround(value * scale));
}
}  // namespace

void ApplyWindowMetrics(ScreenInfo& screen, const WindowMetrics& window, float renderScale,
                        SafeAreaInsets insetsInPoints, int displayHeightInPoints) {
    const Drawable drawable = DrawableOf(window);
    screen.windowWidth = drawable.width;
    screen.windowHeight = drawable.height;
    screen.renderScale = renderScale;
    screen.width = std::max(1, Scaled(drawable.width, renderScale));
    screen.height = std::max(1, Scaled(drawable.height, renderScale));
    // Insets go from points straight to render pixels: 1600 points on 3200 pixels at scale 0.5
    // gives 2 * 0.5 = 1, so 20 points stay 20.
    const float sx = drawable.ratioX * renderScale, sy = drawable.ratioY * renderScale;
    screen.safeArea = {Scaled(insetsInPoints.left, sx), Scaled(insetsInPoints.top, sy),
                       Scaled(insetsInPoints.right, sx), Scaled(insetsInPoints.bottom, sy)};
    // Without the render scale, so it compares with windowHeight, not height.
    screen.displayHeight = displayHeightInPoints > 0 ? Scaled(displayHeightInPoints, drawable.ratioY) : 0;
}

Vec2 WindowPointToScreen(const ScreenInfo& screen, const WindowMetrics& window, Vec2 point) {
    return {point.x * screen.width / static_cast<float>(std::max(1, window.pointWidth)),
            point.y * screen.height / static_cast<float>(std::max(1, window.pointHeight))};
}

}  // namespace koikoi::engine

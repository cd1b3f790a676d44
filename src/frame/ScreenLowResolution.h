// Render-resolution scaling. On a phone this would switch the display mode; on the desktop the game
// renders at the fraction of the window's size and stretches the picture to the window, so the size
// it reports (and the settings screen shows) is the render size.
#pragma once

namespace koikoi {

struct ScreenResolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const ScreenResolution&) const = default;
};

class ScreenLowResolution {
public:
    static constexpr float kMinRate = 0.25f;

    // Stores the window's current size and the display's refresh rate.
    static void InitScreenResolution();
    // Renders at (integer part of rate x width) by (integer part of rate x height) of the window,
    // with `rate` clamped to at least 0.25 (and at most 1: the window is never exceeded).
    static void SetScreenLowResolution(float rate);
    // That size, without clamping. The window's current size stands for the stored one once the
    // window has been resized (a desktop window changes size, a phone display does not).
    static ScreenResolution GetScreenLowResolution(float rate);
    // Back to the full size.
    static void ResetScreenResolution();

    static ScreenResolution Stored();
};

}  // namespace koikoi

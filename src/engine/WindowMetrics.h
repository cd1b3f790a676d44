// From the window's size in points (what SDL's window and mouse events use) and its drawable size in
// pixels to the screen the game draws: on a HiDPI display the drawable is larger than the window
// (2x on most), and the game draws at the drawable's real pixels, times the render scale.
#pragma once

#include "engine/Math.h"
#include "engine/Screen.h"

namespace koikoi::engine {

struct WindowMetrics {
    int pointWidth = 0, pointHeight = 0;  // SDL_GetWindowSize
    int pixelWidth = 0, pixelHeight = 0;  // SDL_GetRendererOutputSize (not above 0: not known)
};

// Sets the screen's window size (drawable pixels), render size, safe area and tallest display from
// the window, the render scale, the safe-area insets in window points and the tallest display's
// height in points (0: not known). Without a known drawable size the window is taken as 1x.
void ApplyWindowMetrics(ScreenInfo& screen, const WindowMetrics& window, float renderScale,
                        SafeAreaInsets insetsInPoints, int displayHeightInPoints);

// A place in window points (a mouse event's) on the screen of ApplyWindowMetrics, in its pixels.
Vec2 WindowPointToScreen(const ScreenInfo& screen, const WindowMetrics& window, Vec2 point);

}  // namespace koikoi::engine

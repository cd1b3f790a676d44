// The screen the game draws to: its size, render scale and safe area.
#pragma once

#include "engine/Math.h"

namespace koikoi::engine {

// Insets of the screen's safe area, in screen pixels.
struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

// The screen the game draws to. The screen size is the render size: the window size times the
// render scale (the image is stretched to the window).
struct ScreenInfo {
    int width = 1280;
    int height = 720;
    int windowWidth = 1280;
    int windowHeight = 720;
    float renderScale = 1;
    bool fullscreen = false;
    SafeAreaInsets safeArea;
    int displayHeight = 0;  // pixels of the tallest display: the most any window can be (0: not known)

    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
    // Pixels per reference unit of the 720-high UI canvas.
    float ReferenceScale() const { return height / 720.0f; }
    // The safe area with x, y measured from the bottom-left corner, in screen pixels.
    Rect SafeAreaFromBottomLeft() const {
        return {static_cast<float>(safeArea.left), static_cast<float>(safeArea.bottom),
                static_cast<float>(width - safeArea.left - safeArea.right),
                static_cast<float>(height - safeArea.top - safeArea.bottom)};
    }
};

}  // namespace koikoi::engine

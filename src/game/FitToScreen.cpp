/*
 * Scales a panel down and shifts it so that it fits the screen's safe area, measured in canvas
 * units in which the screen is 720 high. Update compares the screen size with the one stored by
 * the last Fit and calls Fit again only when they differ.
 */
#include "game/FitToScreen.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace koikoi {

float FitToScreen::ScaleFor(float width, float height, float canvasWidth, float margin, float canvasHeight) {
    if (width <= 0 || height <= 0) return 1;
    const float sx = (canvasWidth - 2 * margin) / width;
    const float sy = (canvasHeight - 2 * margin) / height;
    // The tighter axis decides: a panel of 1000 x 600 in a room of 960 x 720 with margin 24 gets
    // min(912 / 1000, 672 / 600) = 0.912.
    return std::clamp(std::min(sx, sy), 0.1f, 1.0f);
}

void FitToScreen::Fit() {
    const auto& screen = GetRuntime().Screen();
    _width = screen.width;
    _height = screen.height;
    // Fitted into the safe area and centred in it (with no insets: the screen, the panel in place).
    const float units = 720.0f / static_cast<float>(std::max(screen.height, 1));
    const engine::SafeAreaInsets& inset = screen.safeArea;
    const float safeWidth = screen.Aspect() * 720.0f - static_cast<float>(inset.left + inset.right) * units;
    const float safeHeight = 720.0f - static_cast<float>(inset.top + inset.bottom) * units;
    engine::RectTransform& rect = engine::RectTransform::Of(GetNode());
    const float s = ScaleFor(rect.sizeDelta.x, rect.sizeDelta.y, safeWidth, margin, safeHeight);
    GetNode().SetLocalScale({s, s, 1});
    // The home position is read once, before the first shift; read again later, it would already
    // contain an inset offset and the panel would drift.
    if (!_placed) {
        _home = rect.AnchoredPosition();
        _placed = true;
    }
    rect.SetAnchoredPosition(_home + engine::Vec2{static_cast<float>(inset.left - inset.right) * 0.5f * units,
                                                  static_cast<float>(inset.bottom - inset.top) * 0.5f * units});
}

void FitToScreen::Update() {
    const auto& screen = GetRuntime().Screen();
    if (screen.width != _width || screen.height != _height) Fit();
}

}  // namespace koikoi

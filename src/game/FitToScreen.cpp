/*
 * Keeps a panel within a canvas 720 units high by scaling its node, and refits it when the
 * screen's pixel size differs from the last one seen.
 */
#include "game/FitToScreen.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace koikoi {

float FitToScreen::ScaleFor(float width, float height, float canvasWidth, float margin) {
    if (width <= 0 || height <= 0) return 1;
    // A 1000 x 700 panel on a 1280 canvas with margin 24 gets min(1.232, 0.96) = 0.96.
    const float sx = (canvasWidth - 2 * margin) / width;
    const float sy = (720.0f - 2 * margin) / height;
    return std::clamp(std::min(sx, sy), 0.1f, 1.0f);
}

void FitToScreen::Fit() {
    const auto& screen = GetRuntime().Screen();
    _width = screen.width;
    _height = screen.height;
    const engine::Vec2 size = engine::RectTransform::Of(GetNode()).sizeDelta;
    const float s = ScaleFor(size.x, size.y, screen.Aspect() * 720.0f, margin);
    GetNode().SetLocalScale({s, s, 1});
}

void FitToScreen::Update() {
    const auto& screen = GetRuntime().Screen();
    if (screen.width != _width || screen.height != _height) Fit();
}

}  // namespace koikoi

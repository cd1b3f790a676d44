/*
 * Fits elements to the available width in two ways: FitWidth sets the rectangle's width, while
 * SqueezeToWidth leaves the rectangle alone and scales the text. Both work in LateUpdate, so they
 * follow later changes of layout.
 */
#include "frame/help/FitWidth.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace koikoi {

float FitWidth::WidthFor(float parentWidth, float maxWidth, float margin) {
    // With a margin of 40 and a maximum of 800, a parent of 1000 gives 800 and one of 600 gives
    // 520. A parent narrower than both margins gives 0.
    return std::max(0.0f, std::min(parentWidth - 2 * margin, maxWidth));
}

void FitWidth::Fit() {
    engine::RectTransform& rect = engine::RectTransform::Of(GetNode());
    const engine::Rect parent = rect.ParentRect();
    const float width = WidthFor(parent.width, maxWidth, margin);
    // Anchored at one point horizontally, the size is the width itself.
    rect.anchorMin.x = rect.anchorMax.x = 0.5f;
    if (rect.sizeDelta.x != width) rect.sizeDelta.x = width;
}

float SqueezeToWidth::ScaleFor(float preferredWidth, float width) {
    // The second test also keeps the division below from a zero width. A text 300 wide in a room
    // of 240 gets 0.8.
    if (preferredWidth <= width || preferredWidth <= 0) return 1;
    return std::max(0.0f, width) / preferredWidth;
}

void SqueezeToWidth::LateUpdate() {
    engine::Text* text = GetNode().GetComponent<engine::Text>();
    if (!text) return;
    const float width = engine::RectTransform::Of(GetNode()).RectSize().x;
    if (width == _width && text->GetText() == _text) return;
    _width = width;
    _text = text->GetText();
    engine::Vec3 scale = GetNode().LocalScale();
    scale.x = ScaleFor(text->PreferredWidth(), width);
    GetNode().SetLocalScale(scale);
}

}  // namespace koikoi

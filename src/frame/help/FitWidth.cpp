#include "frame/help/FitWidth.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace koikoi {

float FitWidth::WidthFor(float parentWidth, float maxWidth, float margin) {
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

}  // namespace koikoi

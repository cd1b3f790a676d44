/*
 * Sets the node's scale to canvas width over layout width, capped at 1: 960 over 1280 gives 0.75.
 */
#include "meta/gacha/FitToWidth.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace koikoi {

void FitToWidth::Fit() {
    const auto* canvas = GetNode().GetComponentInParent<engine::Canvas>();
    if (!canvas || width <= 0) return;
    const float scale = std::min(1.0f, canvas->Size().x / width);
    if (GetNode().LocalScale().x != scale) GetNode().SetLocalScale({scale, scale, 1});
}

}  // namespace koikoi

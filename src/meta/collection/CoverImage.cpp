/*
 * Sizes the image to cover its whole parent in the sprite's proportions, overhanging on one axis
 * where the two shapes differ.
 */
#include "meta/collection/CoverImage.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace koikoi {

void CoverImage::Fit() {
    const auto* image = GetComponent<engine::Image>();
    if (!image || !image->sprite.Valid() || image->sprite.Height() <= 0) return;
    engine::RectTransform& rect = engine::RectTransform::Of(GetNode());
    const engine::Rect parent = rect.ParentRect();
    const float aspect = image->sprite.Width() / image->sprite.Height();
    // A 1280 x 720 parent and a 2:1 sprite give max(1280, 1440) = 1440, so 1440 x 720.
    const float width = std::max(parent.width, parent.height * aspect);
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {width, width / aspect};
}

}  // namespace koikoi

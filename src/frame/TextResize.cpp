/*
 * Narrows a text's horizontal scale to fit a maximum width.
 */
#include "frame/TextResize.h"

#include "engine/ui/Text.h"

namespace koikoi {

// With maxWidth 200 and scaleY 1, a width of 400 gives x = 0.5 and a width of 100 gives 1.
engine::Vec3 TextResize::FitScale(float preferredWidth, float scaleY, float maxWidth) {
    const float x = preferredWidth * scaleY > maxWidth ? maxWidth / preferredWidth : scaleY;
    return {x, scaleY, 0};
}

void TextResize::Check() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    engine::Node& node = GetNode();
    node.SetLocalScale(FitScale(text->PreferredWidth(), node.LocalScale().y, maxWidth));
}

}  // namespace koikoi

/*
 * Measures the text and writes the node's scale, going back to the remembered font size first so
 * that repeated checks do not shrink it further.
 */
#include "frame/TextResize.h"

#include "engine/ui/Text.h"

namespace koikoi {

engine::Vec3 TextResize::FitScale(float preferredWidth, float scaleY, float maxWidth) {
    const float x = preferredWidth * scaleY > maxWidth ? maxWidth / preferredWidth : scaleY;
    return {x, scaleY, 0};
}

void TextResize::Check() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    if (_fontSize <= 0) _fontSize = text->fontSize;
    text->fontSize = _fontSize;
    engine::Node& node = GetNode();
    const float scaleY = node.LocalScale().y;
    engine::Vec3 scale = FitScale(text->PreferredWidth(), scaleY, maxWidth);
    if (minSqueeze > 0 && scaleY > 0 && scale.x < minSqueeze * scaleY) {
        // With scaleY 1, maxWidth 200, a width of 500 and minSqueeze 0.8, x is 0.4, so the font
        // size is halved.
        text->fontSize = _fontSize * scale.x / (minSqueeze * scaleY);
        scale = FitScale(text->PreferredWidth(), scaleY, maxWidth);
    }
    node.SetLocalScale(scale);
}

}  // namespace koikoi

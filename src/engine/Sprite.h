// A sprite: a rectangle of a texture with a pivot and optional nine-slice borders.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace koikoi::engine {

// Nine-slice insets in texture pixels: the parts that keep their size when the sprite is stretched.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;               // in texture pixels, origin top-left
    Vec2 pivot{0.5f, 0.5f};  // normalised, from the top-left corner of the rect
    SpriteBorder border;
    std::string name;

    bool Valid() const { return texture != nullptr; }
    float Width() const { return rect.width; }
    float Height() const { return rect.height; }
    // Texture coordinates of the rect (0..1).
    Rect Uv() const {
        if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
    // The whole texture as one sprite.
    static Sprite Whole(std::shared_ptr<Texture> texture, std::string name = {}) {
        Sprite s;
        if (texture)
            s.rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        s.texture = std::move(texture);
        s.name = std::move(name);
        return s;
    }
};

}  // namespace koikoi::engine

/*
 * Draws a sprite, or a plain colour when there is none, as a single quad, a nine-part sliced frame
 * or a partial fill. DrawUi first settles the colour, texture and rectangle, then one of the
 * branches adds shapes in local space to a UiGeometry and flushes them with the texture. In local
 * space y grows upwards while the sprite's v grows downwards, so each branch pairs the top of the
 * rectangle with the smallest v.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiGeometry.h"

namespace koikoi::engine {

namespace {

Rect FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.height <= 0) return r;
    // The rectangle is too wide, so the height is kept and the width centred: 200 x 100 with
    // aspect 1 becomes 100 x 100, moved right by 50. Otherwise the width is kept and the height
    // shrinks.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

void Image::DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect, float alpha) {
    const Color c = DrawColor(alpha);
    if (c.a <= 0.001f) return;
    SDL_Texture* texture = sprite.Valid() ? sprite.texture->Get() : nullptr;
    if (sprite.Valid() && !texture) return;  // renderer gone
    const Rect uv = sprite.Uv();
    UiGeometry geometry(context, toCanvas);
    Rect r = localRect;
    if (preserveAspect && sprite.Valid() && sprite.rect.height > 0)
        r = FitAspect(r, sprite.rect.width / sprite.rect.height);

    if (type == Type::Sliced && sprite.Valid() && !sprite.border.IsEmpty()) {
        const SpriteBorder& b = sprite.border;
        // Border sizes in canvas units, shrunk together when the rectangle is smaller than them.
        float l = b.left / pixelsPerUnit, rt = b.right / pixelsPerUnit;
        float t = b.top / pixelsPerUnit, bt = b.bottom / pixelsPerUnit;
        // Keeps the two sides from overlapping: borders of 30 and 10 in a width of 20 are scaled
        // by 0.5 to 15 and 5. Height has its own factor, so corners may change their proportions.
        if (l + rt > r.width && l + rt > 0) {
            const float k = r.width / (l + rt);
            l *= k, rt *= k;
        }
        if (t + bt > r.height && t + bt > 0) {
            const float k = r.height / (t + bt);
            t *= k, bt *= k;
        }
        const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
        const float ys[4] = {r.y + r.height, r.y + r.height - t, r.y + bt, r.y};  // top to bottom
        const float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
        // The texture cuts stay at the full border sizes even when the borders on screen were
        // shrunk, so a corner is squeezed and not cropped.
        const float us[4] = {uv.x, (sprite.rect.x + b.left) / tw, (sprite.rect.x + sprite.rect.width - b.right) / tw,
                             uv.x + uv.width};
        const float vs[4] = {uv.y, (sprite.rect.y + b.top) / th, (sprite.rect.y + sprite.rect.height - b.bottom) / th,
                             uv.y + uv.height};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
                // A side without a border gives cells of no width or height, which are skipped.
                if (cell.width > 0 && cell.height > 0)
                    geometry.AddQuad(cell, us[col], vs[row], us[col + 1], vs[row + 1], c);
            }
        geometry.Flush(texture);
        return;
    }

    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            Rect part = r;
            float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
            if (fillMethod == FillMethod::Horizontal) {
                part.width = r.width * amount;
                if (fillFromEnd) {
                    part.x = r.x + r.width - part.width;
                    // The texture range is cut by the same share as the rectangle, so the picture
                    // is uncovered rather than squeezed. With amount 0.25 and width 200, the last
                    // 50 units show the last quarter of the sprite.
                    u0 = u1 - uv.width * amount;
                } else {
                    u1 = u0 + uv.width * amount;
                }
            } else {
                part.height = r.height * amount;
                if (fillFromEnd) {
                    part.y = r.y + r.height - part.height;
                    v1 = v0 + uv.height * amount;
                } else {
                    // A vertical fill starts at the bottom, where v is largest, so v1 stays and v0
                    // moves; from the end it is the other way round.
                    v0 = v1 - uv.height * amount;
                }
            }
            geometry.AddQuad(part, u0, v0, u1, v1, c);
            geometry.Flush(texture);
            return;
        }
        // Radial from the top, as a fan of thin triangles.
        const Vec2 center{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const auto toUv = [&](Vec2 p) {
            return Vec2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (1 - (p.y - r.y) / r.height) * uv.height};
        };
        // A full turn has 64 steps and a smaller fill proportionally fewer: 0.25 gives 16, and at
        // least one is used.
        const int steps = std::max(1, static_cast<int>(std::ceil(amount * 64)));
        const float radius = std::max(r.width, r.height);
        Vec2 prev{};
        for (int i = 0; i <= steps; ++i) {
            const float a = amount * 2 * kPi * i / steps;
            // The angle starts at pi / 2, straight up; clockwise it decreases, so a quarter fill
            // ends at 0, pointing right.
            const float ang = fillClockwise ? kPi / 2 - a : kPi / 2 + a;
            Vec2 p{center.x + std::cos(ang) * radius, center.y + std::sin(ang) * radius};
            // Project onto the rectangle's edge so the fill stays inside it.
            const float sx = std::fabs(p.x - center.x) > 1e-6f ? (r.width * 0.5f) / std::fabs(p.x - center.x) : 1e9f;
            const float sy = std::fabs(p.y - center.y) > 1e-6f ? (r.height * 0.5f) / std::fabs(p.y - center.y) : 1e9f;
            // The smaller scale belongs to the side the ray meets first; 1e9 stands for a pair of
            // sides the ray runs parallel to. In a 200 x 100 rectangle, the ray pointing right has
            // length 200 and scale 0.5, ending 100 from the centre.
            const float s = std::min(sx, sy);
            p = {center.x + (p.x - center.x) * s, center.y + (p.y - center.y) * s};
            // The first pass only sets `prev`, as a triangle needs two edge points.
            if (i > 0) geometry.AddTriangle(center, prev, p, toUv(center), toUv(prev), toUv(p), c);
            prev = p;
        }
        geometry.Flush(texture);
        return;
    }

    // Sliced images without a valid sprite or a border also end up here and are stretched whole.
    geometry.AddQuad(r, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, c);
    geometry.Flush(texture);
}

}  // namespace koikoi::engine

/*
 * Draws an easing curve as straight segments in a framed box, with a dot that follows it in game
 * time. Segment and the dot's quad add shapes to one UiGeometry, which is flushed once at the end,
 * and all of them are placed by the same mapping from time and value to the rectangle.
 */
#include "engine/gallery/EasePlot.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/UiGeometry.h"

namespace koikoi::engine::gallery {

namespace {

constexpr int kSteps = 48;
constexpr float kLow = -0.35f, kHigh = 1.35f;  // value range shown

// A line from a to b, `width` thick, as two triangles.
void Segment(UiGeometry& g, Vec2 a, Vec2 b, float width, Color c) {
    const Vec2 d = b - a;
    const float len = d.Length();
    if (len <= 1e-5f) return;
    // The normal is scaled to half the width, so a line from (0, 0) to (10, 0) of width 2 gets the
    // offset (0, 1). The length check above keeps this division from reaching zero.
    const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    g.AddTriangle(a - n, b - n, b + n, {}, {}, {}, c);
    g.AddTriangle(a - n, b + n, a + n, {}, {}, {}, c);
}

}  // namespace

void EasePlot::DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& r, float alpha) {
    UiGeometry g(context, toCanvas);
    // Maps t across and v up the box: at a height of 170, v = 0 lands 35 above the bottom edge and
    // v = 1 at 135.
    const auto point = [&](float t, float v) {
        return Vec2{r.x + t * r.width, r.y + (v - kLow) / (kHigh - kLow) * r.height};
    };
    Color frame = frameColor;
    frame.a *= alpha * color.a;
    // The 0 and 1 levels and the box.
    Segment(g, point(0, 0), point(1, 0), 1, frame);
    Segment(g, point(0, 1), point(1, 1), 1, frame);
    Segment(g, point(0, kLow), point(0, kHigh), 1, frame);
    Segment(g, point(1, kLow), point(1, kHigh), 1, frame);
    Color curve = curveColor * color;
    curve.a *= alpha;
    Vec2 prev = point(0, Evaluate(_ease, 0));
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const Vec2 p = point(t, std::clamp(Evaluate(_ease, t), kLow, kHigh));
        Segment(g, prev, p, 2, curve);
        prev = p;
    }
    // The dot: runs for a second, rests for the rest of the period.
    const float time = static_cast<float>(std::fmod(GetRuntime().Time().time, static_cast<double>(period)));
    const float t = std::min(1.0f, time);
    const Vec2 dot = point(t, std::clamp(Evaluate(_ease, t), kLow, kHigh));
    Color dc{1, 1, 1, alpha * color.a};
    g.AddQuad({dot.x - 3, dot.y - 3, 6, 6}, 0, 0, 1, 1, dc);
    g.Flush(nullptr);
}

}  // namespace koikoi::engine::gallery

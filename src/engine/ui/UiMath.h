// 2D affine transforms of the UI: canvas units, origin at the canvas's bottom-left, y up.
#pragma once

#include <cmath>

#include "engine/Math.h"

namespace koikoi::engine {

struct Affine2 {
    // x' = a x + c y + tx ; y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 RotateScale(float angle, Vec2 scale) {
        const float cs = std::cos(angle), sn = std::sin(angle);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // The inverse; the identity for a degenerate transform (scale 0), which then hits nothing.
    bool Invert(Affine2& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float id = 1.0f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
    // Uniform-ish scale factor of the transform (for text and outline sizes).
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
};

}  // namespace koikoi::engine

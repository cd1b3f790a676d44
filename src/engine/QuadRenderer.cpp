/*
 * Clamps the cell counts and tests a world-space ray against the quad in its node's local space,
 * where the card is a flat rectangle at y = 0.
 */
#include "engine/QuadRenderer.h"

#include <algorithm>
#include <cmath>

namespace koikoi::engine {

void QuadRenderer::SetSubdivision(int columns, int rows) {
    _columns = std::clamp(columns, 1, 16);
    _rows = std::clamp(rows, 1, 16);
}

bool QuadRenderer::Raycast(Vec3 origin, Vec3 direction, float& distance) const {
    const Mat4& model = GetNode().WorldMatrix();
    const Mat4 inverse = model.Inverse();
    const Vec3 o = inverse.TransformPoint(origin);
    const Vec3 d = inverse.TransformVector(direction);
    if (std::fabs(d.y) < 1e-12f) return false;
    const float t = -o.y / d.y;
    // A negative t puts the plane behind the origin: o.y = 2 with d.y = 1 gives t = -2, a miss.
    if (t < 0) return false;
    const Vec3 p = o + d * t;
    if (std::fabs(p.x) > _size.x * 0.5f || std::fabs(p.z) > _size.y * 0.5f) return false;
    distance = Dot(model.TransformPoint(p) - origin, direction);
    return true;
}

}  // namespace koikoi::engine

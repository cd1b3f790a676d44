/*
 * Carries out the rotation and matrix work that is too long to be inline: building quaternions
 * from directions, reading Euler angles back, blending rotations, and composing, projecting and
 * inverting matrices. The functions are pure: they keep no state and return new values, so an
 * argument may also receive the result. The quaternion formulas in ToEuler, Slerp and TRS expect
 * unit length and do not normalize their input. Matrices follow the column-vector convention, so
 * in a product the right-hand factor acts first.
 */
#include "engine/Math.h"

namespace koikoi::engine {

namespace {

// fmod keeps the sign of its input, so -30 degrees stays -30 and needs a full turn added to become
// 330. A tiny negative angle plus 2*pi can round to exactly 2*pi in float; the last test turns
// that into 0 and keeps the range half-open.
float WrapAngle(float a) {
    const float twoPi = 2 * kPi;
    a = std::fmod(a, twoPi);
    if (a < 0) a += twoPi;
    if (a >= twoPi) a -= twoPi;
    return a;
}

// The three axes must be unit length and perpendicular; they become the columns of a rotation
// matrix. Each branch solves first for a quaternion component that is large there, because s is
// four times that component and divides the rest. A half turn about y has diagonal (-1, 1, -1) and
// trace -1, so it takes the m11 branch with s = 4, giving y = 1 and w = 0; the trace formula would
// take the root of zero and divide by it.
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    // Normalized() returns zero for a zero vector, so a missing direction gives the identity
    // rotation.
    if (f.Length() == 0) return {};
    Vec3 r = Cross(up, f);
    // With up parallel to forward the cross product vanishes and leaves the roll open, so another
    // axis stands in. For forward (0, -1, 0) that is +z, which gives right (1, 0, 0) and up (0, 0,
    // 1).
    if (r.Length() < 1e-6f) r = Cross(std::fabs(f.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{0, 0, 1}, f);
    r = r.Normalized();
    const Vec3 u = Cross(f, r);
    return FromBasis(r, u, f);
}

Vec3 Quat::ToEuler() const {
    // This is the matrix entry at row 1, column 2, which equals -sin(x) for the z, x, y order of
    // Euler().
    const float m12 = 2 * (y * z - w * x);
    Vec3 e;
    if (std::fabs(m12) < 0.99999f) {
        e.x = std::asin(-m12);
        e.y = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        e.z = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        // At x = +-90 degrees, y and z turn about the same line and the atan2 arguments above both
        // approach zero. The whole turn is given to y and z is set to 0: (90, 50, 20) degrees
        // reads back as (90, 30, 0), the same rotation.
        e.x = m12 < 0 ? kPi / 2 : -kPi / 2;
        e.y = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        e.z = 0;
    }
    // asin limits x to +-90 degrees, so an x of 120 degrees alone reads back as (60, 180, 180):
    // the same rotation in other angles.
    return {WrapAngle(e.x), WrapAngle(e.y), WrapAngle(e.z)};
}

Quat Slerp(Quat a, Quat b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosTheta < 0) {
        // q and -q are the same rotation; negating b when the dot product is negative selects the
        // shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // For nearly equal inputs sin(theta) approaches zero and rounding can push the cosine above 1,
    // where acos gives NaN. A normalized linear blend is practically the same over so small an
    // arc.
    if (cosTheta > 0.9995f) {
        return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. t is not clamped.
    const float wa = std::sin((1 - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Scales first, then rotates, then translates: each of the first three columns is a rotated axis
// times its own scale component. A quarter turn about y with scale (2, 1, 1) makes the first
// column (0, 0, -2).
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r.m[0] = (1 - 2 * (y * y + z * z)) * s.x;
    r.m[1] = (2 * (x * y + w * z)) * s.x;
    r.m[2] = (2 * (x * z - w * y)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (x * y - w * z)) * s.y;
    r.m[5] = (1 - 2 * (x * x + z * z)) * s.y;
    r.m[6] = (2 * (y * z + w * x)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (x * z + w * y)) * s.z;
    r.m[9] = (2 * (y * z - w * x)) * s.z;
    r.m[10] = (1 - 2 * (x * x + y * y)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    const float focal = 1.0f / std::tan(fovY * 0.5f);
    // A new Mat4 is the identity; its leftover 1 in the corner would be added to clip w.
    for (float& v : r.m) v = 0;
    r.At(0, 0) = focal / aspect;
    r.At(1, 1) = focal;
    // Row 3 copies view z into w, and these two entries map the near plane to -1 and the far plane
    // to 1 after the divide. With n = 1 and f = 3 they are 2 and -3: z = 1 gives -1 / 1, z = 3
    // gives 3 / 3. The planes must differ and aspect must not be zero.
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2 * f * n / (f - n);
    r.At(3, 2) = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
            r.At(row, c) = sum;
        }
    }
    return r;
}

// Takes w as 1 and ignores the bottom row, which suits matrices from TRS. A projected point needs
// Transform() and a divide by its w.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as for directions and offsets; scale still applies, so the length
// may change.
Vec3 Mat4::TransformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec4 Mat4::Transform(Vec4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Divides the matrix of cofactors, already transposed, by the determinant. The first four values
// form the top row of the inverse, and their product with the first column of m is the
// determinant.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // The limit is absolute, while the determinant shrinks with the cube of a uniform scale: 0.001
    // gives about 1e-9 and still inverts. A zero scale on one axis gives 0, and r is returned as
    // the identity it started as.
    if (std::fabs(det) < 1e-30f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace koikoi::engine

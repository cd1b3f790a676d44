#include <gtest/gtest.h>

#include "engine/Math.h"

namespace koikoi::engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // (pi, 0, 0) turns the top face (+y) down; (pi, 0, pi) brings it back up, turned half a turn.
    ExpectNear(Quat::Euler({kPi, 0, 0}).Rotate({0, 1, 0}), {0, -1, 0});
    ExpectNear(Quat::Euler({kPi, 0, kPi}).Rotate({0, 1, 0}), {0, 1, 0});
    ExpectNear(Quat::Euler({kPi, 0, kPi}).Rotate({1, 0, 0}), {-1, 0, 0});
    // A camera turned +90 degrees about x looks down with +z at the top of the screen.
    const Quat down = Quat::Euler({kPi / 2, 0, 0});
    ExpectNear(down.Rotate({0, 0, 1}), {0, -1, 0});
    ExpectNear(down.Rotate({0, 1, 0}), {0, 0, 1});
    ExpectNear(down.Rotate({1, 0, 0}), {1, 0, 0});
}

TEST(Math, EulerRoundTrip) {
    for (Vec3 e : {Vec3{0.3f, 1.2f, 2.5f}, Vec3{5.9f, 0.1f, 4.0f}, Vec3{1.0f, 3.0f, 0.5f}}) {
        const Quat q = Quat::Euler(e);
        const Quat back = Quat::Euler(q.ToEuler());
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
            ExpectNear(q.Rotate(v), back.Rotate(v), 1e-4f);
    }
}

TEST(Math, LookRotationAndInverse) {
    const Quat q = Quat::LookRotation({0, -1, 0}, {0, 0, 1});
    ExpectNear(q.Rotate({0, 0, 1}), {0, -1, 0});
    ExpectNear(q.Rotate({0, 1, 0}), {0, 0, 1});
    const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler({0.4f, 1.1f, -0.3f}), {2, 3, 4});
    const Mat4 id = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.At(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    ExpectNear(m.Inverse().TransformPoint(m.TransformPoint({0.5f, -1, 2})), {0.5f, -1, 2}, 1e-4f);
}

}  // namespace
}  // namespace koikoi::engine

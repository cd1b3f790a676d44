/*
 * Throws light streaks outward from a card-shaped outline. Awake builds the pool of streaks and
 * hides the node; Show places the node, picks random directions and finds where each one leaves
 * the outline, and Shot starts the streak there. Three tweens per streak move, stretch and fade
 * it. The first fade to complete hides every streak and the node, which ends the effect until the
 * next Show.
 */
#include "game/TakeEffect.h"

#include <cmath>
#include <string>

#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "game/FudaObject.h"

namespace koikoi {

using namespace engine;

namespace {
// A streak's size at scale 1 (world units); its length runs along local z from the streak's origin.
constexpr Vec2 kStreakSize{0.0014f, 0.0042f};
}  // namespace

void TakeEffect::Awake() {
    // Corners run from the top right through top left and bottom left to bottom right, so edge 0
    // is the top, 1 the left, 2 the bottom and 3 the right. OutlineCrossing relies on this order.
    _line = {Vec2{0.0165f, 0.02705f}, Vec2{-0.0165f, 0.02705f}, Vec2{-0.0165f, -0.02705f},
             Vec2{0.0165f, -0.02705f}};
    for (int i = 0; i < MaxLineNum; ++i) {
        Node& streak = GetNode().CreateChild("Line" + std::to_string(i));
        Node& body = streak.CreateChild("Body");
        // Shifted by half its length so that the streak's origin lies at one end; stretching z in
        // Shot then lengthens it in one direction only.
        body.SetLocalPosition({0, 0, kStreakSize.y * 0.5f});
        auto& quad = body.AddComponent<QuadRenderer>(kStreakSize);
        quad.SetFront(_streak);
        quad.SetSubdivision(1, 2);
        quad.SetTint(_color);
        quad.SetSortingOrder(5);
        streak.SetActive(false);
        _lineEffect.push_back(&streak);
    }
    // Three slots per streak, starting at index * 3: move, stretch, fade.
    _tweens.resize(static_cast<size_t>(MaxLineNum) * 3);
    GetNode().SetActive(false);
}

int TakeEffect::ShownStreaks() const {
    int n = 0;
    for (const Node* streak : _lineEffect) n += streak->ActiveSelf() ? 1 : 0;
    return n;
}

// Solves for the crossing as a fraction t along p1-p2 and u along p3-p4; both must lie in 0 to 1,
// ends included. Parallel segments count as not crossing, and the output is then left untouched.
bool TakeEffect::LineSegmentsIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& intersection) {
    const Vec2 d = p2 - p1;
    const Vec2 e = p4 - p3;
    const float den = d.x * e.y - d.y * e.x;
    if (den == 0) return false;
    const float u = (d.y * (p3.x - p1.x) - d.x * (p3.y - p1.y)) / den;
    const float t = ((p3.x - p1.x) * e.y - (p3.y - p1.y) * e.x) / den;
    if (u < 0 || u > 1 || t < 0 || t > 1) return false;
    intersection = p1 + d * t;
    return true;
}

bool TakeEffect::OutlineCrossing(float deg, Vec2& crossing) const {
    const float rad = deg * kPi / 180.0f;
    const Vec2 dir{std::cos(rad), std::sin(rad)};
    // The mask wraps any angle into 0 to 3, negative ones too: -10 degrees floors to -1 and gives
    // quadrant 3.
    const int quadrant = static_cast<int>(std::floor(deg / 90.0f)) & 3;
    // Quadrant 0 tries the right edge, then the top; each next quadrant turns one edge on.
    const int first = (quadrant + 3) % 4;
    for (const int edge : {first, quadrant}) {
        const Vec2 a = _line[static_cast<size_t>(edge)];
        const Vec2 b = _line[static_cast<size_t>((edge + 1) % 4)];
        // The ray is a segment of length 1, far beyond the outline, whose corners lie about 0.032
        // from the centre.
        if (LineSegmentsIntersection({0, 0}, dir, a, b, crossing)) return true;
    }
    return false;
}

void TakeEffect::Show(Vec3 position, Type type) {
    GetNode().SetPosition(position);
    GetNode().SetActive(true);
    _delete = false;
    const int count = type == Type::Agari ? MaxLineNum : DefaultLineNum;
    std::uniform_int_distribution<int> angle(0, 89);
    for (int i = 0; i < count; ++i) {
        // Cycling through the quadrants spreads the streaks evenly, 12 in each for 48 and 24 for
        // 96. The random part stops at 89, so it cannot spill into the next quadrant.
        const float deg = static_cast<float>(angle(_random) + 90 * (i % 4));
        const float rad = deg * kPi / 180.0f;
        const Vec2 dir{std::cos(rad), std::sin(rad)};
        Vec2 crossing;
        if (OutlineCrossing(deg, crossing)) Shot(i, crossing, deg, dir, type);
    }
}

void TakeEffect::Shot(int index, Vec2 point, float deg, Vec2 dir, Type type) {
    if (index < 0 || index >= static_cast<int>(_lineEffect.size())) return;
    Node& streak = *_lineEffect[static_cast<size_t>(index)];
    TweenManager& tweens = GetRuntime().Tweens();
    const size_t t = static_cast<size_t>(index) * 3;
    // Stops what is left of this streak's previous flight, which would otherwise go on moving it
    // or hide it midway.
    for (size_t k = 0; k < 3; ++k) _tweens[t + k].Kill();

    const float s = type == Type::Agari ? AgariScale : NormalScale;
    const float duration = FudaObject::AdjustSpeed(type == Type::Agari ? 0.3f : 0.25f);
    streak.SetLocalPosition({point.x, 0, point.y});
    streak.SetLocalScale({s, s, s});
    // The card's y axis maps to local z, so a streak at 90 degrees needs no turn and one at 0
    // degrees needs a quarter turn.
    streak.SetLocalEulerAngles({0, (90.0f - deg) * kPi / 180.0f, 0});
    streak.SetActive(true);

    const float len = dir.Length();
    const Vec2 unit = len > 0 ? dir / len : Vec2{};
    _tweens[t] =
        tweens.LocalMove(streak, {point.x + unit.x * 0.015f, 0, point.y + unit.y * 0.015f}, duration);
    Node* streakPtr = &streak;
    // Stretches only the length, to three times the starting scale: 1.8 becomes 5.4 for an
    // ordinary capture. Width keeps its scale because the setter rereads the vector and replaces z
    // alone.
    _tweens[t + 1] = tweens
                         .To([streakPtr] { return streakPtr->LocalScale().z; },
                             [streakPtr](float z) {
                                 Vec3 scale = streakPtr->LocalScale();
                                 scale.z = z;
                                 streakPtr->SetLocalScale(scale);
                             },
                             3 * s, duration)
                         .SetLink(streakPtr);
    if (streak.ChildCount() == 0) return;
    auto* quad = streak.Child(0).GetComponent<QuadRenderer>();
    if (!quad) return;
    quad->SetAlpha(1);
    Ref<Node> self(&GetNode());
    // The delay makes the fade outlast the move and stretch, which share its duration, so its
    // completion can end the effect. The node reference is tested before any member is touched,
    // and _delete lets only the first completion after a Show do the hiding.
    _tweens[t + 2] =
        tweens.To([quad] { return quad->Alpha(); }, [quad](float a) { quad->SetAlpha(a); }, 0.001f, duration)
            .SetDelay(0.1f)
            .SetLink(quad)
            .OnComplete([this, self, streakPtr] {
                if (!self) return;
                streakPtr->SetActive(false);
                if (!_delete) {
                    _delete = true;
                    for (Node* other : _lineEffect) other->SetActive(false);
                    GetNode().SetActive(false);
                }
            });
}

}  // namespace koikoi

/*
 * Works out where a UI node lies from its anchors, pivot and size together with the node's own
 * position, rotation and scale. LocalToParent places the node in its parent's rectangle, and
 * LocalToCanvas chains those steps up to the root canvas; hit tests and bounds build on that.
 * Nothing is cached here, so a change to a parent shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace koikoi::engine {

RectTransform& RectTransform::Of(Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
    return node.AddComponent<RectTransform>();
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 p = GetNode().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 p = GetNode().LocalPosition();
    GetNode().SetLocalPosition({position.x, position.y, p.z});
}

// With margins of 10 left and 30 right in a parent 200 wide, the size delta is -40 and the shift
// -10, so the rectangle runs from 10 to 170.
RectTransform& RectTransform::Fill(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    return *this;
}

// A root canvas has its origin in a corner, while any other parent's rectangle is measured from
// that parent's pivot. A node without a parent uses its own canvas, if it has one.
Rect RectTransform::ParentRect() const {
    Node* parent = GetNode().Parent();
    if (parent) {
        if (auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
            const Vec2 s = canvas->Size();
            return {0, 0, s.x, s.y};
        }
        if (auto* rt = parent->GetComponent<RectTransform>()) return rt->LocalRect();
        return {0, 0, 0, 0};  // UI nodes live under RectTransforms
    }
    if (auto* canvas = GetNode().GetComponent<Canvas>()) {
        const Vec2 s = canvas->Size();
        return {0, 0, s.x, s.y};
    }
    return {0, 0, 0, 0};
}

// The pivot is the local origin: a size of 100 by 40 with a centred pivot gives a rectangle
// starting at (-50, -20).
Rect RectTransform::LocalRectIn(const Rect& parentRect) const {
    const Vec2 size = SizeIn({parentRect.width, parentRect.height});
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalToParent(const Rect& parentRect) const {
    // The point between the anchors that matches the pivot. For a parent from -100 to 100, anchors
    // at 0.25 and 0.75 and a pivot of 0, x is -50.
    const Vec2 ref{parentRect.x + parentRect.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                   parentRect.y + parentRect.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    const Node& node = GetNode();
    const Vec3 pos = node.LocalPosition();
    const Vec3 scale = node.LocalScale();
    const float angle = node.LocalEulerAngles().z;
    // Scale and rotation apply first, about the pivot, and the translation last, so turning a node
    // does not move its pivot.
    return Affine2::Translate({ref.x + pos.x, ref.y + pos.y}) * Affine2::RotateScale(angle, {scale.x, scale.y});
}

Affine2 RectTransform::LocalToCanvas() const {
    const Node* parent = GetNode().Parent();
    // The root canvas defines canvas space, so its transform is the identity and the recursion
    // ends here.
    if (auto* canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->IsRoot()) return {};
    Affine2 parentToCanvas;
    if (parent) {
        if (auto* rt = parent->GetComponent<RectTransform>()) parentToCanvas = rt->LocalToCanvas();
    }
    return parentToCanvas * LocalToParent(ParentRect());
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    Affine2 inverse;
    // A node scaled to zero has no inverse and contains no point.
    if (!LocalToCanvas().Invert(inverse)) return false;
    const Vec2 p = inverse.Apply(canvasPoint);
    const Rect r = LocalRect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

Rect RectTransform::CanvasBounds() const {
    const Affine2 m = LocalToCanvas();
    const Rect r = LocalRect();
    // All four corners are needed, since under rotation any of them can be the outermost. A square
    // of 100 turned by 45 degrees has bounds about 141 wide.
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                             m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace koikoi::engine

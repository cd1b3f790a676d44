// The rectangle of a UI node inside its parent's rectangle: anchors, pivot, size and position.
//
// Canvas units are reference units of the 720-high canvas, y up. The anchored position is the
// node's local position (x, y), so node tweens move UI elements; the node's local scale and its
// rotation about z apply around the pivot. As in common UI toolkits:
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   reference point = parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
//   local rect      = [-pivot * size, (1 - pivot) * size]
#pragma once

#include "engine/Component.h"
#include "engine/ui/UiMath.h"

namespace koikoi::engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // Gets the node's RectTransform, adding one when it has none.
    static RectTransform& Of(Node& node);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Convenience setters.
    RectTransform& Anchor(Vec2 min, Vec2 max) {
        anchorMin = min, anchorMax = max;
        return *this;
    }
    RectTransform& Anchor(Vec2 point) { return Anchor(point, point); }
    RectTransform& Pivot(Vec2 p) {
        pivot = p;
        return *this;
    }
    RectTransform& Size(Vec2 s) {
        sizeDelta = s;
        return *this;
    }
    RectTransform& Position(Vec2 p) {
        SetAnchoredPosition(p);
        return *this;
    }
    // Stretch over the whole parent, inset by the given margins.
    RectTransform& Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The parent's rectangle in the parent's local space (the canvas's for a top node).
    Rect ParentRect() const;
    // Size and rectangle in this node's local space (y up, origin at the pivot).
    Vec2 SizeIn(Vec2 parentSize) const {
        return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    Rect LocalRectIn(const Rect& parentRect) const;
    Rect LocalRect() const { return LocalRectIn(ParentRect()); }
    Vec2 RectSize() const {
        const Rect r = LocalRect();
        return {r.width, r.height};
    }
    // Local-to-parent transform for a parent rectangle.
    Affine2 LocalToParent(const Rect& parentRect) const;
    // Local-to-canvas transform, walking up to the canvas.
    Affine2 LocalToCanvas() const;
    // Whether a canvas point lies inside the rectangle.
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // Axis-aligned bounds of the rectangle in canvas units.
    Rect CanvasBounds() const;
};

}  // namespace koikoi::engine

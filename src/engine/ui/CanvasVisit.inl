// Traversal of a canvas's tree; included by Canvas.h.
#pragma once

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace koikoi::engine {

template <class Fn>
void Canvas::ForEachGraphic(Fn&& fn) const {
    const Vec2 size = Size();
    State root{{}, {0, 0, size.x, size.y}, 1.0f, true, true, false, {}};
    if (!IsRoot()) {
        // A nested canvas drawing on its own: its place in the outer canvas, and the outer groups.
        if (auto* rt = GetNode().GetComponent<RectTransform>()) {
            root.toCanvas = rt->LocalToCanvas();
            root.rect = rt->LocalRect();
        }
        for (const Node* n = GetNode().Parent(); n; n = n->Parent()) {
            if (auto* group = n->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
                root.alpha *= group->alpha;
                root.blocks = root.blocks && group->blocksRaycasts;
                root.interactable = root.interactable && group->interactable;
            }
        }
    }
    VisitNode(GetNode(), root, fn, true);
}

template <class Fn>
void Canvas::VisitNode(const Node& node, const State& parent, Fn& fn, bool isRoot) const {
    if (!node.ActiveInHierarchy()) return;
    State state = parent;
    if (!isRoot) {
        if (auto* nested = node.GetComponent<Canvas>(); nested && nested->OverrideSorting()) return;
        auto* rt = node.GetComponent<RectTransform>();
        if (!rt) return;
        state.toCanvas = parent.toCanvas * rt->LocalToParent(parent.rect);
        state.rect = rt->LocalRectIn(parent.rect);
    }
    if (auto* group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
        const Affine2& m = state.toCanvas;
        const Rect& r = state.rect;
        const Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y + r.height});
        Rect clip{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
        if (state.clipped) {
            const float x0 = std::max(clip.x, state.clip.x), y0 = std::max(clip.y, state.clip.y);
            const float x1 = std::min(clip.x + clip.width, state.clip.x + state.clip.width);
            const float y1 = std::min(clip.y + clip.height, state.clip.y + state.clip.height);
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        state.clipped = true;
        state.clip = clip;
    }
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& c = node.ComponentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(&c); g && g->IsActiveAndEnabled() && !g->IsDestroying())
            fn(Visit{g, state.toCanvas, state.rect, state.alpha, state.blocks, state.interactable, state.clipped,
                     state.clip});
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) VisitNode(node.Child(i), state, fn, false);
}

}  // namespace koikoi::engine

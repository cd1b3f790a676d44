/*
 * Converts between a pointer place on the track, a value and the handle's anchors. SetSize and Set
 * clamp to 0..1 and rewrite the anchors at once. OnPointerDown records in _grab where the handle
 * was gripped, and OnDrag subtracts it, so a drag relies on the press before it.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace koikoi::engine {

void Scrollbar::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    _size = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 1.0f;
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    const float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    // Leaving before the notification also ends the loop when a listener sets the same value
    // again.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

bool Scrollbar::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UiEvents::GroupsAllowInteraction(GetNode());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = _handle.Get();
    if (!h) return;
    // The handle travels only over the track it does not cover: value 0.5 with size 0.2 spans 0.4
    // to 0.6, and value 1 starts at 0.8.
    const float start = Reversed() ? (1 - _value) * (1 - _size) : _value * (1 - _size);
    if (Vertical()) {
        h->anchorMin = {0, start};
        h->anchorMax = {1, start + _size};
    } else {
        h->anchorMin = {start, 0};
        h->anchorMax = {start + _size, 1};
    }
}

// Measures in the handle's parent, since the anchors are relative to it. The result is not
// clamped, so points off the track fall outside 0..1.
float Scrollbar::TrackPosition(Vec2 canvasPoint) const {
    RectTransform* h = _handle.Get();
    RectTransform* area =
        h && h->GetNode().Parent() ? h->GetNode().Parent()->GetComponent<RectTransform>() : nullptr;
    if (!area) area = GetNode().GetComponent<RectTransform>();
    if (!area) return 0;
    Affine2 inverse;
    if (!area->LocalToCanvas().Invert(inverse)) return 0;
    const Vec2 p = inverse.Apply(canvasPoint);
    const Rect r = area->LocalRect();
    const float length = Vertical() ? r.height : r.width;
    if (length <= 0) return 0;
    return Vertical() ? (p.y - r.y) / length : (p.x - r.x) / length;
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    const float start = Reversed() ? (1 - _value) * (1 - _size) : _value * (1 - _size);
    const float t = TrackPosition(e.position);
    if (t < start || t > start + _size) {
        // Beside the handle: centre it on the pointer.
        _grab = _size * 0.5f;
        OnDrag(e);
    } else {
        _grab = t - start;
    }
}

void Scrollbar::OnDrag(const PointerEvent& e) {
    if (!IsInteractable()) return;
    const float free = 1 - _size;
    // A handle filling the track has nowhere to go, and free is the divisor below.
    if (free <= 0) return;
    const float start = (TrackPosition(e.position) - _grab) / free;
    SetValue(Reversed() ? 1 - start : start);
}

}  // namespace koikoi::engine

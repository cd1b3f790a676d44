/*
 * Keeps a number within a range, shows it by anchoring a fill and a handle, and lets the pointer
 * change it. SetRange and SetWholeNumbers send the value through Set, which limits it, redraws and
 * notifies on a change. Pointer events become a 0..1 place in NormalizedAt; OnPointerDown must
 * come first, as it sets the _pressed and _grabOffset that OnDrag uses.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace koikoi::engine {

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
    // std::clamp needs its lower bound not to exceed the upper one.
    if (minValue > maxValue) std::swap(minValue, maxValue);
    _min = minValue;
    _max = maxValue;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _whole = whole;
    Set(_value, true);
}

float Slider::Clamp(float value) const {
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    if (_whole) value = std::round(value);
    // Rounding can leave the range: 2.5 in 0..2.5 rounds to 3 and comes back to 2.5, so the limits
    // win over whole numbers.
    return std::clamp(value, _min, _max);
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == _value) {
        // The same value can need a new place after a range change: 5 sits at 0.5 in 0..10 but at
        // 0.25 in 0..20.
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

bool Slider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UiEvents::GroupsAllowInteraction(GetNode());
}

// Anchors are relative to the parent, so the pointer is measured in the handle's parent, then the
// fill's, and in the slider's own rectangle only as a last resort.
RectTransform* Slider::SlideArea() const {
    if (RectTransform* h = _handle.Get(); h && h->GetNode().Parent())
        if (auto* area = h->GetNode().Parent()->GetComponent<RectTransform>()) return area;
    if (RectTransform* f = _fill.Get(); f && f->GetNode().Parent())
        if (auto* area = f->GetNode().Parent()->GetComponent<RectTransform>()) return area;
    return GetNode().GetComponent<RectTransform>();
}

float Slider::NormalizedAt(Vec2 canvasPoint) const {
    RectTransform* area = SlideArea();
    // Without a usable area the current place is returned, here and below, so a press leaves the
    // value as it is.
    if (!area) return NormalizedValue();
    Affine2 inverse;
    if (!area->LocalToCanvas().Invert(inverse)) return NormalizedValue();
    const Vec2 p = inverse.Apply(canvasPoint);
    const Rect r = area->LocalRect();
    const float length = Horizontal() ? r.width : r.height;
    if (length <= 0) return NormalizedValue();
    float t = Horizontal() ? (p.x - r.x) / length : (p.y - r.y) / length;
    // Mirrored before the grab offset is taken off, because that offset is measured in the
    // direction of the value.
    if (Reversed()) t = 1 - t;
    return std::clamp(t - _grabOffset, 0.0f, 1.0f);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    _pressed = true;
    // Has to be cleared first, since NormalizedAt subtracts it. Gripping at 0.53 with the value at
    // 0.5 stores 0.03, and a later pointer at 0.63 gives 0.6.
    _grabOffset = 0;
    // Grabbing the handle keeps it under the finger instead of jumping its centre there.
    if (RectTransform* h = _handle.Get();
        h && h->GetNode().ActiveInHierarchy() && h->ContainsCanvasPoint(e.position))
        _grabOffset = NormalizedAt(e.position) - NormalizedValue();
    else
        SetNormalizedValue(NormalizedAt(e.position));
}

void Slider::OnDrag(const PointerEvent& e) {
    // A press refused while not interactable never set _pressed, so its drag is ignored as well.
    if (!_pressed || !IsInteractable()) return;
    SetNormalizedValue(NormalizedAt(e.position));
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    // s is the place from the left or bottom edge. Reversed, t = 0.3 gives s = 0.7 and the fill
    // covers 0.7 to 1.
    const float s = Reversed() ? 1 - t : t;
    if (RectTransform* f = _fill.Get()) {
        if (Horizontal()) {
            f->anchorMin = {Reversed() ? s : 0, 0};
            f->anchorMax = {Reversed() ? 1 : s, 1};
        } else {
            f->anchorMin = {0, Reversed() ? s : 0};
            f->anchorMax = {1, Reversed() ? 1 : s};
        }
    }
    if (RectTransform* h = _handle.Get()) {
        if (Horizontal()) {
            // Both anchors share s, so the handle's length along the track comes from its
            // sizeDelta alone.
            h->anchorMin = {s, 0};
            h->anchorMax = {s, 1};
        } else {
            h->anchorMin = {0, s};
            h->anchorMax = {1, s};
        }
    }
}

void Slider::LateUpdate() {
    UpdateVisuals();
    // Asked anew each frame because a parent group or an inactive ancestor can change the answer
    // without a call to the slider.
    const Color tint = IsInteractable() ? Color::White() : disabledColor;
    for (RectTransform* rt : {_handle.Get(), _fill.Get()})
        if (rt)
            if (auto* g = rt->GetNode().GetComponent<Graphic>()) g->SetStateTint(tint);
}

}  // namespace koikoi::engine

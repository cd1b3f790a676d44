// A slider: a value between a minimum and a maximum that the player sets by pressing on the track
// or dragging the handle.
//
//     Node& slider = ...;                        // the track (an Image), the full slider rectangle
//     auto& s = slider.AddComponent<Slider>();
//     s.SetFillRect(&fill);                      // stretched from the start up to the value
//     s.SetHandleRect(&knob);                    // placed at the value, inside its parent
//     s.SetRange(0, 1);
//     s.onValueChanged.AddListener([](float v) { ... });
//
// The slider moves the fill's and the handle's anchors (fill: anchorMin 0 to anchorMax = value;
// handle: both anchors at the value), so give them the size they should have at the ends with
// sizeDelta. A press on the handle keeps the grab offset; a press elsewhere on the slider jumps the
// value there. Values are clamped to the range and, with whole numbers, rounded.
#pragma once

#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSignal.h"

namespace koikoi::engine {

class Graphic;
class RectTransform;

class Slider : public PointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    // Tints of the handle (and fill) when the slider cannot be used.
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};
    UiSignal<float> onValueChanged;

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    RectTransform* FillRect() const { return _fill.Get(); }
    RectTransform* HandleRect() const { return _handle.Get(); }

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Sets both ends (swapped when given the wrong way round) and re-clamps the value.
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Clamps (and rounds); listeners hear about real changes only.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(_min + (_max - _min) * t); }

    bool IsPressed() const { return _pressed; }

    bool TakesDrags() const override { return true; }
    bool IsInteractable() const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override { _pressed = false; }
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& e) override;

protected:
    void Awake() override { UpdateVisuals(); }
    void OnDisable() override { _pressed = false; }
    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    // The rectangle the value runs across: the handle's parent, else the fill's, else the slider.
    RectTransform* SlideArea() const;
    // Position along the slide area (0..1) of a canvas point, the grab offset applied.
    float NormalizedAt(Vec2 canvasPoint) const;
    bool Horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
    bool _pressed = false;
    float _grabOffset = 0;  // along the axis, in 0..1 of the slide area
};

}  // namespace koikoi::engine

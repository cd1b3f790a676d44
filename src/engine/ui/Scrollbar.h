// A scrollbar: a handle that shows which part of a longer content is in view and can be dragged.
//
// `Size` is the handle's share of the track (0..1) and `Value` its place (0..1; with BottomToTop,
// 1 is the top). The scrollbar moves the handle's anchors inside its parent (the sliding area), so
// give the handle a sizeDelta of zero along the track. Dragging the handle, or pressing the track
// beside it, changes the value; every change is reported to onValueChanged, whoever made it.
#pragma once

#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSignal.h"

namespace koikoi::engine {

class RectTransform;

class Scrollbar : public PointerHandler {
public:
    enum class Direction { BottomToTop, TopToBottom, LeftToRight, RightToLeft };

    bool interactable = true;
    Direction direction = Direction::BottomToTop;
    UiSignal<float> onValueChanged;

    void SetHandleRect(RectTransform* handle);
    RectTransform* HandleRect() const { return _handle.Get(); }

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return _size; }
    void SetSize(float size);

    bool TakesDrags() const override { return true; }
    bool TakesFocus() const override { return false; }  // the list's keys scroll it
    bool IsInteractable() const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    // Track position (0..1 along the direction) of a canvas point.
    float TrackPosition(Vec2 canvasPoint) const;
    bool Vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool Reversed() const {
        return direction == Direction::TopToBottom || direction == Direction::RightToLeft;
    }

    Ref<RectTransform> _handle;
    float _value = 0;
    float _size = 0.2f;
    float _grab = 0;  // track position of the pointer minus the handle's start when pressed
};

}  // namespace koikoi::engine

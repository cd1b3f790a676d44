// The animated on/off switch: a knob that slides between two positions over an "off" background
// that fades in and out above the "on" background.
//
//     Node& sw = ...;                                   // the on background (an Image), tappable
//     auto& toggle = sw.AddComponent<ToggleSwitchController>();
//     toggle.button = &knobNode;                        // moved between OffPos and OnPos
//     toggle.inactiveBackground = &offImage;            // the off look, shown above the on look
//     toggle.SetChangeStateCallback([](bool on) { ... });
//
// A tap while idle flips the value and starts the animation; taps during an animation are ignored.
// The state machine runs once per frame: on the frame a move begins the callback hears the new
// value, the background fades over twice `duration`, the knob moves over `duration`, and when the
// knob arrives the switch is idle again and `onEvent` or `offEvent` fires.
#pragma once

#include <functional>

#include "engine/Tween.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSignal.h"

namespace koikoi::engine {

class Image;

class ToggleSwitchController : public PointerHandler {
public:
    enum class EState { Idle = 0, GotoOn = 1, GotoOff = 2 };

    // Knob positions (local, relative to the switch's centre).
    static constexpr Vec3 OnPos{50, 0, 0};
    static constexpr Vec3 OffPos{-50, 0, 0};

    Ref<Node> button;               // the knob
    Ref<Image> inactiveBackground;  // the "off" background
    float duration = 0.1f;
    UiSignal<> onEvent;
    UiSignal<> offEvent;

    bool CurrToggle() const { return _currToggle; }
    void SetChangeStateCallback(std::function<void(bool)> callback) {
        _changeStateCallback = std::move(callback);
    }

    // Set the value and the look at once. Refused (false) while the switch is in the middle of
    // a move that has not finished yet.
    bool GoToOnImmediately();
    bool GoToOffImmediately();

    EState CurrentState() const { return _currState; }
    EState NextState() const { return _nextState; }
    int StateCounter() const { return _stateCounter; }

    void OnPointerClick(const PointerEvent&) override;

protected:
    void Update() override;
    void OnDestroy() override { StopTweens(); }

private:
    void BeginMove(bool on);
    void StopTweens();
    void SetBackgroundAlpha(float alpha);

    bool _currToggle = false;
    std::function<void(bool)> _changeStateCallback;
    EState _currState = EState::Idle;
    EState _nextState = EState::Idle;
    int _stateCounter = 0;
    Tween _knobTween;
    Tween _fadeTween;
};

}  // namespace koikoi::engine

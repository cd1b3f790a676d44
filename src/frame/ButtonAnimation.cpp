/*
 * Turns a button's press events into a scale change in two steps. ButtonAnimation listens to the
 * button and sets or clears named triggers; ButtonAnimator takes them in its Update and starts a
 * tween towards a multiple of the scale it recorded in Awake. The event itself moves nothing, so a
 * later event can still cancel a trigger that has not been taken.
 */
#include "frame/ButtonAnimation.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"

namespace koikoi {

void ButtonAnimator::Awake() {
    _baseScale = GetNode().LocalScale();
}

bool ButtonAnimator::Take(const char* name) {
    const auto it = _triggers.find(std::string_view(name));
    if (it == _triggers.end()) return false;
    _triggers.erase(it);
    return true;
}

void ButtonAnimator::GoTo(Look look, float scale, float seconds, engine::Ease ease) {
    _look = look;
    _tween.Kill();
    // Measured from the scale at Awake, not the current one, so interrupted presses do not add up:
    // with a base of 1 and pressedScale 0.94, a second press aims at 0.94 again, not at 0.8836.
    const engine::Vec3 target = _baseScale * scale;
    if (seconds <= 0) {
        GetNode().SetLocalScale(target);
        return;
    }
    _tween = GetRuntime().Tweens().Scale(GetNode(), target, seconds).SetEase(ease).SetUnscaled();
}

void ButtonAnimator::Update() {
    // Triggers are taken in this order and a later GoTo kills the tween of an earlier one, so
    // Highlighted wins over Pressed.
    if (Take("Normal")) GoTo(Look::Normal, 1, 0, engine::Ease::Linear);
    if (Take("Pressed")) GoTo(Look::Pressed, pressedScale, pressSeconds, engine::Ease::OutQuad);
    if (Take("Highlighted")) GoTo(Look::Highlighted, 1, releaseSeconds, engine::Ease::OutBack);
}

void ButtonAnimation::Awake() {
    _animator = GetComponent<ButtonAnimator>();
    if (AnimatorActive()) _animator->ResetTrigger("Normal");
    engine::Button* button = GetComponent<engine::Button>();
    _button = button;
    if (!button) return;
    _wasEnabled = button->Enabled();
    // The listener captures a reference instead of this, so a call after destruction does nothing.
    engine::Ref<ButtonAnimation> self = this;
    _listener = button->onPress.AddListener([self](engine::Button::PressEvent event) {
        ButtonAnimation* me = self.Get();
        if (!me) return;
        switch (event) {
            case engine::Button::PressEvent::Down:
                me->OnPointerDown();
                break;
            case engine::Button::PressEvent::Up:
                me->OnPointerUp();
                break;
            case engine::Button::PressEvent::Exit:
                me->OnPointerExit();
                break;
            case engine::Button::PressEvent::Enter:
                break;
        }
    });
}

void ButtonAnimation::OnDestroy() {
    if (engine::Button* button = _button.Get()) button->onPress.RemoveListener(_listener);
}

bool ButtonAnimation::AnimatorActive() const {
    const ButtonAnimator* animator = _animator.Get();
    return animator && animator->IsActiveAndEnabled();
}

void ButtonAnimation::OnPointerDown() {
    engine::Button* button = _button.Get();
    if (!AnimatorActive() || !button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return;
    _animator->ResetTrigger("Highlighted");
    _animator->SetTrigger("Pressed");
}

void ButtonAnimation::OnPointerUp() {
    // Whether the button is interactable is not asked here: one disabled during a press still
    // springs back.
    if (AnimatorActive()) Finish();
}

void ButtonAnimation::OnPointerExit() {
    if (AnimatorActive()) Finish();
}

void ButtonAnimation::Finish() {
    // Clears a press not yet taken, so it cannot shrink the button after the release.
    _animator->ResetTrigger("Pressed");
    _animator->SetTrigger("Highlighted");
}

void ButtonAnimation::Update() {
    engine::Button* button = _button.Get();
    if (!button) return;
    // A button switched off while held would keep its pressed look.
    const bool enabled = button->Enabled();
    if (_wasEnabled && !enabled && AnimatorActive()) Finish();
    _wasEnabled = enabled;
}

}  // namespace koikoi

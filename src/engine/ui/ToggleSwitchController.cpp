/*
 * Runs the switch in two steps: a tap or the arriving knob only writes _nextState, and the next
 * Update takes it over into _currState and starts a move if one is due. Tweens carry the knob and
 * the background. The immediate setters skip the animation: they kill both tweens, set the final
 * look and ask for Idle.
 */
#include "engine/ui/ToggleSwitchController.h"

#include "engine/Runtime.h"
#include "engine/ui/Image.h"

namespace koikoi::engine {

void ToggleSwitchController::OnPointerClick(const PointerEvent&) {
    if (_currState != EState::Idle) return;  // taps during a move are ignored
    _currToggle = !_currToggle;
    _nextState = _currToggle ? EState::GotoOn : EState::GotoOff;
}

void ToggleSwitchController::Update() {
    ++_stateCounter;
    if (_nextState == _currState) return;
    _currState = _nextState;
    // Counts frames in the current state, with 0 on the frame it is entered.
    _stateCounter = 0;
    if (_currState == EState::GotoOn)
        BeginMove(true);
    else if (_currState == EState::GotoOff)
        BeginMove(false);
}

void ToggleSwitchController::BeginMove(bool on) {
    // The fade lasts twice as long as the knob's move, so it may still be running when the next
    // move begins.
    StopTweens();
    TweenManager& tweens = GetRuntime().Tweens();
    if (Image* bg = inactiveBackground.Get()) {
        bg->GetNode().SetActive(true);
        // Starts from the old look: going on fades the off background from 1 to 0, going off from
        // 0 to 1.
        bg->SetAlpha(on ? 1.0f : 0.0f);
        Ref<Image> ref = bg;
        _fadeTween = tweens
                         .To([ref] { return ref ? ref->Alpha() : 0.0f; },
                             [ref](float a) {
                                 if (ref) ref->SetAlpha(a);
                             },
                             on ? 0.0f : 1.0f, 2 * duration)
                         .SetLink(bg);
    }
    Ref<ToggleSwitchController> self = this;
    const auto arrive = [self, on] {
        if (!self) return;
        self->_nextState = EState::Idle;
        if (on)
            self->onEvent.Invoke();
        else
            self->offEvent.Invoke();
    };
    if (Node* knob = button.Get()) {
        _knobTween = tweens.LocalMove(*knob, on ? OnPos : OffPos, duration).SetLink(this).OnComplete(arrive);
    } else {
        // Without a knob, a timer of the same length still brings the switch back to Idle and
        // fires the event.
        _knobTween = tweens.DelayedCall(duration, arrive);
    }
    if (_changeStateCallback) _changeStateCallback(on);
}

void ToggleSwitchController::StopTweens() {
    _knobTween.Kill();
    _fadeTween.Kill();
}

void ToggleSwitchController::SetBackgroundAlpha(float alpha) {
    if (Image* bg = inactiveBackground.Get()) bg->SetAlpha(alpha);
}

bool ToggleSwitchController::GoToOnImmediately() {
    // A tap still waiting for Update passes this check; its move is dropped when _nextState goes
    // back to Idle.
    if (_currState != EState::Idle && _nextState != EState::Idle) return false;
    StopTweens();
    if (Image* bg = inactiveBackground.Get()) bg->GetNode().SetActive(false);
    if (Node* knob = button.Get()) knob->SetLocalPosition(OnPos);
    _currToggle = true;
    _nextState = EState::Idle;
    return true;
}

bool ToggleSwitchController::GoToOffImmediately() {
    if (_currState != EState::Idle && _nextState != EState::Idle) return false;
    StopTweens();
    if (Image* bg = inactiveBackground.Get()) bg->GetNode().SetActive(true);
    // A move to "on" leaves the background transparent: make the off look visible again.
    SetBackgroundAlpha(1);
    if (Node* knob = button.Get()) knob->SetLocalPosition(OffPos);
    _currToggle = false;
    _nextState = EState::Idle;
    return true;
}

}  // namespace koikoi::engine

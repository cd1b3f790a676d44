/*
 * Drives the alpha of a scrollbar's handle with a four-state machine. A value change reaches
 * OnScroll, which starts a fade-in or prolongs the show; Update advances the timer and moves on
 * when a phase runs out. Changes go through ChangeState, which restarts the timer and keeps the
 * current alpha as the start of the next fade.
 */
#include "engine/ui/AutoFadeScrollbar.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace koikoi::engine {

void AutoFadeScrollbar::Awake() {
    if (!_scrollbar) SetScrollbar(GetNode().GetComponent<Scrollbar>());
    if (_state == HandleState::Hide) SetAlpha(0);
}

// Detaches from the old bar before storing the new one, so at most one bar feeds OnScroll. Null
// only detaches, which is how OnDestroy uses it.
void AutoFadeScrollbar::SetScrollbar(Scrollbar* scrollbar) {
    if (Scrollbar* old = _scrollbar.Get()) old->onValueChanged.RemoveListener(_listener);
    _scrollbar = scrollbar;
    _listener = 0;
    if (!scrollbar) return;
    Ref<AutoFadeScrollbar> self = this;
    _listener = scrollbar->onValueChanged.AddListener([self](float) {
        if (self) self->OnScroll();
    });
}

Image* AutoFadeScrollbar::Handle() const {
    if (Image* h = _handle.Get()) return h;
    if (Scrollbar* bar = _scrollbar.Get())
        if (RectTransform* rt = bar->HandleRect()) return rt->GetNode().GetComponent<Image>();
    return nullptr;
}

float AutoFadeScrollbar::Alpha() const {
    const Image* h = Handle();
    return h ? h->color.a : 0;
}

void AutoFadeScrollbar::SetAlpha(float alpha) {
    if (Image* h = Handle()) h->color = {1, 1, 1, alpha};
}

void AutoFadeScrollbar::OnScroll() {
    switch (_state) {
        case HandleState::Hide:
        case HandleState::FadeOut:
            ChangeState(HandleState::FadeIn);
            break;
        case HandleState::Show:
            _timer = 0;  // stays a full two seconds after the last scroll
            break;
        case HandleState::FadeIn:
            break;
    }
}

void AutoFadeScrollbar::ChangeState(HandleState next) {
    // A swallowed fade-in leaves state and timer untouched, so a hidden handle stays hidden until
    // the next scroll.
    if (next == HandleState::FadeIn && First) {
        First = false;
        return;
    }
    _state = next;
    _timer = 0;
    _fadeFrom = Alpha();
    if (next == HandleState::Hide) SetAlpha(0);
    if (next == HandleState::Show) SetAlpha(1);
}

void AutoFadeScrollbar::Update() {
    _timer += GetRuntime().Time().deltaTime;
    switch (_state) {
        case HandleState::Hide:
            SetAlpha(0);
            break;
        case HandleState::FadeIn:
            // Starting from the kept alpha avoids a jump: a scroll 0.1 s into a full fade-out
            // begins at 0.75 and reaches 0.875 after another 0.1 s.
            SetAlpha(std::min(1.0f, _fadeFrom + (1 - _fadeFrom) * _timer / kFadeInSeconds));
            if (_timer >= kFadeInSeconds) ChangeState(HandleState::Show);
            break;
        case HandleState::Show:
            SetAlpha(1);
            if (_timer >= kShowSeconds) ChangeState(HandleState::FadeOut);
            break;
        case HandleState::FadeOut:
            SetAlpha(std::max(0.0f, _fadeFrom * (1 - _timer / kFadeOutSeconds)));
            if (_timer >= kFadeOutSeconds) ChangeState(HandleState::Hide);
            break;
    }
}

}  // namespace koikoi::engine

/*
 * Shows and hides a panel through its canvas group's alpha, with one shared tween: every show or
 * hide kills the running one first, so the latest request wins. _hiding marks a panel that is
 * still active but on its way out.
 */
#include "game/FadePanel.h"

#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GroupFade.h"

namespace koikoi {

void FadePanel::Awake() {
    Group();
}

engine::CanvasGroup& FadePanel::Group() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) return *group;
    return GetNode().AddComponent<engine::CanvasGroup>();
}

void FadePanel::FadeShow(float delay) {
    _fade.Kill();
    _hiding = false;
    GetNode().SetActive(true);
    engine::CanvasGroup& group = Group();
    group.alpha = 0;
    group.interactable = true;
    _fade = engine::TweenAlpha(GetRuntime().Tweens(), group, 1.0f, kFadeSeconds).SetDelay(delay);
}

void FadePanel::FadeHide(float delay, std::function<void()> done) {
    _fade.Kill();
    // An inactive panel has nothing to fade, so `done` runs inside this call and `delay` is
    // ignored.
    if (!GetNode().ActiveSelf()) {
        _hiding = false;
        if (done) done();
        return;
    }
    _hiding = true;
    engine::CanvasGroup& group = Group();
    group.interactable = false;
    engine::Ref<FadePanel> self = this;
    _fade = engine::TweenAlpha(GetRuntime().Tweens(), group, 0.0f, kFadeSeconds)
                .SetDelay(delay)
                .OnComplete([self, done = std::move(done)] {
                    // The state is settled before `done`, which may show the panel again and which
                    // runs even if the panel is gone.
                    if (self) {
                        self->_hiding = false;
                        self->GetNode().SetActive(false);
                    }
                    if (done) done();
                });
}

void FadePanel::HideNow() {
    _fade.Kill();
    _hiding = false;
    GetNode().SetActive(false);
}

bool FadePanel::IsShowing() const {
    return GetNode().ActiveSelf() && !_hiding;
}

}  // namespace koikoi

/*
 * Drives the transition mask through one float in a shared material, and replays particle effects
 * from a small pool at taps. The fades form a state machine: ModalFadeIn is accepted only in None
 * or FadeoutFinish, ModalFadeOut only in FadeinFinish, so closing must end before opening can
 * start. A refused call still runs its callback, at once, and returns false. Setup has to come
 * before Initialize, which uses the mask and the effect list that Setup stores.
 */
#include "frame/MostFrontCanvasController.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "frame/InputManager.h"
#include "frame/TapEffect.h"

namespace koikoi {

using FadeState = FadeParam::FadeState;

const std::shared_ptr<Material>& MostFrontCanvasController::SharedMaterial() {
    // Built on the first call and already at 1, so a reader that comes before any fade finds the
    // mask uncovered.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>();
        m->SetFloat(WipeMask::kProgress, 1);
        return m;
    }();
    return material;
}

float MostFrontCanvasController::FadeInterval(TransitionSpriteType type) {
    return type == TransitionSpriteType::ChangeSceneImmediate ? 0.0f : 0.5f;
}

void MostFrontCanvasController::Setup(const Parts& parts) {
    _regidentCamera = parts.camera;
    _transitionMask = parts.mask;
    _transitionImage = parts.mask ? &parts.mask->GetNode() : nullptr;
    _tapEffectList.clear();
    for (engine::UiParticles* effect : parts.tapEffects) _tapEffectList.emplace_back(effect);
    _tapEffectMax = static_cast<int>(_tapEffectList.size());
}

void MostFrontCanvasController::OnAwake() {
    // Above every scene's canvases and effects.
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetLayer(engine::DrawLayer::kOverlay);
}

void MostFrontCanvasController::OnDestroyed() {
    // The material outlives this object; without the reset, a controller destroyed in mid-fade
    // would leave its half-closed progress to the next one.
    _material->SetFloat(WipeMask::kProgress, 1);
}

bool MostFrontCanvasController::IsFadeModalEnable() const {
    const WipeMask* mask = _transitionMask.Get();
    return mask && mask->GetNode().ActiveSelf();
}

void MostFrontCanvasController::Initialize() {
    HideMask();
    if (WipeMask* mask = _transitionMask.Get())
        mask->Preload({_transitionMaskSpriteDefault, _transitionImageSpriteDefault,
                       _transitionMaskSpriteForChangeWindow});
    // The flag keeps a second Initialize from starting a second loop, which would replay two
    // effects for one tap.
    if (!_tapEffectList.empty() && !_tapRoutineStarted) {
        _tapRoutineStarted = true;
        StartRoutine(TapEffectRoutine(), "TapEffect");
    }
}

void MostFrontCanvasController::SetProgress(float progress) {
    _material->SetFloat(WipeMask::kProgress, progress);
}

void MostFrontCanvasController::ShowMask(TransitionSpriteType type) {
    WipeMask* mask = _transitionMask.Get();
    if (!mask) return;
    switch (type) {
        case TransitionSpriteType::Default:
            mask->SetMaskSprite(_transitionMaskSpriteDefault);
            mask->SetImageSprite(_transitionImageSpriteDefault);
            break;
        case TransitionSpriteType::ChangeWindow:
            mask->SetMaskSprite(_transitionMaskSpriteForChangeWindow);
            mask->SetImageSprite(_transitionImageSpriteDefault);
            break;
        case TransitionSpriteType::ChangeSceneImmediate:
            mask->SetMaskSprite(_transitionMaskSpriteForChangeSceneImmediate);
            mask->SetImageSprite(_transitionImageSpriteForChangeSceneImmediate);
            break;
    }
    mask->GetNode().SetActive(true);
    if (engine::Node* image = _transitionImage.Get()) image->SetActive(true);
}

void MostFrontCanvasController::HideMask() {
    if (engine::Node* image = _transitionImage.Get()) image->SetActive(false);
    if (WipeMask* mask = _transitionMask.Get()) mask->GetNode().SetActive(false);
}

void MostFrontCanvasController::SaveFrameRate() {
    // Tests the type of the current fade, so ModalFadeIn must store the type before it calls this.
    // The rate is saved and restored separately for closing and opening; while the mask stays
    // closed between them, the earlier rate applies.
    if (_currenTransitionSpriteType != TransitionSpriteType::Default) return;
    _preTargetFrameRate = GetRuntime().TargetFrameRate();
    GetRuntime().SetTargetFrameRate(kFadeFrameRate);
}

void MostFrontCanvasController::RestoreFrameRate() {
    if (_currenTransitionSpriteType == TransitionSpriteType::Default)
        GetRuntime().SetTargetFrameRate(_preTargetFrameRate);
}

bool MostFrontCanvasController::ModalFadeIn(TransitionSpriteType type, CommonData::VoidCallback callback) {
    if (_fadeState != FadeState::None && _fadeState != FadeState::FadeoutFinish) {
        if (callback) callback();
        return false;
    }
    _fadeState = FadeState::FadeinStart;
    _currenTransitionSpriteType = type;
    SaveFrameRate();
    // The key is given back only at the end of FadeOutRoutine, so each accepted fade-in needs a
    // fade-out after it, or the UI stays without pointer events.
    InputManager::Instance().SetAllInputEnable(false, kInputKey);
    ShowMask(type);
    StartRoutine(FadeInRoutine(FadeInterval(type), std::move(callback)), "ModalFadeIn");
    return true;
}

engine::Routine MostFrontCanvasController::FadeInRoutine(float interval, CommonData::VoidCallback callback) {
    float elapsed = 0;
    // With an interval of 0.5 and frames of 0.2 s, elapsed runs 0, 0.2, 0.4 and the progress 1,
    // 0.6, 0.2; at 0.6 the loop ends. The last step rarely lands on the interval, which is why the
    // exact end value is set after the loop.
    while (elapsed <= interval) {
        const float fraction = interval > 0 ? std::clamp(elapsed / interval, 0.0f, 1.0f) : 1.0f;
        SetProgress(1 - fraction);
        // A 0 s fade ends on the next frame even if no time passes.
        elapsed += interval > 0 ? GetRuntime().Time().unscaledDeltaTime : 1.0f;
        co_await engine::NextFrame();
    }
    SetProgress(0);
    // The state and the frame rate are settled before the callback runs, so the callback may
    // itself call ModalFadeOut and be accepted.
    _fadeState = FadeState::FadeinFinish;
    RestoreFrameRate();
    if (callback) callback();
}

bool MostFrontCanvasController::ModalFadeOut(CommonData::VoidCallback callback) {
    if (_fadeState != FadeState::FadeinFinish) {
        if (callback) callback();
        return false;
    }
    _fadeState = FadeState::FadeoutStart;
    SaveFrameRate();
    StartRoutine(FadeOutRoutine(FadeInterval(_currenTransitionSpriteType), std::move(callback)),
                 "ModalFadeOut");
    return true;
}

engine::Routine MostFrontCanvasController::FadeOutRoutine(float interval, CommonData::VoidCallback callback) {
    // The mask stays fully closed for two more frames, and the fade's own clock starts only after
    // them.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    float elapsed = 0;
    while (elapsed <= interval) {
        SetProgress(interval > 0 ? std::clamp(elapsed / interval, 0.0f, 1.0f) : 1.0f);
        elapsed += interval > 0 ? GetRuntime().Time().unscaledDeltaTime : 1.0f;
        co_await engine::NextFrame();
    }
    SetProgress(1);
    InputManager::Instance().SetAllInputEnable(true, kInputKey);
    HideMask();
    // As in the fade-in, the callback comes last: it may start the next ModalFadeIn. If the rate
    // were restored after it, that would undo the rate the new fade had just set.
    _fadeState = FadeState::FadeoutFinish;
    RestoreFrameRate();
    if (callback) callback();
}

engine::Routine MostFrontCanvasController::TapEffectRoutine() {
    while (true) {
        const engine::PointerState& pointer = GetRuntime().GetInput().Pointer();
        if (pointer.down && !_invalidTapFlag && _tapEffectMax > 0) {
            // The effects are used in a ring, so a new tap leaves the previous burst playing when
            // there are two or more. The index moves before use: with three effects the order is
            // 1, 2, 0.
            if (++_tapEffectListIndex >= _tapEffectMax) _tapEffectListIndex = 0;
            if (engine::UiParticles* effect =
                    _tapEffectList[static_cast<size_t>(_tapEffectListIndex)].Get()) {
                engine::Node& node = effect->GetNode();
                node.SetActive(true);
                const engine::Canvas* canvas = node.GetComponentInParent<engine::Canvas>();
                // The pointer is in screen pixels while the effect is placed in canvas units,
                // hence the conversion when the node has a canvas above it.
                const engine::Vec2 at = canvas ? canvas->PixelToCanvas(pointer.position) : pointer.position;
                engine::RectTransform::Of(node).SetAnchoredPosition(at);
                TapEffect::Replay(*effect);
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace koikoi

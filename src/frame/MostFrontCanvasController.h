// The front-most canvas of the resident scene: the transition mask that covers the screen while
// scenes change, and the burst shown at every tap.
//
// ModalFadeIn closes the mask (input is switched off under "fademodal" from its first frame) and
// ModalFadeOut opens it again (input comes back when it is open). Default and ChangeWindow fades
// last 0.5 s, the immediate one 0 s; a Default fade runs at 60 frames per second. The fades count
// real time, whatever the time scale.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/CommonData.h"
#include "frame/FadeParam.h"
#include "frame/Material.h"
#include "frame/OnlyOneBehavior.h"
#include "frame/WipeMask.h"

namespace koikoi {

namespace engine {
class Canvas;
class UiParticles;
}  // namespace engine

class MostFrontCanvasController : public OnlyOneBehavior<MostFrontCanvasController> {
public:
    static constexpr const char* kInputKey = "fademodal";
    static constexpr int kSortOrder = 30000;
    static constexpr int kFadeFrameRate = 60;

    // The objects the controller drives (the resident scene's builder hands them in).
    struct Parts {
        engine::Camera* camera = nullptr;
        WipeMask* mask = nullptr;
        std::vector<engine::UiParticles*> tapEffects;
    };
    void Setup(const Parts& parts);

    // Hides the mask and starts the tap bursts (once) when there are effects.
    void Initialize();
    bool ModalFadeIn(TransitionSpriteType type, CommonData::VoidCallback callback);
    bool ModalFadeOut(CommonData::VoidCallback callback);

    FadeParam::FadeState GetFadeState() const { return _fadeState; }
    // Whether the mask is showing.
    bool IsFadeModalEnable() const;
    void ChangeInvalidTapFlag(bool invalid) { _invalidTapFlag = invalid; }
    engine::Camera* GetCamera() const { return _regidentCamera.Get(); }
    TransitionSpriteType CurrentTransitionSpriteType() const { return _currenTransitionSpriteType; }
    float Progress() const { return _material->GetFloat(WipeMask::kProgress, 1); }
    int TapEffectIndex() const { return _tapEffectListIndex; }
    const std::vector<engine::Ref<engine::UiParticles>>& TapEffects() const { return _tapEffectList; }

    static float FadeInterval(TransitionSpriteType type);

    // The sprites of the mask and the image per type (resource paths; "" for none).
    std::string _transitionImageSpriteDefault = "Sprites/Wipe/wipe_cover";
    std::string _transitionImageSpriteForChangeSceneImmediate;
    std::string _transitionMaskSpriteDefault = "Sprites/Wipe/mask_fan";
    std::string _transitionMaskSpriteForChangeWindow = "Sprites/Wipe/mask_circle";
    std::string _transitionMaskSpriteForChangeSceneImmediate;

    // The material the mask is drawn with; it outlives the controller.
    static const std::shared_ptr<Material>& SharedMaterial();

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void ShowMask(TransitionSpriteType type);
    void HideMask();
    void SetProgress(float progress);
    engine::Routine FadeInRoutine(float interval, CommonData::VoidCallback callback);
    engine::Routine FadeOutRoutine(float interval, CommonData::VoidCallback callback);
    engine::Routine TapEffectRoutine();
    void SaveFrameRate();
    void RestoreFrameRate();

    engine::Ref<engine::Camera> _regidentCamera;
    engine::Ref<WipeMask> _transitionMask;
    engine::Ref<engine::Node> _transitionImage;
    FadeParam::FadeState _fadeState = FadeParam::FadeState::None;
    std::vector<engine::Ref<engine::UiParticles>> _tapEffectList;
    int _tapEffectListIndex = 0;
    int _tapEffectMax = 0;
    bool _invalidTapFlag = false;
    TransitionSpriteType _currenTransitionSpriteType = TransitionSpriteType::Default;
    int _preTargetFrameRate = 60;
    std::shared_ptr<Material> _material = SharedMaterial();
    bool _tapRoutineStarted = false;
};

}  // namespace koikoi

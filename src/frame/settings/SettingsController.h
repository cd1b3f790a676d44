// The "Settings" screen: the three volumes (heard at once), the render resolution (its size shown at
// once, the display switched when leaving), the animation speed, and the on/off options (card guides,
// yaku hints, the two house rules), which are written into the option record when leaving. The back
// button (and the back key) returns to the title; the record reaches storage with the next save.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace koikoi {

namespace engine {
class AutoFadeScrollbar;
class Button;
class RectTransform;
class Scene;
class Slider;
class Text;
class ToggleSwitchController;
}  // namespace engine

class OptionSaveData;

class SettingsController : public engine::Component {
public:
    static constexpr float kMinScrollWidth = 900;
    static constexpr float kScrollWidthMargin = 150;

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Slider> bgmSlider;
    engine::Ref<engine::Slider> seSlider;
    engine::Ref<engine::Slider> voiceSlider;
    engine::Ref<engine::Slider> resolutionSlider;
    engine::Ref<engine::Slider> animationSpeedSlider;
    // Borderless full screen (on) or a window (off), switched at once; the window remembers it.
    engine::Ref<engine::ToggleSwitchController> fullscreen;
    engine::Ref<engine::ToggleSwitchController> guide;
    engine::Ref<engine::ToggleSwitchController> hint;
    engine::Ref<engine::ToggleSwitchController> tsukiHana;
    engine::Ref<engine::ToggleSwitchController> kuttukiTeshi;
    engine::Ref<engine::Text> resolutionText;
    engine::Ref<engine::RectTransform> scrollArea;
    engine::Ref<engine::AutoFadeScrollbar> autoFadeScrollbar;

    void OnClickBackButton();

    // A slider's value as a step: value + 0.5, truncated.
    static int RoundSliderValue(float value) { return static_cast<int>(value + 0.5f); }
    // "({0} x {1})" with the render size of resolution step `resolution`.
    static std::string ResolutionText(int resolution);
    // The scroll area's width on a screen of this pixel size: its canvas width less 150, at least 900.
    static float ScrollAreaWidth(int screenWidth, int screenHeight);

    // The option's resolution step when the screen opened.
    int OpenedResolution() const { return _resolution; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static OptionSaveData& Option();
    void WatchSlider(engine::Slider* slider, void (SettingsController::*handler)(float));
    void OnBgmChanged(float value);
    void OnSeChanged(float value);
    void OnVoiceChanged(float value);
    void OnResolutionChanged(float value);
    void OnAnimationSpeedChanged(float value);

    int _resolution = 0;
    bool _leaving = false;
};

void BuildSettingsScene(engine::Scene& scene);

}  // namespace koikoi

// The "Settings" screen: the three volumes (heard at once), the render resolution (its size shown at
// once, the display switched when leaving), the animation speed, the opponent of the next new game
// (written at once), and the on/off options (card guides, yaku hints, the Master's advice, the two
// house rules), which are written into the option record when leaving. The back
// button (and the back key) returns to the title; the record reaches storage with the next save.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "match/OpponentKind.h"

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
    // The opponent of the next new game, Gentle / Standard / Master from left to right, its name and
    // a line about it beside the slider; and the Master's advice on the player's turn.
    engine::Ref<engine::Slider> opponentSlider;
    engine::Ref<engine::Text> opponentText;
    engine::Ref<engine::Text> opponentDesc;
    engine::Ref<engine::ToggleSwitchController> advice;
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

    // The opponent of a slider step (0 to 2, left to right; another step is Standard) and back.
    static OpponentKind OpponentAt(int step);
    static int OpponentStep(OpponentKind kind);
    // The message keys of an opponent's name and of its line.
    static std::string OpponentNameKey(OpponentKind kind);
    static std::string OpponentDescKey(OpponentKind kind);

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
    void OnOpponentChanged(float value);
    void ShowOpponent(OpponentKind kind);

    int _resolution = 0;
    bool _leaving = false;
};

void BuildSettingsScene(engine::Scene& scene);

}  // namespace koikoi

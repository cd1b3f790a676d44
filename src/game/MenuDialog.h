// The in-game menu: volume sliders for music, effects and voices, the animation-speed slider, the
// card-guide and yaku-hint switches, and the buttons to go back to the game, open the yaku list or
// suspend the game. Volumes apply at once; the speed applies when the menu closes; the switches
// store and report each flip at once.
#pragma once

#include <functional>

#include "game/FadePanel.h"

namespace koikoi {

namespace engine {
class Slider;
class ToggleSwitchController;
}  // namespace engine

struct GameSceneServices;

class MenuDialog : public FadePanel {
public:
    enum class Result { Suspension = 0, Settings = 1, YakuList = 2, Cancel = 3, Guide = 4, Hint = 5 };
    using ButtonCallback = std::function<void(Result)>;
    using ToggleCallback = std::function<void(Result, bool)>;

    explicit MenuDialog(const GameSceneServices& services) : _services(services) {}

    engine::ToggleSwitchController* guide = nullptr;
    engine::ToggleSwitchController* hint = nullptr;
    engine::Slider* bgmSlider = nullptr;
    engine::Slider* seSlider = nullptr;
    engine::Slider* voiceSlider = nullptr;
    engine::Slider* animationSpeedSlider = nullptr;

    void SetButtonCallback(ButtonCallback callback) { _buttonCallback = std::move(callback); }
    void SetToggleCallback(ToggleCallback callback) { _toggleCallback = std::move(callback); }
    void Show() { FadeShow(); }
    void Hide() { FadeHide(); }

    void OnSuspension() { Send(Result::Suspension); }
    void OnSettings() { Send(Result::Settings); }
    void OnYakuList() { Send(Result::YakuList); }
    void OnCancel() { Send(Result::Cancel); }
    // Keeps the switch states in the options, then closes like Cancel.
    void OnClick();

    // The speed option a slider position stands for (rounded to the nearest step).
    static int SpeedOf(float sliderValue) { return static_cast<int>(sliderValue + 0.5f); }

protected:
    void Start() override;

private:
    void Send(Result result);

    const GameSceneServices& _services;
    ButtonCallback _buttonCallback;
    ToggleCallback _toggleCallback;
};

}  // namespace koikoi

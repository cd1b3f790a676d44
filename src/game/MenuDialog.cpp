/*
 * Fills the menu's controls from the saved options and writes changes back as they happen. Start
 * sets each slider or switch to its stored value before attaching the observer or callback that
 * stores new ones. The buttons do not act themselves: Send passes their result to the button
 * callback while the dialog is showing. Controls that are not set are skipped.
 */
#include "game/MenuDialog.h"

#include "data/SaveDataManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/ValueObserver.h"
#include "game/GameSceneServices.h"

namespace koikoi {

namespace {

// The lambdas in Start call this when they run instead of keeping a reference, so they write to
// the options that are current at that moment.
OptionSaveData& Options() {
    return SaveDataManager::Instance().OptionData();
}

void SetSwitch(engine::ToggleSwitchController* toggle, bool on) {
    if (!toggle) return;
    if (on)
        toggle->GoToOnImmediately();
    else
        toggle->GoToOffImmediately();
}

}  // namespace

void MenuDialog::Start() {
    const OptionSaveData& option = Options();
    SetSwitch(guide, option.Guide);
    SetSwitch(hint, option.Hint);
    // `store` is the option's setter and `apply` points at a function inside _services, so the
    // services have to outlive the observers. The table itself may go, as the lambdas copy both
    // pointers.
    struct Volume {
        engine::Slider* slider;
        float value;
        void (OptionSaveData::*store)(float);
        const std::function<void()>* apply;
    };
    const Volume volumes[] = {
        {bgmSlider, option.BgmVolume, &OptionSaveData::SetBgmVolume, &_services.updateBgmVolume},
        {seSlider, option.SeVolume, &OptionSaveData::SetSeVolume, &_services.updateSeVolume},
        {voiceSlider, option.VoiceVolume, &OptionSaveData::SetVoiceVolume, &_services.updateVoiceVolume},
    };
    for (const Volume& v : volumes) {
        if (!v.slider) continue;
        // Volumes are stored as a fraction of the slider's maximum: 0.5 on a slider up to 10 sets
        // it to 5. The observer below reads the normalized value back.
        v.slider->SetValueWithoutNotify(v.value * v.slider->MaxValue());
        engine::Ref<engine::Slider> slider = v.slider;
        ObserveEveryValueChanged(
            *this, [slider] { return slider ? slider->NormalizedValue() : 0.0f; },
            [store = v.store, apply = v.apply](float value) {
                (Options().*store)(value);
                // The service function is given no value, so the volume is stored before it is
                // called.
                GameSceneServices::Call(*apply);
            });
    }
    // The speed is stored as a whole step, not a fraction: SpeedOf turns 1.4 into 1 and 1.6 into
    // 2.
    if (animationSpeedSlider) {
        animationSpeedSlider->SetValueWithoutNotify(static_cast<float>(option.AnimationSpeed));
        engine::Ref<engine::Slider> slider = animationSpeedSlider;
        ObserveEveryValueChanged(
            *this, [slider] { return slider ? slider->Value() : 0.0f; },
            [](float value) { Options().SetAnimationSpeed(SpeedOf(value)); });
    }
    const std::pair<engine::ToggleSwitchController*, Result> switches[] = {{guide, Result::Guide},
                                                                           {hint, Result::Hint}};
    for (const auto& [toggle, result] : switches) {
        if (!toggle) continue;
        // Each flip is kept in the options at once, so that it holds however the menu is left
        // (suspension, the yaku list, quitting the program), not only by "Back to Game".
        toggle->SetChangeStateCallback([this, result = result](bool on) {
            (result == Result::Guide ? Options().Guide : Options().Hint) = on;
            // Called after the option is stored, so a listener that reads the options sees the new
            // state.
            if (_toggleCallback) _toggleCallback(result, on);
        });
    }
}

void MenuDialog::OnClick() {
    OptionSaveData& option = Options();
    // A missing switch leaves its option as it was.
    if (guide) option.Guide = guide->CurrToggle();
    if (hint) option.Hint = hint->CurrToggle();
    Send(Result::Cancel);
}

void MenuDialog::Send(Result result) {
    if (_buttonCallback && IsShowing()) _buttonCallback(result);
}

}  // namespace koikoi

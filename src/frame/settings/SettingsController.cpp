/*
 * Connects the widgets of a settings screen to the option record: stored values go into the
 * widgets when the screen starts, and changes go back into the record. Sliders are watched and
 * their handlers write at once, while the game switches are read a single time, in
 * OnClickBackButton. Awake takes down the resolution step in force at opening, and the back button
 * compares the record with it to decide whether the display has to change. Widgets are held as
 * Refs and tested before use, so a missing one leaves its option as stored.
 */
#include "frame/settings/SettingsController.h"

#include <algorithm>
#include <iterator>

#include "core/Format.h"
#include "data/OptionSaveData.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/AutoFadeScrollbar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/ValueObserver.h"
#include "frame/MessageManager.h"
#include "frame/ScreenLowResolution.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "frame/help/ScreenChrome.h"

namespace koikoi {

namespace {

// Works on a temporary record, so the rate of a step can be asked for without touching the
// player's own option.
float RateOf(int resolution) {
    OptionSaveData option;
    option.SetResolution(resolution);
    return option.GetResolutionRate();
}

// The fallback is the value already stored, so a switch that is absent writes back what was there.
bool SwitchValue(const engine::Ref<engine::ToggleSwitchController>& toggle, bool fallback) {
    const engine::ToggleSwitchController* t = toggle.Get();
    return t ? t->CurrToggle() : fallback;
}

}  // namespace

OptionSaveData& SettingsController::Option() {
    return SaveDataManager::Instance().OptionData();
}

// Goes from step to rate to size through the same rate that is applied on leaving, so the text
// shown matches the size the display will get.
std::string SettingsController::ResolutionText(int resolution) {
    const ScreenResolution size = ScreenLowResolution::GetScreenLowResolution(RateOf(resolution));
    return Format("({0} x {1})", size.width, size.height);
}

float SettingsController::ScrollAreaWidth(int screenWidth, int screenHeight) {
    // Guards the division below against a screen without height.
    if (screenHeight <= 0) return kMinScrollWidth;
    // The canvas is 720 units high, so its width follows from the aspect ratio. 1920 x 1080 gives
    // 1280 and a list of 1130; 1024 x 768 gives 960, and since 810 is under the minimum, 900 is
    // used.
    const float canvasWidth = static_cast<float>(screenWidth) * 720.0f / static_cast<float>(screenHeight);
    return std::max(canvasWidth - kScrollWidthMargin, kMinScrollWidth);
}

void SettingsController::Awake() {
    engine::Button* back = backButton.Get();
    engine::Canvas* canvas = back ? back->GetNode().GetComponentInParent<engine::Canvas>() : nullptr;
    if (back && canvas) ScreenChrome::ShiftBySafeArea(back->GetNode(), *canvas, GetRuntime().Screen());

    // Must be read before the slider is watched, because OnResolutionChanged overwrites the record
    // while the screen is open.
    _resolution = Option().Resolution;
    if (engine::Text* text = resolutionText.Get()) text->SetText(ResolutionText(_resolution));

    if (engine::RectTransform* area = scrollArea.Get()) {
        const engine::ScreenInfo& screen = GetRuntime().Screen();
        // Centred, so narrower by the larger side inset on both sides.
        const float inset = static_cast<float>(std::max(screen.safeArea.left, screen.safeArea.right)) * 720.0f /
                            static_cast<float>(std::max(screen.height, 1));
        // The inset comes off after the minimum was applied, so the list may end up narrower than
        // 900. With 90 pixels at one side of a 1920 x 1080 screen the inset is 60 units and the
        // width 1130 - 120 = 1010.
        area->sizeDelta.x = ScrollAreaWidth(screen.width, screen.height) - 2 * inset;
    }
}

void SettingsController::Start() {
    if (engine::AutoFadeScrollbar* bar = autoFadeScrollbar.Get()) bar->IgnoreFirstFadeIn();

    const OptionSaveData& option = Option();
    // Pairs of switch and stored value. The scene builds its switches in the off look, so just
    // those that are on need moving.
    const std::pair<engine::Ref<engine::ToggleSwitchController>*, bool> switches[] = {
        {&guide, option.Guide},
        {&hint, option.Hint},
        {&tsukiHana, option.TsukiHana},
        {&kuttukiTeshi, option.KuttukiTeshi},
        {&advice, option.Advice}};
    for (const auto& [toggle, on] : switches)
        if (on && toggle->Get()) (*toggle)->GoToOnImmediately();
    if (engine::ToggleSwitchController* toggle = fullscreen.Get()) {
        // The state comes from the running screen and not from the option record. The callback is
        // attached afterwards, so setting the first position cannot ask the runtime for a mode
        // change.
        if (GetRuntime().Screen().fullscreen) toggle->GoToOnImmediately();
        engine::Runtime* runtime = &GetRuntime();
        toggle->SetChangeStateCallback([runtime](bool on) { runtime->SetFullscreen(on); });
    }

    // Volumes are stored as a fraction and scaled by the slider's maximum; the handlers store
    // NormalizedValue, which is the reverse for a slider that starts at 0.
    const auto startAt = [](engine::Slider* slider, float value) {
        if (slider) slider->SetValueWithoutNotify(value * slider->MaxValue());
    };
    startAt(bgmSlider.Get(), option.BgmVolume);
    startAt(seSlider.Get(), option.SeVolume);
    startAt(voiceSlider.Get(), option.VoiceVolume);
    if (engine::Slider* s = resolutionSlider.Get())
        s->SetValueWithoutNotify(static_cast<float>(option.Resolution));
    if (engine::Slider* s = animationSpeedSlider.Get())
        s->SetValueWithoutNotify(static_cast<float>(option.AnimationSpeed));
    // The stored number is turned into a kind first and then into a step, so the slider and the
    // two texts start from the same opponent.
    const OpponentKind opponent = StoredOpponentKind(option.Opponent);
    if (engine::Slider* s = opponentSlider.Get()) s->SetValueWithoutNotify(static_cast<float>(OpponentStep(opponent)));
    ShowOpponent(opponent);

    // Watching begins after the stored values are in place, so the observers read those and not
    // the sliders' initial positions.
    WatchSlider(bgmSlider.Get(), &SettingsController::OnBgmChanged);
    WatchSlider(seSlider.Get(), &SettingsController::OnSeChanged);
    WatchSlider(voiceSlider.Get(), &SettingsController::OnVoiceChanged);
    WatchSlider(resolutionSlider.Get(), &SettingsController::OnResolutionChanged);
    WatchSlider(animationSpeedSlider.Get(), &SettingsController::OnAnimationSpeedChanged);
    WatchSlider(opponentSlider.Get(), &SettingsController::OnOpponentChanged);

    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
}

void SettingsController::Update() {
    if (engine::RectTransform* area = scrollArea.Get())
        if (auto* list = area->GetNode().GetComponent<engine::ScrollView>())
            ScreenChrome::ScrollByKeys(GetRuntime().GetInput(), *list);
}

// One function serves the six sliders, with the handler passed as a member pointer. Both lambdas
// hold Refs and test them, since they run later, when the slider or this controller may be gone.
void SettingsController::WatchSlider(engine::Slider* slider, void (SettingsController::*handler)(float)) {
    if (!slider) return;
    engine::Ref<engine::Slider> watched = slider;
    engine::Ref<SettingsController> self = this;
    engine::ObserveEveryValueChanged(
        *this, [watched] { return watched ? watched->Value() : 0.0f; },
        [self, handler](float value) {
            if (self) ((*self).*handler)(value);
        });
}

void SettingsController::OnBgmChanged(float) {
    // The argument is ignored in favour of the normalised value, so the stored volume doesn't
    // depend on the slider's range. The record is written first because the sound manager is told
    // to update without being given a volume.
    if (engine::Slider* s = bgmSlider.Get()) Option().SetBgmVolume(s->NormalizedValue());
    if (SoundManager* sound = SoundManager::Instance()) sound->UpdateBgmForSoundOption();
}

void SettingsController::OnSeChanged(float) {
    if (engine::Slider* s = seSlider.Get()) Option().SetSeVolume(s->NormalizedValue());
    if (SoundManager* sound = SoundManager::Instance()) sound->UpdateSeForSoundOption();
}

void SettingsController::OnVoiceChanged(float) {
    if (engine::Slider* s = voiceSlider.Get()) Option().SetVoiceVolume(s->NormalizedValue());
    if (SoundManager* sound = SoundManager::Instance()) sound->UpdateVoiceForSoundOption();
}

void SettingsController::OnResolutionChanged(float value) {
    // Only the record and the text change here; the display waits for OnClickBackButton. Dragging
    // from step 2 to 4 and back to 2 therefore never switches it.
    const int resolution = RoundSliderValue(value);
    Option().SetResolution(resolution);
    if (engine::Text* text = resolutionText.Get()) text->SetText(ResolutionText(resolution));
}

void SettingsController::OnAnimationSpeedChanged(float value) {
    Option().SetAnimationSpeed(RoundSliderValue(value));
}

OpponentKind SettingsController::OpponentAt(int step) {
    // A step outside the table must not be used as an index, so it falls back to Standard.
    if (step < 0 || step >= static_cast<int>(std::size(kOpponentKinds))) return OpponentKind::Standard;
    return kOpponentKinds[step];
}

int SettingsController::OpponentStep(OpponentKind kind) {
    for (int step = 0; step < static_cast<int>(std::size(kOpponentKinds)); ++step)
        if (kOpponentKinds[step] == kind) return step;
    // A kind that is not in the table gets the middle one of steps 0 to 2.
    return 1;
}

std::string SettingsController::OpponentNameKey(OpponentKind kind) {
    return "settings_opponent_" + std::string(OpponentName(kind));
}

std::string SettingsController::OpponentDescKey(OpponentKind kind) {
    // Built on the name key, so the two stay in step: a name "gentle" gives
    // settings_opponent_gentle and settings_opponent_gentle_desc.
    return OpponentNameKey(kind) + "_desc";
}

void SettingsController::OnOpponentChanged(float value) {
    const OpponentKind kind = OpponentAt(RoundSliderValue(value));
    Option().Opponent = StoredValue(kind);
    ShowOpponent(kind);
}

void SettingsController::ShowOpponent(OpponentKind kind) {
    MessageManager& messages = MessageManager::Instance();
    if (engine::Text* text = opponentText.Get()) text->SetText(messages.Get(OpponentNameKey(kind)));
    if (engine::Text* text = opponentDesc.Get()) text->SetText(messages.Get(OpponentDescKey(kind)));
}

void SettingsController::OnClickBackButton() {
    // Leaving takes effect once; a second press during the transition would otherwise play the
    // sound and ask for the scene again.
    if (_leaving) return;
    _leaving = true;
    OptionSaveData& option = Option();
    option.Guide = SwitchValue(guide, option.Guide);
    option.Hint = SwitchValue(hint, option.Hint);
    option.TsukiHana = SwitchValue(tsukiHana, option.TsukiHana);
    option.KuttukiTeshi = SwitchValue(kuttukiTeshi, option.KuttukiTeshi);
    option.Advice = SwitchValue(advice, option.Advice);
    // Compares the step now in the record with the one taken in Awake, so the display is left
    // alone when the player ends where they began.
    if (option.Resolution != _resolution)
        ScreenLowResolution::SetScreenLowResolution(option.GetResolutionRate());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::OkButton);
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionScene(std::string(SceneName::Top));
}

}  // namespace koikoi

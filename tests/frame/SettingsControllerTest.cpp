/*
 * Drives the settings screen as a player would and checks when a change reaches the option record,
 * the sound players and the runtime. Sliders write to the record as they move, and the volumes are
 * heard straight away. The on/off switches tested here are written on leaving, while a changed
 * resolution is stored at once but applied to the display on leaving. Full screen bypasses the
 * options and goes straight to the runtime. A typical test fills the record, opens the screen,
 * moves controls and leaves, so values set after Open would come too late to be shown.
 */
#include "frame/settings/SettingsController.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/Runtime.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitchController.h"
#include "frame/MessageManager.h"
#include "frame/ScreenLowResolution.h"
#include "engine/ui/Text.h"

namespace koikoi {
namespace {

class SettingsControllerTest : public ::testing::Test, public test::ScreensFixture {
protected:
    // The console setting belongs to Log and not to this object, so TearDown has to turn it back
    // on or later tests in the same run would stay quiet.
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    OptionSaveData& Option() { return SaveDataManager::Instance().OptionData(); }
    // Looks the controller up on each call and dereferences it unchecked, so the screen must be
    // open. A reference kept from an earlier opening must not be used after leaving; call this
    // again instead.
    SettingsController& Settings() { return *Find<SettingsController>(); }
    // Taps a switch and lets its animation finish.
    void Tap(engine::ToggleSwitchController& toggle) {
        toggle.OnPointerClick({});
        Frames(12);
    }
};

TEST_F(SettingsControllerTest, OpensWithEveryControlShowingTheOptionRecord) {
    OptionSaveData& o = Option();
    o.BgmVolume = 0.25f;
    o.SeVolume = 0.5f;
    o.VoiceVolume = 0;
    o.Resolution = 1;
    o.AnimationSpeed = 6;
    o.Guide = false;
    o.Hint = true;
    o.TsukiHana = false;
    o.KuttukiTeshi = true;
    Open("Settings");
    SettingsController& s = Settings();
    EXPECT_FLOAT_EQ(s.bgmSlider->NormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(s.seSlider->NormalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(s.voiceSlider->NormalizedValue(), 0);
    EXPECT_FLOAT_EQ(s.resolutionSlider->Value(), 1);
    EXPECT_FLOAT_EQ(s.animationSpeedSlider->Value(), 6);
    EXPECT_FALSE(s.guide->CurrToggle());
    EXPECT_TRUE(s.hint->CurrToggle());
    EXPECT_FALSE(s.tsukiHana->CurrToggle());
    EXPECT_TRUE(s.kuttukiTeshi->CurrToggle());
    // The size text of step 1 (0.625 of the 1280 x 720 window).
    EXPECT_EQ(s.resolutionText->GetText(), "(800 x 450)");
    // The controller remembers the step it opened with. The resolution test below shows why:
    // leaving on that same step must not switch the display.
    EXPECT_EQ(s.OpenedResolution(), 1);
    // Opening changes nothing.
    EXPECT_FLOAT_EQ(o.BgmVolume, 0.25f);
    // Giving the sliders their first positions must not write back to the record through their
    // change handling.
    EXPECT_EQ(o.AnimationSpeed, 6);
}

TEST_F(SettingsControllerTest, VolumesAreHeardAtOnceAndStepsAreStoredAsTheyMove) {
    Open("Settings");
    SettingsController& s = Settings();
    SoundManager& sound = *SoundManager::Instance();
    s.bgmSlider->SetNormalizedValue(0.4f);
    s.seSlider->SetNormalizedValue(0.3f);
    s.voiceSlider->SetNormalizedValue(0.2f);
    s.animationSpeedSlider->SetValue(8);
    Frame();
    EXPECT_FLOAT_EQ(Option().BgmVolume, 0.4f);
    EXPECT_FLOAT_EQ(Option().SeVolume, 0.3f);
    EXPECT_FLOAT_EQ(Option().VoiceVolume, 0.2f);
    EXPECT_EQ(Option().AnimationSpeed, 8);
    ASSERT_NE(sound.BgmPlayer(), nullptr);
    EXPECT_FLOAT_EQ(sound.BgmPlayer()->Volume(), 0.4f);
    for (const auto& player : sound.SePlayers()) EXPECT_FLOAT_EQ(player->Volume(), 0.3f);
    for (const auto& player : sound.VoicePlayers()) EXPECT_FLOAT_EQ(player->Volume(), 0.2f);
}

TEST_F(SettingsControllerTest, TheResolutionShowsAtOnceAndSwitchesTheDisplayOnlyWhenLeavingChanged) {
    struct Case {
        std::vector<float> moves;
        int stored;
        float renderScale;  // requested when leaving; 1 when nothing was switched
    };
    // Together with the size text above, these cases fit a scale of 0.5 + step / 8: step 3 gives
    // 0.875. Step 4 gives 1, the same as no switch at all, so there the stored step is the telling
    // check.
    const Case cases[] = {
        {{3, 2}, 2, 1},    // moved and back: not switched
        {{3}, 3, 0.875f},  //
        {{0}, 0, 0.5f},    //
        {{4}, 4, 1},       // the full size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Option().Resolution = 2;
        // A scale of 1 does not match the stored step 2, which would be 0.75. A needless switch in
        // the first case would therefore be visible as a changed scale.
        rt.SetRenderScale(1);
        Open("Settings");
        SettingsController& s = Settings();
        for (float v : c.moves) {
            s.resolutionSlider->SetValue(v);
            Frame();
            EXPECT_EQ(s.resolutionText->GetText(),
                      SettingsController::ResolutionText(SettingsController::RoundSliderValue(v)));
        }
        EXPECT_EQ(Option().Resolution, c.stored);
        EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), 1) << "not before leaving";
        EXPECT_EQ(BackToPrevious(), "Top");
        EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), c.renderScale);
    }
}

TEST_F(SettingsControllerTest, SwitchesAreWrittenOnlyWhenLeavingByTheBackButtonOrKey) {
    Option().Guide = true;
    Option().Hint = true;
    Option().TsukiHana = true;
    Option().KuttukiTeshi = false;
    Open("Settings");
    SettingsController& s = Settings();
    // Two of the four switches are tapped, so that the checks after leaving also show the
    // untouched ones keeping their values.
    Tap(*s.guide);
    Tap(*s.kuttukiTeshi);
    EXPECT_FALSE(s.guide->CurrToggle());
    EXPECT_TRUE(s.kuttukiTeshi->CurrToggle());
    EXPECT_TRUE(Option().Guide) << "not before leaving";
    EXPECT_FALSE(Option().KuttukiTeshi);

    s.backButton->Click();
    FramesUntil([&] { return Settled() && ScreenScene() == "Top"; });
    EXPECT_EQ(ScreenScene(), "Top");
    EXPECT_FALSE(Option().Guide);
    EXPECT_TRUE(Option().Hint);
    EXPECT_TRUE(Option().TsukiHana);
    EXPECT_TRUE(Option().KuttukiTeshi);

    // The back key leaves the same way.
    Open("Settings");
    // Fetched anew, because s refers to the controller of the screen that was left.
    Tap(*Settings().hint);
    EXPECT_EQ(BackToPrevious(), "Top");
    EXPECT_FALSE(Option().Hint);
}

// The opponent is stored as the slider moves (Gentle, Standard, Master from left to right) with its
// name and line beside it; a stored value this version does not know opens as Standard. The advice
// switch is written when leaving, as the other switches.
TEST_F(SettingsControllerTest, TheOpponentIsStoredAsItMovesAndTheAdviceWhenLeaving) {
    struct Case {
        int stored;
        float opensAt;
    };
    // The stored numbers do not follow the slider order: 0 is Standard in the middle, 1 is Gentle
    // on the left and 2 is Master on the right. The unknown 9 opens in the middle but stays 9 in
    // the record.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{9, 1}}) {
        SCOPED_TRACE(c.stored);
        Option().Opponent = c.stored;
        Open("Settings");
        EXPECT_FLOAT_EQ(Settings().opponentSlider->Value(), c.opensAt);
        EXPECT_EQ(Option().Opponent, c.stored) << "opening changes nothing";
        EXPECT_EQ(BackToPrevious(), "Top");
    }
    Option().Opponent = 0;
    Option().Advice = false;
    Open("Settings");
    SettingsController& s = Settings();
    // The slider opens at 1, so going to 2, then 0, then 1 makes each step a real change. Starting
    // with 1 would move nothing.
    const std::pair<float, OpponentKind> moves[] = {
        {2, OpponentKind::Master}, {0, OpponentKind::Gentle}, {1, OpponentKind::Standard}};
    for (const auto& [step, kind] : moves) {
        s.opponentSlider->SetValue(step);
        Frame();
        EXPECT_EQ(Option().Opponent, StoredValue(kind));
        EXPECT_EQ(s.opponentText->GetText(), MessageManager::Instance().Get(SettingsController::OpponentNameKey(kind)));
        EXPECT_EQ(s.opponentDesc->GetText(), MessageManager::Instance().Get(SettingsController::OpponentDescKey(kind)));
    }
    EXPECT_FALSE(s.advice->CurrToggle());
    Tap(*s.advice);
    EXPECT_FALSE(Option().Advice) << "not before leaving";
    EXPECT_EQ(BackToPrevious(), "Top");
    EXPECT_TRUE(Option().Advice);
}

// Full screen or a window is switched at once and stored nowhere in the options (the window
// remembers it); the switch opens showing what the window is.
TEST_F(SettingsControllerTest, TheFullScreenSwitchShowsAndSwitchesTheWindowAtOnce) {
    engine::Runtime& runtime = engine::Runtime::Current();
    Open("Settings");
    ASSERT_TRUE(Settings().fullscreen);
    EXPECT_FALSE(Settings().fullscreen->CurrToggle());
    Tap(*Settings().fullscreen);
    EXPECT_TRUE(runtime.RequestedFullscreen());
    Tap(*Settings().fullscreen);
    EXPECT_FALSE(runtime.RequestedFullscreen());

    // Set by hand to stand for a window that is already full screen. The switch reads this state
    // on opening, whereas its taps are seen in RequestedFullscreen.
    runtime.Screen().fullscreen = true;
    EXPECT_EQ(BackToPrevious(), "Top");
    Open("Settings");
    EXPECT_TRUE(Settings().fullscreen->CurrToggle()) << "a full-screen window shows as such";
    runtime.Screen().fullscreen = false;
}

TEST_F(SettingsControllerTest, SliderStepsRoundHalfUpAndTheListWidthFollowsTheScreen) {
    // 2.5 going to 3 is the telling pair, as rounding halves to even would give 2.
    const std::pair<float, int> rounding[] = {{1.5f, 2}, {1.49f, 1}, {0, 0}, {2.5f, 3}, {3.2f, 3}};
    for (const auto& [value, step] : rounding)
        EXPECT_EQ(SettingsController::RoundSliderValue(value), step) << value;

    const struct {
        int w, h;
        float width;
    } widths[] = {
        {1280, 720, 1130}, {960, 720, 900}, {1680, 720, 1530}, {1024, 768, 900}, {2560, 1080, 1556.67f}};
    for (const auto& c : widths) EXPECT_NEAR(SettingsController::ScrollAreaWidth(c.w, c.h), c.width, 0.01f);

    Open("Settings");
    EXPECT_FLOAT_EQ(Settings().scrollArea->sizeDelta.x, 1130);
}

}  // namespace
}  // namespace koikoi

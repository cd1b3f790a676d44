// What the game scene's controller, status display, dialogs and result screens need from the rest
// of the game: sounds and music, the background blur, texts, the advertising manager, the
// achievement banners and scene changes. FrameGameSceneServices() binds them to the resident
// managers; tests give recorders.
// Every member may be left empty: it then does nothing, or gives a neutral answer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/SoundParam.h"
#include "match/OpponentKind.h"

namespace koikoi {

struct GameSceneServices {
    using SeType = SoundParam::SeType;
    using SeKind = SoundParam::SeKind;
    using BgmType = SoundParam::BgmType;

    // Sound manager.
    std::function<void(SeType, SeKind)> playSe;
    std::function<void(BgmType)> playBgm;
    std::function<void(float seconds)> fadeOutBgm;
    std::function<void()> updateBgmVolume;
    std::function<void()> updateSeVolume;
    std::function<void()> updateVoiceVolume;

    // Background blur behind dialogs.
    std::function<void(float amount)> fadeInBlur;
    std::function<void()> fadeOutBlur;

    // Texts of the language in use.
    std::function<std::string(std::string_view key)> text;
    std::function<bool()> isJapanese;

    // Advertising.
    std::function<void()> showBanner;
    std::function<void()> hideBanner;
    std::function<void()> setBannerTopLeft;
    std::function<bool()> isInterstitialLoaded;
    std::function<void()> showInterstitial;

    // Achievement banners: held (true) while a dialog that reaches the top of the screen is shown,
    // released (false) when it closes; each hold is released once.
    std::function<void(bool hold)> holdAchievementBanners;

    // Local time in whole seconds since 1970 (a new game's start time and seed); the system clock
    // when empty.
    std::function<int()> clock;

    // The opponent a new game is played against (the option's when empty), and whether the engine,
    // once its pause is over, waits in that frame for the Master's thinking (a run with a fixed frame
    // time then reaches every action in the same frame on any machine; false when empty).
    std::function<OpponentKind()> newGameOpponent;
    std::function<bool()> steadyOpponentFrames;
    // Whether the Master's advice shows on the player's turn (off when empty).
    std::function<bool()> adviceOn;

    // Scene changes.
    std::function<void(const std::string& scene)> transitionScene;
    std::function<void()> notifyChangeSceneFinish;

    // ---- calls that tolerate empty members ----
    void PlaySe(SeType type, SeKind kind = SeKind::Se) const {
        if (playSe) playSe(type, kind);
    }
    void PlayBgm(BgmType type) const {
        if (playBgm) playBgm(type);
    }
    void FadeOutBgm(float seconds) const {
        if (fadeOutBgm) fadeOutBgm(seconds);
    }
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }
    void FadeInBlur(float amount) const {
        if (fadeInBlur) fadeInBlur(amount);
    }
    void FadeOutBlur() const { Call(fadeOutBlur); }
    void HoldAchievementBanners(bool hold) const {
        if (holdAchievementBanners) holdAchievementBanners(hold);
    }
    std::string Text(std::string_view key) const { return text ? text(key) : std::string(key); }
    bool IsJapanese() const { return isJapanese && isJapanese(); }
    bool IsInterstitialLoaded() const { return isInterstitialLoaded && isInterstitialLoaded(); }
    void TransitionScene(const std::string& scene) const {
        if (transitionScene) transitionScene(scene);
    }
};

// The services of the running game: the sound manager, the post-processing blur, the message
// manager, the advertising manager and the scene-transition manager.
GameSceneServices FrameGameSceneServices();

}  // namespace koikoi

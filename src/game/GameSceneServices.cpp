/*
 * Fills a GameSceneServices with small functions that look up the resident manager at the moment
 * they are called. No manager is touched or kept while the struct is made, so it can be built
 * before they exist. Calls that find no sound, transition or achievement manager do nothing,
 * whereas the blur, message and advertising managers are used without a test. The clock, opponent,
 * steady-frame and advice members stay empty here and so keep their fallbacks unless the caller
 * sets them.
 */
#include "game/GameSceneServices.h"

#include "core/SystemLanguage.h"
#include "frame/AchievementManager.h"
#include "frame/MessageManager.h"
#include "frame/PostProcessManager.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "game/BoardLayout.h"
#include "services/ads/AdsManager.h"

namespace koikoi {

namespace {

// Runs f at once, before returning, which is why the callers' lambdas may capture their parameters
// by reference.
template <class F>
void WithSound(F&& f) {
    if (SoundManager* sound = SoundManager::Instance()) f(*sound);
}

}  // namespace

GameSceneServices FrameGameSceneServices() {
    GameSceneServices s;
    s.playSe = [](SoundParam::SeType type, SoundParam::SeKind kind) {
        WithSound([&](SoundManager& m) { m.PlaySe(type, SoundParam::PlaySeMode::Default, kind); });
    };
    s.playBgm = [](SoundParam::BgmType type) { WithSound([&](SoundManager& m) { m.PlayBgm(type); }); };
    s.fadeOutBgm = [](float seconds) { WithSound([&](SoundManager& m) { m.FadeOutBgm(seconds); }); };
    s.updateBgmVolume = [] { WithSound([](SoundManager& m) { m.UpdateBgmForSoundOption(); }); };
    s.updateSeVolume = [] { WithSound([](SoundManager& m) { m.UpdateSeForSoundOption(); }); };
    s.updateVoiceVolume = [] { WithSound([](SoundManager& m) { m.UpdateVoiceForSoundOption(); }); };
    s.fadeInBlur = [](float amount) { PostProcessManager::Instance().FadeInBlur(amount); };
    s.fadeOutBlur = [] { PostProcessManager::Instance().FadeOutBlur(); };
    s.text = [](std::string_view key) { return MessageManager::Instance().Get(key); };
    s.isJapanese = [] { return MessageManager::Instance().GetLanguage() == SystemLanguage::Japanese; };
    s.showBanner = [] { AdsManager::Instance().ShowBanner(); };
    s.hideBanner = [] { AdsManager::Instance().HideBanner(); };
    // The top banner keeps to the board's middle on wide screens.
    static_assert(kBannerWidestContent == BoardLayout::kWidestAspect);
    s.setBannerTopLeft = [] { AdsManager::Instance().SetBannerPosition(BannerPosition::TopLeft); };
    s.holdAchievementBanners = [](bool hold) {
        // The test comes first because Instance() gives a reference and can't report a missing
        // manager; a hold or release asked for then is dropped.
        if (!frame::AchievementManager::IsInstance()) return;
        frame::AchievementManager& banners = frame::AchievementManager::Instance();
        if (hold)
            banners.HoldBanners();
        else
            banners.ReleaseBanners();
    };
    s.isInterstitialLoaded = [] { return AdsManager::Instance().IsInterstitialLoaded(); };
    s.showInterstitial = [] { AdsManager::Instance().ShowInterstitial(); };
    s.transitionScene = [](const std::string& scene) {
        // The pointer is looked up for each change of scene, so a request made without a manager
        // is ignored.
        if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
            manager->TransitionScene(scene, false);
    };
    s.notifyChangeSceneFinish = [] {
        if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
            manager->NotifyChangeSceneFinish();
    };
    return s;
}

}  // namespace koikoi

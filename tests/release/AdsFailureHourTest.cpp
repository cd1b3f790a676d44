// An hour of play on a fake clock (66 minutes, 237,600 frames of 1/60 s: long enough for the waits
// to reach their longest) with every advertisement load failing:
// the auto-player plays through the real start-up, title, game, print draw and menu screens while the
// test advertising provider answers every interstitial and rewarded load with "No fill". Checked:
// - each full-screen format is retried after 30 s for its first four failures, then 30 s + 10 s per
//   failure up to 270 s, one retry at a time, through the whole hour;
// - the game never blocks: games keep finishing, suspended games are resumed from the title (whose
//   resume dialog shows an interstitial when one is loaded), and the auto-player (which fails on a
//   screen it cannot leave) reports no failure;
// - no advertisement is ever held or shown, the rewarded handler never runs, and the music is never
//   paused or resumed on an advertisement's behalf;
// then, with the loads working again, both formats load within one wait, and the music pauses for
// the rewarded advertisement and resumes when each format closes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/koikoi/GameScenes.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/Runtime.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/FreshProcess.h"
#include "frame/MiscManager.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/title/TopController.h"
#include "game/GameController.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/TitleAutoplay.h"
#include "meta/AchievementManager.h"
#include "meta/gacha/autoplay/PrintDrawAutoplay.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsMusic.h"
#include "services/ads/TestAdsProvider.h"

namespace koikoi {
namespace {

namespace fs = std::filesystem;
using AdFormat = AdsManager::AdFormat;

constexpr double kDt = 1.0 / 60;

// The simulated time: 66 minutes (10 under the sanitizers, which run the game many times slower),
// or KOIKOI_ADS_SOAK_SECONDS.
double SoakSeconds() {
    if (const char* s = std::getenv("KOIKOI_ADS_SOAK_SECONDS")) return std::max(60.0, std::atof(s));
#ifdef KOIKOI_SANITIZED
    return 10 * 60;
#else
    return 66 * 60;
#endif
}

// The wait after `failures` consecutive failed loads, as the game promises it.
double PromisedWait(int failures) {
    return failures < 5 ? 30.0 : std::min(30.0 + 10.0 * failures, 270.0);
}

// When each load of one format was asked for (seconds of the fake clock).
struct LoadTimeline {
    std::vector<double> times;
};

class AdsFailureHourTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("koikoi-ads-hour-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        ForgetResidentStateAsANewProcess();

        app::RegisterGameScenes();

        // Silent audio and a software renderer into a surface: the music really plays and pauses, the
        // pictures load, nothing is shown.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_TRUE(rt.Audio().Open());
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_NE(_renderer, nullptr);
        rt.SetGraphics(engine::Graphics(_renderer));
        rt.SetDataDir(_dir);
        rt.SetLanguage(SystemLanguage::English);
        engine::ScreenInfo& screen = rt.Screen();
        screen.width = screen.windowWidth = 1280;
        screen.height = screen.windowHeight = 720;
        rt.GetInput().SetReferenceScale(screen.ReferenceScale());

        auto owned = std::make_unique<TestAdsProvider>();
        provider = owned.get();
        provider->failLoads = true;
        provider->answerAtOnce = true;
        ads = &AdsManager::Instance();
        ads->SetProvider(std::move(owned));
        const AdsMusicControl music = SoundManagerMusic();
        ads->SetMusicControl({[this, music] {
                                  ++musicPauses;
                                  music.pause();
                              },
                              [this, music] {
                                  ++musicResumes;
                                  music.resume();
                              }});

        autoplay::AutoplayOptions options;
        options.enabled = true;
        options.games = 1'000'000;  // never done within the hour
        options.suspendPercent = 3;
        options.seed = 8;
        autoplayNode = &autoplay::InstallAutoplay(rt, options).GetNode();
        autoplay::InstallPrintDrawAutoplay({});
        autoplay::AddTitleScreenHandlers();
        ASSERT_TRUE(rt.Scenes().Load(SceneName::Boot));
    }

    void TearDown() override {
        rt.Shutdown();
        rt.InvalidateGraphics();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
        SaveStorage::Close();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // One frame as the application runs it, and the load requests it made.
    void Frame() {
        rt.GetInput().BeginFrame();
        const int before[] = {provider->interstitialLoads, provider->rewardedLoads};
        rt.Tick(kDt);
        const int after[] = {provider->interstitialLoads, provider->rewardedLoads};
        for (int i = 0; i < 2; ++i)
            for (int n = before[i]; n < after[i]; ++n) timeline[i].times.push_back(rt.Time().unscaledTime);
    }

    static engine::AudioSource* Bgm() {
        SoundManager* sound = SoundManager::Instance();
        return sound ? sound->BgmPlayer() : nullptr;
    }

    engine::Runtime rt;
    TestAdsProvider* provider = nullptr;
    AdsManager* ads = nullptr;
    engine::Node* autoplayNode = nullptr;
    int musicPauses = 0;
    int musicResumes = 0;
    LoadTimeline timeline[2];  // interstitial, rewarded

private:
    fs::path _dir;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

TEST_F(AdsFailureHourTest, RetriesGrowTheGameGoesOnAndTheMusicIsLeftAlone) {
    const double seconds = SoakSeconds();
    const auto frames = static_cast<std::int64_t>(seconds / kDt);
    int bgmPausedFrames = 0, bgmPlayingFrames = 0;
    for (std::int64_t f = 0; f < frames; ++f) {
        Frame();
        ASSERT_FALSE(ads->IsInterstitialLoaded()) << "frame " << f;
        ASSERT_FALSE(ads->IsRewardVideoLoaded()) << "frame " << f;
        if (engine::AudioSource* bgm = Bgm()) {
            bgmPausedFrames += bgm->IsPaused();
            bgmPlayingFrames += bgm->IsPlaying();
        }
        const auto& report = autoplay::AutoplayDriver::LastReport();
        ASSERT_FALSE(report.failure.has_value())
            << *report.failure << " at " << rt.Time().unscaledTime << " s";
    }

    // The game went on: the start-up reached the title and games were played to their end.
    const auto& report = autoplay::AutoplayDriver::LastReport();
    std::printf("%.0f s: %d games finished, %d turns, %d suspensions, %d resumes; %zu and %zu loads\n",
                seconds, report.gamesFinished, report.turns, report.suspensions, report.resumes,
                timeline[0].times.size(), timeline[1].times.size());
    EXPECT_GE(report.gamesFinished, static_cast<int>(seconds / 1200))
        << "games finished in " << seconds << " s";
    EXPECT_GT(report.turns, static_cast<int>(seconds / 10));

    // Nothing was ever shown.
    EXPECT_EQ(provider->LastInterstitial(), nullptr);
    EXPECT_EQ(provider->LastRewarded(), nullptr);
    EXPECT_EQ(musicPauses, 0);
    EXPECT_EQ(musicResumes, 0);
    EXPECT_EQ(bgmPausedFrames, 0);
    EXPECT_GT(bgmPlayingFrames, frames / 2) << "the music played for most of the run";

    // Each format: the first load at the manager's start, then one retry after each failure, each
    // after the promised wait (to within a frame).
    const char* names[] = {"interstitial", "rewarded"};
    for (int i = 0; i < 2; ++i) {
        const LoadTimeline& t = timeline[i];
        ASSERT_GE(t.times.size(), 2u) << names[i];
        double expectedEnd = t.times.front();
        for (size_t n = 1; n < t.times.size(); ++n) {
            EXPECT_NEAR(t.times[n] - t.times[n - 1], PromisedWait(static_cast<int>(n)), 1.5 * kDt)
                << names[i] << ": the wait after failure " << n;
            expectedEnd += PromisedWait(static_cast<int>(n));
        }
        // No retry was skipped at the end: the next one is due after the end of the run.
        EXPECT_GT(t.times.back() + PromisedWait(static_cast<int>(t.times.size())), rt.Time().unscaledTime)
            << names[i];
        EXPECT_EQ(ads->ErrorCount(i == 0 ? AdFormat::Interstitial : AdFormat::Rewarded),
                  static_cast<int>(t.times.size()))
            << names[i];
        EXPECT_NEAR(t.times.back(), expectedEnd, t.times.size() * kDt) << names[i];
    }
    if (seconds >= 66 * 60) {
        // Loads at 0, 30, 60, 90 and 120 s, then after 80 s ... 260 s (the 23rd failure) at 3350 s,
        // then after the longest wait, 270 s, at 3620 and 3890 s.
        for (int i = 0; i < 2; ++i) EXPECT_GE(timeline[i].times.size(), 26u) << names[i];
        EXPECT_GT(report.resumes, 0) << "no suspended game was resumed from the title";
    }

    // The loads work again: each format is loaded by its next retry. (The auto-player is stopped
    // first, at the title between games, so that no screen shows what is loaded before the test does.)
    const double stopAsked = rt.Time().unscaledTime;
    while ((rt.FindObjectOfType<GameController>() != nullptr || TopController::Current() == nullptr) &&
           rt.Time().unscaledTime - stopAsked < 1200)
        Frame();
    ASSERT_EQ(rt.FindObjectOfType<GameController>(), nullptr) << "no way back to the title";
    autoplayNode->Destroy();
    Frame();
    provider->failLoads = false;
    const double recovered = rt.Time().unscaledTime;
    while ((!ads->IsInterstitialLoaded() || !ads->IsRewardVideoLoaded()) &&
           rt.Time().unscaledTime - recovered < 271)
        Frame();
    ASSERT_TRUE(ads->IsInterstitialLoaded());
    ASSERT_TRUE(ads->IsRewardVideoLoaded());
    EXPECT_EQ(ads->ErrorCount(AdFormat::Interstitial), 0);
    EXPECT_EQ(ads->ErrorCount(AdFormat::Rewarded), 0);

    // The rewarded advertisement pauses the music while it is open and resumes it on close; the
    // handler runs once, on the reward. Each closed format is loaded again at once.
    SoundManager::Instance()->PlayBgm(SoundParam::BgmType::Sakuya3);
    Frame();
    ASSERT_NE(Bgm(), nullptr);
    ASSERT_TRUE(Bgm()->IsPlaying());
    int rewards = 0;
    ads->ShowRewardVideo([&rewards] { ++rewards; });
    TestAdsProvider::Showing* rewarded = provider->LastRewarded();
    ASSERT_NE(rewarded, nullptr);
    EXPECT_EQ(rewarded->shows, 1);
    EXPECT_EQ(musicPauses, 1);
    EXPECT_TRUE(Bgm()->IsPaused());
    Frame();
    TestAdsProvider::Earn(*rewarded);
    TestAdsProvider::Close(*rewarded);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(musicResumes, 1);
    EXPECT_TRUE(Bgm()->IsPlaying());
    Frame();
    EXPECT_TRUE(ads->IsRewardVideoLoaded());
    EXPECT_NE(provider->LastRewarded(), rewarded);

    ads->ShowInterstitial();
    TestAdsProvider::Showing* interstitial = provider->LastInterstitial();
    ASSERT_NE(interstitial, nullptr);
    EXPECT_EQ(interstitial->shows, 1);
    EXPECT_EQ(musicPauses, 1) << "the interstitial leaves pausing to the screens";
    EXPECT_TRUE(Bgm()->IsPlaying());
    Frame();
    TestAdsProvider::Close(*interstitial);
    EXPECT_EQ(musicResumes, 2);
    EXPECT_TRUE(Bgm()->IsPlaying());
    Frame();
    EXPECT_TRUE(ads->IsInterstitialLoaded());
    EXPECT_NE(provider->LastInterstitial(), interstitial);
}

}  // namespace
}  // namespace koikoi

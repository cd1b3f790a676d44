// The advertising manager over a provider the test controls: loading at start, the retry routine
// and its waits on a fake clock (the runtime's), music around full-screen formats, the banner flags
// and the rewarded handler.
#include <gtest/gtest.h>

#include <memory>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "services/ads/AdsManager.h"
#include "services/ads/TestAdsProvider.h"

namespace koikoi {
namespace {

using Format = AdsManager::AdFormat;

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ads = &AdsManager::Instance();
        auto owned = std::make_unique<TestAdsProvider>();
        provider = owned.get();
        ads->SetProvider(std::move(owned));
        ads->SetMusicControl({[this] { ++pauses; }, [this] { ++resumes; }});
        Frame();  // the manager starts
    }
    void TearDown() override { rt.Shutdown(); }

    void Frame(double dt = 1.0 / 60) { rt.Tick(dt); }
    // Runs the clock in half-second frames until `predicate` holds or `limit` seconds have passed;
    // returns the seconds it took.
    template <class P>
    double RunUntil(P predicate, double limit) {
        double elapsed = 0;
        while (!predicate() && elapsed < limit) {
            Frame(0.5);
            elapsed += 0.5;
        }
        return elapsed;
    }
    int Loads(Format f) const {
        return f == Format::Interstitial ? provider->interstitialLoads : provider->rewardedLoads;
    }
    TestAdsProvider::Showing* Last(Format f) const {
        return f == Format::Interstitial ? provider->LastInterstitial() : provider->LastRewarded();
    }

    engine::Runtime rt;
    AdsManager* ads = nullptr;
    TestAdsProvider* provider = nullptr;
    int pauses = 0;
    int resumes = 0;
};

TEST(AdsRetryWait, GrowsFromTheFifthFailureUpTo270Seconds) {
    const struct {
        int errors;
        double seconds;
    } cases[] = {{0, 30}, {1, 30}, {4, 30}, {5, 80}, {6, 90}, {10, 130}, {23, 260}, {24, 270}, {40, 270}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AdsManager::RetryWaitSeconds(c.errors), c.seconds) << c.errors;
}

TEST_F(AdsManagerTest, StartCreatesTheBannerAndRequestsEachFullScreenFormatOnce) {
    EXPECT_EQ(provider->initializeCalls, 1);
    EXPECT_EQ(provider->requestConfiguration.testDeviceIds.size(), 2u);
    ASSERT_NE(ads->Banner(), nullptr);
    EXPECT_TRUE(provider->BannerState().loaded);
    EXPECT_EQ(provider->BannerState().position, BannerPosition::BottomLeft);
    EXPECT_FALSE(ads->IsShowBanner());
    EXPECT_EQ(provider->interstitialLoads, 1);
    EXPECT_EQ(provider->rewardedLoads, 1);
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    provider->AnswerLoads();
    EXPECT_TRUE(ads->IsInterstitialLoaded());
    EXPECT_TRUE(ads->IsRewardVideoLoaded());
}

// Both full-screen formats: consecutive failed loads wait 30 s each, then 80 s after the fifth and
// 90 s after the sixth; a success resets the count. (A failed rewarded load is retried too.)
TEST_F(AdsManagerTest, FailedLoadsOfBothFormatsAreRetriedWithGrowingWaits) {
    provider->failLoads = true;
    const Format formats[] = {Format::Interstitial, Format::Rewarded};
    for (int failure = 1; failure <= 7; ++failure) {
        const int before[] = {Loads(Format::Interstitial), Loads(Format::Rewarded)};
        provider->AnswerLoads();  // the pending load of each format fails
        double waited[] = {-1, -1};
        double clock = 0;
        for (Format f : formats) {
            ASSERT_EQ(ads->ErrorCount(f), failure);
            EXPECT_TRUE(ads->IsLoading(f));
        }
        while ((waited[0] < 0 || waited[1] < 0) && clock < 400) {
            Frame(0.5);
            clock += 0.5;
            for (int i = 0; i < 2; ++i)
                if (waited[i] < 0 && Loads(formats[i]) > before[i]) waited[i] = clock;
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(waited[i], AdsManager::RetryWaitSeconds(failure), 0.51)
                << (i == 0 ? "interstitial" : "rewarded") << " after failure " << failure;
            EXPECT_FALSE(ads->IsLoading(formats[i]));
        }
    }
    provider->failLoads = false;
    provider->AnswerLoads();
    for (Format f : formats) EXPECT_EQ(ads->ErrorCount(f), 0);
    EXPECT_TRUE(ads->IsInterstitialLoaded());
    EXPECT_TRUE(ads->IsRewardVideoLoaded());
}

TEST_F(AdsManagerTest, WaitsStayAt270SecondsAfter24Failures) {
    provider->failLoads = true;
    provider->answerAtOnce = true;  // the retries' loads fail as soon as they are made
    provider->AnswerLoads();        // the two loads of the start fail
    const double limit = 300;
    while (ads->ErrorCount(Format::Interstitial) < 24) {
        const int before = provider->interstitialLoads;
        ASSERT_LT(RunUntil([&] { return provider->interstitialLoads > before; }, limit), limit);
    }
    for (int extra = 0; extra < 2; ++extra) {
        const int before = provider->interstitialLoads;
        EXPECT_NEAR(RunUntil([&] { return provider->interstitialLoads > before; }, limit), 270, 0.51);
    }
}

TEST_F(AdsManagerTest, AFailureWhileARetryRunsIsNeitherCountedNorRetriedTwice) {
    provider->AnswerLoads();
    ads->ShowInterstitial();
    TestAdsProvider::Showing* shown = provider->LastInterstitial();
    ASSERT_NE(shown, nullptr);
    TestAdsProvider::FailToShow(*shown);
    EXPECT_EQ(ads->ErrorCount(Format::Interstitial), 1);
    TestAdsProvider::FailToShow(*shown);
    TestAdsProvider::Close(*shown);  // a close during the wait does not reload at once either
    EXPECT_EQ(ads->ErrorCount(Format::Interstitial), 1);
    EXPECT_EQ(provider->interstitialLoads, 1);
    RunUntil([&] { return provider->interstitialLoads > 1; }, 60);
    EXPECT_EQ(provider->interstitialLoads, 2) << "one retry routine, one load";
    Frame(120);
    EXPECT_EQ(provider->interstitialLoads, 2);
}

TEST_F(AdsManagerTest, ClosingReloadsAtOnceWhenOnlineAndAfterTheWaitWhenOffline) {
    provider->AnswerLoads();
    for (Format f : {Format::Interstitial, Format::Rewarded}) {
        SCOPED_TRACE(f == Format::Interstitial ? "interstitial" : "rewarded");
        // Online: the closed advertisement is replaced at once.
        f == Format::Interstitial ? ads->ShowInterstitial() : ads->ShowRewardVideo([] {});
        int before = Loads(f);
        TestAdsProvider::Close(*Last(f));
        EXPECT_EQ(Loads(f), before + 1);
        EXPECT_TRUE(Last(f)->destroyed);
        provider->AnswerLoads();
        // Offline: no reload at once; 30 s later, online again, it loads.
        f == Format::Interstitial ? ads->ShowInterstitial() : ads->ShowRewardVideo([] {});
        provider->networkReachable = false;
        before = Loads(f);
        TestAdsProvider::Close(*Last(f));
        EXPECT_EQ(Loads(f), before);
        EXPECT_TRUE(ads->IsLoading(f));
        Frame(31);
        EXPECT_EQ(Loads(f), before) << "still offline: the routine waits again";
        provider->networkReachable = true;
        EXPECT_NEAR(RunUntil([&] { return Loads(f) > before; }, 60), 29, 1.1);
        EXPECT_EQ(ads->ErrorCount(f), 0) << "being offline counts no failure";
        provider->AnswerLoads();
    }
}

TEST_F(AdsManagerTest, MusicPausesForTheRewardedShowingAndResumesWhenEitherFormatCloses) {
    provider->AnswerLoads();
    ads->ShowInterstitial();
    EXPECT_EQ(pauses, 0) << "the screens fade the music out before an interstitial";
    TestAdsProvider::Close(*provider->LastInterstitial());
    EXPECT_EQ(resumes, 1);

    ads->ShowRewardVideo([] {});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    TestAdsProvider::Close(*provider->LastRewarded());
    EXPECT_EQ(resumes, 2);
}

TEST_F(AdsManagerTest, TheRewardHandlerRunsOnlyWhenTheRewardIsEarned) {
    int rewards = 0;
    ads->ShowRewardVideo([&] { ++rewards; });  // nothing loaded yet
    provider->AnswerLoads();
    EXPECT_EQ(provider->LastRewarded()->shows, 0);

    provider->LastRewarded()->canShow = false;
    ads->ShowRewardVideo([&] { ++rewards; });
    EXPECT_EQ(provider->LastRewarded()->shows, 0);

    provider->LastRewarded()->canShow = true;
    LogCapture log;
    ads->ShowRewardVideo([&] { ++rewards; });
    TestAdsProvider::Close(*provider->LastRewarded());  // closed early: no reward
    EXPECT_EQ(rewards, 0);
    provider->AnswerLoads();
    ads->ShowRewardVideo([&] { ++rewards; });
    TestAdsProvider::Earn(*provider->LastRewarded());
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("Rewarded ad rewarded the user. Type: test, amount: 1."));
}

TEST_F(AdsManagerTest, BannerFlagsAndCorner) {
    ads->ShowBanner();
    ads->ShowBanner();
    EXPECT_EQ(provider->BannerState().showCalls, 1);
    EXPECT_TRUE(ads->IsShowBanner());
    ads->SetBannerPosition(BannerPosition::TopLeft);
    EXPECT_EQ(provider->BannerState().position, BannerPosition::TopLeft);
    LogCapture log;
    ads->HideBanner();
    EXPECT_FALSE(provider->BannerState().visible);
    EXPECT_FALSE(ads->IsShowBanner());
    EXPECT_TRUE(log.Contains("Banner Hide"));
    ads->ShowBanner();
    EXPECT_EQ(provider->BannerState().showCalls, 2);
}

// The title asks for the banner in the frame that makes the manager, before it has started: the
// banner applies the request once it exists. A hide before the banner exists does nothing.
TEST(AdsManagerBeforeStart, BannerRequestsBeforeTheStartApplyWhenTheBannerIsMade) {
    for (bool hideAgain : {false, true}) {
        engine::Runtime rt;
        AdsManager& ads = AdsManager::Instance();
        auto owned = std::make_unique<TestAdsProvider>();
        TestAdsProvider* provider = owned.get();
        ads.SetProvider(std::move(owned));
        ads.HideBanner();
        ads.SetBannerPosition(BannerPosition::TopLeft);
        ads.ShowBanner();
        if (hideAgain) ads.HideBanner();
        EXPECT_FALSE(ads.IsShowBanner());
        rt.Tick(1.0 / 60);
        EXPECT_EQ(ads.IsShowBanner(), !hideAgain);
        EXPECT_EQ(provider->BannerState().visible, !hideAgain);
        EXPECT_EQ(provider->BannerState().position, BannerPosition::TopLeft);
        rt.Shutdown();
    }
}

}  // namespace
}  // namespace koikoi

// The local house promotions: delayed answers, network reachability, the banner at its corner (the
// top one with the board on wide screens), the interstitial's close button, and the rewarded
// countdown that grants the reward only at its end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/RenderContext.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/LocalAdsOverlay.h"
#include "services/ads/LocalAdsProvider.h"

namespace koikoi {
namespace {

using namespace engine;

// Drives the provider inside a real engine runtime that draws into an off-screen surface. A test
// loads an advertisement, steps frames until the answer has come, shows it, then finds its nodes
// by path in the overlay and clicks their buttons. The texts resolve to their own keys, apart from
// the countdown and the promotion count, so assertions compare keys instead of wording. Time
// passes through the ticked frames, which makes the countdown and the delayed loads repeatable.
std::string TestText(std::string_view key) {
    if (key == "ads_reward_countdown") return "{0} s left";
    if (key == "ads_promo_count") return "5";
    return std::string(key);
}

class LocalAdsTest : public ::testing::Test {
protected:
    LocalAdsTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        rt.SetGraphics(Graphics(renderer));
        LocalAdsSettings settings;
        settings.text = TestText;
        // The reward test counts its frames against these six seconds; changing the value shifts
        // its expected countdown texts.
        settings.rewardSeconds = 6;
        provider = std::make_unique<LocalAdsProvider>(settings);
        provider->Initialize();
    }
    ~LocalAdsTest() override {
        // The members outlive this body, so the order is spelled out: the provider goes while the
        // runtime still runs, and the runtime lets go of its graphics before the renderer and then
        // the surface under it are freed.
        provider.reset();
        rt.Shutdown();
        rt.InvalidateGraphics();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Ticks and draws each frame, in that order. At the default step 60 frames make one second, so
    // the 40 frames used for loads are about 0.67 s.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            rt.Tick(dt);
            RenderContext ctx;
            ctx.renderer = renderer;
            ctx.width = 1280;
            ctx.height = 720;
            ctx.runtime = &rt;
            rt.Render(ctx);
        }
    }
    Node* Find(std::string_view path) const { return provider->Overlay()->Root().Find(path); }
    // Calls the button's handler directly, without pointer input, so the active check is what
    // catches a hidden button. A failed assertion leaves only this helper; the calling test goes
    // on.
    void Click(std::string_view path) {
        Node* node = Find(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path;
        node->GetComponent<Button>()->Click();
    }

    // The callback writes to a local variable by reference, so the answer has to arrive within
    // these 40 frames. The caller owns the result, which is null when the load failed or was not
    // answered.
    std::unique_ptr<IInterstitialAd> LoadInterstitial() {
        std::unique_ptr<IInterstitialAd> loaded;
        provider->LoadInterstitial(
            "unit", [&](std::unique_ptr<IInterstitialAd> ad, const AdError*) { loaded = std::move(ad); });
        Frames(40);
        return loaded;
    }
    std::unique_ptr<IRewardedAd> LoadRewarded() {
        std::unique_ptr<IRewardedAd> loaded;
        provider->LoadRewarded(
            "unit", [&](std::unique_ptr<IRewardedAd> ad, const AdError*) { loaded = std::move(ad); });
        Frames(40);
        return loaded;
    }

    // The surface is declared before the renderer because members are initialized in this order
    // and the renderer is created from the surface.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Runtime rt;
    std::unique_ptr<LocalAdsProvider> provider;
};

TEST_F(LocalAdsTest, LoadsAnswerLaterAndFailWithoutNetwork) {
    int answers = 0;
    std::string error;
    provider->LoadInterstitial("unit", [&](std::unique_ptr<IInterstitialAd> ad, const AdError* e) {
        ++answers;
        EXPECT_NE(ad, nullptr);
        EXPECT_EQ(e, nullptr);
    });
    EXPECT_EQ(answers, 0) << "a service answers on a later frame";
    Frames(40);
    EXPECT_EQ(answers, 1);

    provider->SetNetworkReachable(false);
    EXPECT_FALSE(provider->IsNetworkReachable());
    provider->LoadRewarded("unit", [&](std::unique_ptr<IRewardedAd> ad, const AdError* e) {
        ++answers;
        EXPECT_EQ(ad, nullptr);
        ASSERT_NE(e, nullptr);
        error = e->message;
    });
    Frames(40);
    // The count also proves that the failure callback ran; the expectations inside it would pass
    // unnoticed if it were never called.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(error, "No network connection");
}

TEST_F(LocalAdsTest, TheBannerShowsAtItsCornerOnceLoaded) {
    auto banner = provider->CreateBanner("unit", BannerPosition::BottomLeft);
    // Asking before the load is remembered: the banner becomes visible after LoadAd without a
    // second Show.
    banner->Show();
    EXPECT_FALSE(banner->IsVisible()) << "nothing to show before the load";
    banner->LoadAd();
    Frames(40);
    ASSERT_TRUE(banner->IsVisible());
    Node* node = Find(LocalAdsProvider::kBannerName);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->ActiveInHierarchy());
    Rect bounds = RectTransform::Of(*node).CanvasBounds();
    EXPECT_NEAR(bounds.x, 0, 0.5f);
    EXPECT_NEAR(bounds.y, 0, 0.5f) << "bottom-left: the canvas's y grows upwards";

    banner->SetPosition(BannerPosition::TopLeft);
    Frames(1);
    bounds = RectTransform::Of(*node).CanvasBounds();
    // With y growing upwards, the top edge is y plus height, and it has to meet the canvas height
    // of 720.
    EXPECT_NEAR(bounds.y + bounds.height, 720, 0.5f);

    // The top strip (the game's) keeps to the 2:1 middle of wider screens, where the board is; the
    // bottom one (the title's) keeps to the screen's corner.
    struct Shape {
        // Sizes and the safe-area inset are in pixels, unlike the expected left edge below.
        int width, height, insetLeft;
        float topLeft;  // in 720-high units
    };
    // The expected edge is the larger of the margin beside the 2:1 middle and the inset. At
    // 2560x1080 one unit is 1.5 pixels, so the screen is 1706.67 units wide, the middle takes
    // 1440, and half the rest is 133.33. At 3840x1080 the margin is 560, but an inset of 900
    // pixels is 600 units and wins. At 1280x720 the screen is narrower than 2:1, which leaves only
    // the inset.
    for (const Shape shape : {Shape{1280, 720, 0, 0}, Shape{1280, 720, 88, 88}, Shape{2560, 1080, 0, 133.33f},
                              Shape{3840, 1080, 0, 560}, Shape{3840, 1080, 900, 600}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ScreenInfo& screen = rt.Screen();
        screen.width = shape.width;
        screen.height = shape.height;
        screen.safeArea.left = shape.insetLeft;
        Frames(1);
        const float ppu = screen.ReferenceScale();
        bounds = RectTransform::Of(*node).CanvasBounds();
        EXPECT_NEAR(bounds.x, shape.topLeft, 0.5f);
        EXPECT_NEAR(bounds.y + bounds.height, shape.height / ppu, 0.5f);
        banner->SetPosition(BannerPosition::BottomLeft);
        Frames(1);
        // In the bottom corner the 2:1 margin plays no part: 3840x1080 without an inset gives 0
        // here, against 560 at the top.
        EXPECT_NEAR(RectTransform::Of(*node).CanvasBounds().x, shape.insetLeft / ppu, 0.5f);
        banner->SetPosition(BannerPosition::TopLeft);
    }
    rt.Screen() = ScreenInfo{};

    banner->Hide();
    // Hiding keeps the node and only deactivates it; Destroy removes it by the next frame.
    EXPECT_FALSE(node->ActiveSelf());
    banner->Destroy();
    Frames(1);
    EXPECT_EQ(Find(LocalAdsProvider::kBannerName), nullptr);
}

TEST_F(LocalAdsTest, TheInterstitialPromotesAFeatureAndClosesWithItsButton) {
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    int opened = 0, closed = 0, failed = 0;
    FullScreenEvents events;
    events.opened = [&] { ++opened; };
    events.closed = [&] { ++closed; };
    events.failedToShow = [&](const AdError&) { ++failed; };
    ad->SetEvents(events);
    ad->Show();
    Frames(2);
    EXPECT_EQ(opened, 1);
    Node* screen = Find(LocalAdsProvider::kInterstitialName);
    ASSERT_NE(screen, nullptr);
    const Node* title = screen->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->GetText(), "ads_promo_1_title");

    Click(std::string(LocalAdsProvider::kInterstitialName) + "/Panel/" +
          std::string(LocalAdsProvider::kCloseButtonName));
    // The closed event arrives during the click itself, before another frame runs; the node is
    // looked for one frame later.
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(Find(LocalAdsProvider::kInterstitialName), nullptr);

    ad->Show();  // an advertisement is shown once
    Frames(2);
    // The refused second showing is reported through failedToShow and does not count as opened.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(opened, 1);

    auto next = LoadInterstitial();  // the next one presents the next feature
    next->Show();
    Frames(1);
    EXPECT_EQ(Find(std::string(LocalAdsProvider::kInterstitialName) + "/Panel/Title")
                  ->GetComponent<Text>()
                  ->GetText(),
              "ads_promo_2_title");
}

TEST_F(LocalAdsTest, TheRewardIsGrantedOnlyWhenTheCountdownRunsToItsEnd) {
    const std::string root(LocalAdsProvider::kRewardedName);
    for (bool watchToTheEnd : {false, true}) {
        SCOPED_TRACE(watchToTheEnd ? "watched" : "closed early");
        auto ad = LoadRewarded();
        ASSERT_NE(ad, nullptr);
        ASSERT_TRUE(ad->CanShowAd());
        int rewards = 0, closed = 0;
        FullScreenEvents events;
        events.closed = [&] { ++closed; };
        ad->SetEvents(events);
        ad->Show([&](const AdReward& reward) {
            ++rewards;
            EXPECT_EQ(reward.amount, 1);
        });
        EXPECT_FALSE(ad->CanShowAd());
        Frames(1);
        const Text* countdown = Find(root + "/Panel/Countdown")->GetComponent<Text>();
        EXPECT_EQ(countdown->GetText(), "6 s left");
        // With the frame before, 151 frames or about 2.52 s have passed. The 3.48 s left read as
        // 4, so the text rounds up.
        Frames(150);  // 2.5 s
        EXPECT_EQ(countdown->GetText(), "4 s left");
        if (!watchToTheEnd) {
            Click(root + "/Panel/CloseEarly");
            // 400 frames are about 6.7 s, longer than the whole countdown, so a countdown still
            // running after the early close would grant its reward here.
            Frames(400);
            EXPECT_EQ(rewards, 0);
            EXPECT_EQ(closed, 1);
            continue;
        }
        // 1 + 150 + 210 frames make 361, about 6.02 s, just beyond the end.
        Frames(210);  // past 6 s
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(closed, 0) << "the player closes it";
        EXPECT_EQ(Find(root + "/Panel/Heading")->GetComponent<Text>()->GetText(), "ads_reward_granted");
        EXPECT_FALSE(Find(root + "/Panel/CloseEarly")->ActiveSelf());
        Click(root + "/Panel/" + std::string(LocalAdsProvider::kCloseButtonName));
        // Another second after closing shows that neither the reward nor the closed event is sent
        // twice.
        Frames(60);
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(LocalAdsTest, ADestroyedAdvertisementSendsNothingMore) {
    auto ad = LoadInterstitial();
    int closed = 0;
    FullScreenEvents events;
    events.closed = [&] { ++closed; };
    ad->SetEvents(events);
    ad->Show();
    Frames(1);
    // Destroying an advertisement that is still on screen takes its node away but, unlike the
    // close button, sends no closed event.
    ad->Destroy();
    Frames(1);
    EXPECT_EQ(Find(LocalAdsProvider::kInterstitialName), nullptr);
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace koikoi

// An open interstitial and a scene change started behind it (the game-over button, suspension, the
// title's resume): the advertisement stays on top while the wipe closes and opens under it, and is
// gone only when it is closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../frame/FrameFixture.h"
#include "engine/ui/Button.h"
#include "services/ads/LocalAdsOverlay.h"
#include "services/ads/LocalAdsProvider.h"

namespace koikoi {
namespace {

class AdOverWipe : public ::testing::Test, public test::FrameFixture {
protected:
    AdOverWipe() : FrameFixture(true) {
        LoadResident();
        rt.Scenes().Load("ScreenA");
        Frames(3);
        LocalAdsSettings settings;
        settings.text = [](std::string_view key) { return key == "ads_promo_count" ? "5" : std::string(key); };
        provider = std::make_unique<LocalAdsProvider>(settings);
        provider->Initialize();
    }
    ~AdOverWipe() override { provider.reset(); }

    engine::Node* Ad() const { return provider->Overlay()->Root().Find(LocalAdsProvider::kInterstitialName); }

    std::unique_ptr<LocalAdsProvider> provider;
};

TEST_F(AdOverWipe, AnOpenInterstitialStaysOnTopThroughASceneChangeUntilClosed) {
    std::unique_ptr<IInterstitialAd> ad;
    provider->LoadInterstitial("unit", [&](std::unique_ptr<IInterstitialAd> loaded, const AdError*) {
        ad = std::move(loaded);
    });
    FramesUntil([&] { return ad != nullptr; });
    ASSERT_NE(ad, nullptr);
    int opened = 0, closed = 0;
    FullScreenEvents events;
    events.opened = [&] { ++opened; };
    events.closed = [&] { ++closed; };
    ad->SetEvents(events);
    ad->Show();
    Frames(2);
    ASSERT_NE(Ad(), nullptr);
    // A point of the advertisement's panel, away from its texts and pictures.
    const int x = 640 - 470, y = 360;
    Render();
    const std::uint32_t shown = PixelAt(x, y);

    ASSERT_TRUE(Transitions().TransitionScene("ScreenB", false));
    int covered = 0, frames = 0;
    while (frames++ < 200 &&
           !(Canvas().GetFadeState() == FadeParam::FadeState::FadeoutFinish && !Transitions().IsChanging())) {
        Frame();
        Render();
        if (Canvas().IsFadeModalEnable() && Canvas().Progress() < 0.05f) ++covered;
        ASSERT_EQ(PixelAt(x, y), shown) << "frame " << frames << ", wipe progress " << Canvas().Progress();
    }
    EXPECT_GT(covered, 0) << "the wipe closed fully";
    EXPECT_EQ(ScreenScene(), "ScreenB");
    ASSERT_NE(Ad(), nullptr) << "open until closed";
    EXPECT_EQ(opened, 1);

    Ad()->Find("Panel/" + std::string(LocalAdsProvider::kCloseButtonName))->GetComponent<engine::Button>()->Click();
    Frames(2);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace koikoi

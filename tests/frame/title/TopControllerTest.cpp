// The title screen in a run of the frame: every button's scene change and banner, the resume dialog
// with its interstitial rule, the back key and the quit dialog, the games-service notice, the safe
// area, and the opening.
#include <gtest/gtest.h>

#include <SDL.h>

#include "TitleHarness.h"
#include "engine/ui/Text.h"
#include "frame/title/SaveNotice.h"
#include "services/IGamesService.h"
#include "services/SocialManager.h"

namespace koikoi {
namespace {

using test::TitleHarness;

std::string CanvasPath(const char* name) {
    return std::string(TitleNames::kCanvas) + "/" + name;
}

// Play, then the endless run on the choice of mode.
void PlayEndless(TitleHarness& h) {
    h.Tap(CanvasPath(TitleNames::kStartButton));
    h.Tap(CanvasPath("ModePanel/Choice/EndlessHolder/Endless"));
}

TEST(Title, OpensWithMusicBannerAndTheCardAnimation) {
    TitleHarness h;
    AdsManager& ads = AdsManager::Instance();
    EXPECT_TRUE(ads.IsShowBanner());
    EXPECT_EQ(h.ads->BannerState().position, BannerPosition::BottomLeft);
    EXPECT_EQ(SoundManager::Instance()->CurrentBgmType(), SoundParam::BgmType::Sakuya3);
    h.Frames(200);  // past the 1 s fade and the 0.5 s + 1 s + 1.5 s of the card animation
    EXPECT_FALSE(h.Title().blackFade->GetNode().ActiveSelf()) << "the black cover is gone after its fade";
    for (size_t i = 0; i < h.Title().fudas.size(); ++i)
        EXPECT_NEAR(h.Title().fudas[i]->LocalEulerAngles().z, (-20.0f + 10.0f * i) * engine::kPi / 180, 1e-3)
            << i;
    EXPECT_NE(h.Title().tatami->LocalEulerAngles().y, 0.0f) << "the mat turns";
}

// Each button leads to its screen with the banner hidden; the scenes that do not exist in a real run
// fall back to the title through the transition manager.
TEST(Title, ButtonsChangeToTheirScenesAndHideTheBanner) {
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {
        {TitleNames::kCollectionButton, "Collection"},   {TitleNames::kHelpButton, "Help"},
        {TitleNames::kAchievementButton, "Achievement"}, {TitleNames::kRecordsButton, "Records"},
        {TitleNames::kSettingsButton, "Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TitleHarness h;
        h.Tap(CanvasPath(c.button));
        EXPECT_FALSE(AdsManager::Instance().IsShowBanner());
        ASSERT_TRUE(
            h.RunUntil([&] { return TitleHarness::CurrentScene() == c.scene && TitleHarness::IsOpen(); }));
        EXPECT_EQ(TransitionSceneManager::Instance()->GetPreSceneName(), "Top");
    }
}

TEST(Title, StartingAFreshGameKeepsTheBannerOnlyFromTenGamesOn) {
    for (int played : {9, 10}) {
        SCOPED_TRACE(played);
        TitleHarness h;
        SaveDataManager::Instance().RecordsData().PlayCount = played;
        PlayEndless(h);
        EXPECT_FALSE(h.DialogShown(TitleNames::kResumeDialog));
        EXPECT_EQ(AdsManager::Instance().IsShowBanner(), played >= 10);
        if (played >= 10) {
            EXPECT_EQ(h.ads->BannerState().position, BannerPosition::TopLeft);
        }
        ASSERT_TRUE(
            h.RunUntil([] { return TitleHarness::CurrentScene() == "Game" && TitleHarness::IsOpen(); }));
        EXPECT_EQ(h.ads->LastInterstitial()->shows, 0) << "no interstitial without the resume dialog";
    }
}

// Resuming always shows a loaded interstitial; starting afresh shows it in 30 of 100 draws. With an
// interstitial the change to the game follows 0.3 s later.
TEST(Title, TheResumeDialogShowsAnInterstitialByItsChance) {
    const struct {
        bool resume;
        int draw;
        bool shown;
    } cases[] = {{true, 0, true},   {true, 99, true},   {false, 0, true},
                 {false, 29, true}, {false, 30, false}, {false, 99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.resume ? "resume" : "new game") << " draw " << c.draw);
        TitleHarness h;
        SaveDataManager::Instance().GameData().Enabled = true;
        h.Title().SetAdvertisementDraw([&] { return c.draw; });
        PlayEndless(h);
        ASSERT_TRUE(h.DialogShown(TitleNames::kResumeDialog));
        h.Frames(30);  // the dialog fades in
        const char* answer = c.resume ? "/Panel/OkButton" : "/Panel/CancelButton";
        h.Tap(CanvasPath(TitleNames::kResumeDialog) + answer);
        EXPECT_EQ(SaveDataManager::Instance().GameData().Enabled, c.resume);
        EXPECT_EQ(h.ads->LastInterstitial()->shows, c.shown ? 1 : 0);
        EXPECT_EQ(SoundManager::Instance()->IsFadingOut(), true);
        // The change starts at once, or 0.3 s after the interstitial.
        EXPECT_EQ(TitleHarness::IsOpen(), c.shown);
        if (c.shown) {
            h.Frames(12);
            EXPECT_TRUE(TitleHarness::IsOpen()) << "still waiting the 0.3 s";
            h.Frames(10);
            EXPECT_FALSE(TitleHarness::IsOpen());
        }
        ASSERT_TRUE(
            h.RunUntil([] { return TitleHarness::CurrentScene() == "Game" && TitleHarness::IsOpen(); }));
    }
}

// Play offers both modes, the one chosen last on top; the classic panel keeps its length and rules in
// the classic record and starts the game scene, a new match giving up the suspended one; the back key
// steps back out of the panels.
TEST(Title, PlayOffersBothModesAndTheClassicPanelStartsAMatch) {
    const auto top = [](TitleHarness& h, const char* mode) {
        return engine::RectTransform::Of(*h.Find(CanvasPath("ModePanel/Choice/") + mode + "Holder"))
                   .AnchoredPosition()
                   .y > 0;
    };
    {
        TitleHarness h;
        h.Tap(CanvasPath(TitleNames::kStartButton));
        ASSERT_TRUE(h.DialogShown("ModePanel"));
        EXPECT_TRUE(top(h, "Endless")) << "the endless run first for a new player";
        h.Tap(CanvasPath("ModePanel/Choice/ClassicHolder/Classic"));
        EXPECT_FALSE(h.Find(CanvasPath("ModePanel/Classic/ResumeHolder"))->ActiveSelf()) << "nothing to resume";
        h.PressKey(SDLK_ESCAPE);
        EXPECT_TRUE(h.Find(CanvasPath("ModePanel/Choice"))->ActiveSelf()) << "back to the choice";
        h.PressKey(SDLK_ESCAPE);
        EXPECT_FALSE(h.DialogShown("ModePanel"));
        EXPECT_FALSE(h.DialogShown(TitleNames::kQuitDialog));
    }
    TitleHarness h;
    ClassicSaveData& classic = SaveDataManager::Instance().ClassicData();
    classic.LastMode = 1;
    classic.Enabled = true;  // a suspended match, given up by the new one
    h.Tap(CanvasPath(TitleNames::kStartButton));
    EXPECT_TRUE(top(h, "Classic")) << "the mode chosen last first";
    h.Tap(CanvasPath("ModePanel/Choice/ClassicHolder/Classic"));
    EXPECT_TRUE(h.Find(CanvasPath("ModePanel/Classic/ResumeHolder"))->ActiveSelf());
    // The rules' labels are as legible as the panel's other controls'.
    const auto label = [&](const std::string& button) {
        return h.Find(CanvasPath("ModePanel/Classic/") + button + "Holder/" + button + "/Label")
            ->GetComponent<engine::Text>()
            ->fontSize;
    };
    for (const char* rule : {"Rule0", "Rule1", "Rule2", "Rule3"}) EXPECT_GE(label(rule), label("Length3")) << rule;
    h.Tap(CanvasPath("ModePanel/Classic/Length3Holder/Length3"));
    h.Tap(CanvasPath("ModePanel/Classic/Rule3Holder/Rule3"));
    h.Tap(CanvasPath("ModePanel/Classic/StartHolder/Start"));
    EXPECT_EQ(classic.MatchRules.months, 3);
    EXPECT_TRUE(classic.MatchRules.dealerPrivilege);
    EXPECT_FALSE(classic.Enabled);
    EXPECT_EQ(classic.LastMode, 1);
    ASSERT_TRUE(h.RunUntil([] { return TitleHarness::CurrentScene() == "Game" && TitleHarness::IsOpen(); }));
}

TEST(Title, BackKeyClosesTheResumeDialogFirstThenAsksToQuit) {
    TitleHarness h;
    SaveDataManager::Instance().GameData().Enabled = true;
    PlayEndless(h);
    ASSERT_TRUE(h.DialogShown(TitleNames::kResumeDialog));
    h.PressKey(SDLK_ESCAPE);
    h.Frames(30);
    EXPECT_FALSE(h.DialogShown(TitleNames::kResumeDialog));
    EXPECT_FALSE(h.DialogShown(TitleNames::kQuitDialog));
    h.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(h.DialogShown(TitleNames::kQuitDialog));
    h.Frames(30);
    h.Tap(CanvasPath(TitleNames::kQuitDialog) + "/Panel/CancelButton");
    h.Frames(30);
    EXPECT_FALSE(h.DialogShown(TitleNames::kQuitDialog));
    EXPECT_FALSE(h.rt.QuitRequested());
    h.PressKey(SDLK_ESCAPE);
    h.Frames(30);
    h.Tap(CanvasPath(TitleNames::kQuitDialog) + "/Panel/OkButton");
    EXPECT_TRUE(h.rt.QuitRequested());
}

class FakeGamesService : public IGamesService {
public:
    explicit FakeGamesService(bool signedIn, int* views) : _signedIn(signedIn), _views(views) {}
    void Activate() override {}
    void Authenticate(AuthCallback done) override { done(false, "offline"); }
    bool IsAuthenticated() const override { return _signedIn; }
    void ReportScore(std::string_view, std::int64_t, ReportCallback done) override { done(true); }
    void ShowLeaderboardUI() override { ++*_views; }

private:
    bool _signedIn;
    int* _views;
};

// Signed in, the ranking button opens the leaderboards; otherwise it shows the notice only.
TEST(Title, RankingOpensTheLeaderboardsOrTheSignInNotice) {
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "not signed in");
        TitleHarness h;
        int views = 0;
        SocialManager::Instance().SetService(std::make_unique<FakeGamesService>(signedIn, &views));
        h.Tap(CanvasPath(TitleNames::kRankingButton));
        EXPECT_EQ(views, signedIn ? 1 : 0);
        EXPECT_EQ(h.DialogShown(TitleNames::kSocialDialog), !signedIn);
        EXPECT_EQ(TitleHarness::CurrentScene(), "Top");
        if (signedIn) continue;
        const engine::Node* message = h.Find(CanvasPath(TitleNames::kSocialDialog) + "/Panel/Message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetComponent<engine::Text>()->GetText(),
                  MessageManager::Instance().Get("need_signin_gamesvc"));
        h.Frames(30);
        h.Tap(CanvasPath(TitleNames::kSocialDialog) + "/Panel/OkButton");
        h.Frames(30);
        EXPECT_FALSE(h.DialogShown(TitleNames::kSocialDialog));
    }
}

// Each column moves in by the inset at its side, down by the top inset and up by the bottom one.
TEST(Title, SafeAreaMovesTheEdgeButtonsInwards) {
    TitleHarness plain;
    std::vector<engine::Vec3> before;
    for (auto& ref : plain.Title().leftButton) before.push_back(ref->LocalPosition());
    for (auto& ref : plain.Title().rightButton) before.push_back(ref->LocalPosition());
    plain.rt.Shutdown();

    TitleHarness inset(1280, 720, engine::SafeAreaInsets{80, 10, 40, 4});
    size_t i = 0;
    for (auto& ref : inset.Title().leftButton) {
        EXPECT_NEAR(ref->LocalPosition().x - before[i].x, 80, 1e-3);
        EXPECT_NEAR(ref->LocalPosition().y - before[i].y, -6, 1e-3);
        ++i;
    }
    for (auto& ref : inset.Title().rightButton) {
        EXPECT_NEAR(ref->LocalPosition().x - before[i].x, -40, 1e-3);
        EXPECT_NEAR(ref->LocalPosition().y - before[i].y, -6, 1e-3);
        ++i;
    }
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Saved data that could not be read or written is told once, on the title: inside the safe area, clear
// of the logo and every button, at the narrowest and widest screens.
TEST(Title, SavedDataProblemsAreToldOnceClearOfTheButtons) {
    const struct {
        int width, height;
        engine::SafeAreaInsets safe;
    } screens[] = {{1280, 720, {}}, {960, 720, {}}, {1680, 720, {}}, {1280, 720, {0, 60, 90, 0}}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        TitleHarness title(screen.width, screen.height, screen.safe);
        const std::string panelPath = CanvasPath("SaveNoticePanel");
        ASSERT_NE(title.Find(panelPath), nullptr);
        EXPECT_FALSE(title.Find(panelPath)->ActiveSelf()) << "nothing to tell";

        SaveDataManager& data = SaveDataManager::Instance();
        data.AddProblem({SaveProblem::Kind::RecordsSetAside, StoreFailure::Other, {"temp3", "temp5"}, ""});
        data.AddProblem({SaveProblem::Kind::NotSaved, StoreFailure::DiskFull, {}, ""});
        TransitionSceneManager::Instance()->TransitionSceneImmediate("Top");
        title.Frames(3);
        ASSERT_TRUE(title.RunUntil([] { return TitleHarness::IsOpen(); }));
        engine::Node* panel = title.Find(panelPath);
        ASSERT_TRUE(panel && panel->ActiveSelf());
        const std::string text = title.Title().saveNotice->Shown();
        EXPECT_NE(text.find("(records, collection)"), std::string::npos) << text;
        EXPECT_NE(text.find("the disk is full. Progress will not be kept this session."), std::string::npos)
            << text;

        const engine::Canvas* canvas = panel->GetComponentInParent<engine::Canvas>();
        const float ppu = canvas->PixelsPerUnit();
        const engine::Rect r = engine::RectTransform::Of(*panel).CanvasBounds();
        EXPECT_LE(r.x + r.width, canvas->Size().x - screen.safe.right / ppu);
        EXPECT_LE(r.y + r.height, canvas->Size().y - screen.safe.top / ppu);
        for (const char* name :
             {TitleNames::kStartButton, "Logo", TitleNames::kCollectionButton, TitleNames::kHelpButton,
              TitleNames::kAchievementButton, TitleNames::kRecordsButton, TitleNames::kSettingsButton,
              TitleNames::kRankingButton}) {
            engine::Node* node = title.Find(CanvasPath(name));
            ASSERT_NE(node, nullptr) << name;
            EXPECT_FALSE(Overlap(r, engine::RectTransform::Of(*node).CanvasBounds())) << name;
        }

        title.Tap(panelPath + "/OkButton");
        EXPECT_FALSE(title.Find(panelPath)->ActiveSelf()) << "closed by its button";
        TransitionSceneManager::Instance()->TransitionSceneImmediate("Top");
        title.Frames(3);
        EXPECT_FALSE(title.Find(panelPath)->ActiveSelf()) << "told once";
        title.rt.Shutdown();
    }
}

}  // namespace
}  // namespace koikoi

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "MetaSceneFixture.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/AtomicDataList.h"
#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/Hanga.h"
#include "meta/gacha/ChestController.h"
#include "meta/gacha/ChestParticles.h"
#include "meta/gacha/GachaController.h"
#include "meta/gacha/GachaUi.h"
#include "meta/gacha/HangaGacha.h"

namespace koikoi {
namespace {

using engine::Vec3;

// A rewarded advertisement that the test lets the player watch to the end, or not.
class FakeRewardedAd : public GachaRewardedAd {
public:
    bool loaded = true;
    int shows = 0;
    std::function<void()> onRewarded;
    bool IsRewardVideoLoaded() const override { return loaded; }
    void ShowRewardVideo(std::function<void()> handler) override {
        // With no video loaded the handler is dropped and shows stays as it was, so shows counts
        // only advertisements that really started.
        if (!loaded) return;
        ++shows;
        // The handler is kept, not run: the test calls it to grant the reward, or clears it to
        // stand for a player who closed the video early. A later show replaces it.
        onRewarded = std::move(handler);
    }
};

class GachaControllerTest : public ::testing::Test, public test::MetaSceneFixture {
protected:
    // Without a renderer the pictures do not load; their warnings are not the subject here.
    GachaControllerTest() : MetaSceneFixture(false) { Log::SetMinLevel(LogLevel::Error); }
    ~GachaControllerTest() override { Log::SetMinLevel(_level); }
    // Member initialisers run before the constructor's body, so this holds the level from before
    // it is raised to Error, and the destructor can put it back.
    LogLevel _level = Log::MinLevel();

    FakeRewardedAd& InstallAd() {
        auto ad = std::make_unique<FakeRewardedAd>();
        // Taken before the move, because ad is null afterwards; the test uses the reference to
        // steer the object it has handed over.
        FakeRewardedAd& ref = *ad;
        GachaRewardedAd::Set(std::move(ad));
        return ref;
    }
    // Changes to the draw and runs the frame on which its controller starts; the scene's clock
    // counts from there.
    GachaController* EnterDraw() {
        Transitions().TransitionScene("Gacha", false);
        // The search accepts any GachaController, so a test that draws repeatedly must leave the
        // previous draw's scene before calling this again.
        FramesUntil([&] { return rt.FindObjectOfType<GachaController>() != nullptr; });
        engine::Ref<GachaController> c = rt.FindObjectOfType<GachaController>();
        Frame();
        return c.Get();
    }
    // Whether the draw found nothing and left for the title at once.
    bool LeftAtOnce() {
        // Both conditions matter: a title reached only when the 60 frames are used up counts as
        // late, not as leaving at once.
        const int frames = FramesUntil([&] { return ScreenScene() == "Top"; }, 60);
        return ScreenScene() == "Top" && frames < 60;
    }
    // What storage holds now.
    AtomicDataList Stored() {
        // A new list is filled from storage, so changes that the manager holds but has not saved
        // do not show up in it.
        AtomicDataList stored;
        stored.LoadAll();
        return stored;
    }
    // Marks prints as owned from the front of the rank's list and leaves the last `keep`
    // uncollected. This changes the manager's data only; nothing is saved here.
    void CollectAllBut(int rank, int keep) {
        const auto prints = MasterDataManager::Instance().HangaDataBase().GetRankList(rank);
        // The sum avoids an unsigned subtraction that would wrap when keep exceeds the list. With
        // 5 prints and keep 2, indices 0 to 2 are marked; with 3 prints and keep 5, none are.
        for (size_t i = 0; i + static_cast<size_t>(keep) < prints.size(); ++i)
            Collection().SetCollected(rank, prints[i].File, 1);
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

TEST_F(GachaControllerTest, ThePresentationRunsToItsTimetableAndThePrintIsOwnedOnlyFromItsRecording) {
    Save().GameData().Score = 150;
    GachaController* c = EnterDraw();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->HangaInfo());
    const HangaMasterInfo drawn = *c->HangaInfo();
    EXPECT_EQ(c->Rank(), 3);
    EXPECT_EQ(drawn.Rank, 3);
    EXPECT_EQ(drawn.Page, 1) << "a rank's first print comes from page 1";
    ChestController& chest = *c->chestController;
    engine::Node& camera = engine::Camera::Main(rt)->GetNode();
    const Vec3 cameraStart = camera.LocalPosition();
    EXPECT_TRUE(chest.IsLocked());

    Seconds(0.45);
    EXPECT_EQ(camera.LocalPosition(), cameraStart);
    Seconds(1.1);  // 1.55
    EXPECT_LT(Distance(camera.LocalPosition(), GachaController::kCameraPosition), 1e-4f);
    EXPECT_NEAR(camera.LocalEulerAngles().x, 27 * engine::kPi / 180, 1e-3);
    EXPECT_EQ(chest.ShakeCount(), 0);
    // The closed lid: its hinge, its band with the brackets, the back of its dome not drawn.
    engine::Node& hinge = *chest.lidHinge;
    engine::Node* band = hinge.Find("LidFront");
    ASSERT_NE(band, nullptr);
    const Vec3 hingeClosed = hinge.Position(), bandClosed = band->Position();
    EXPECT_EQ(chest.lidBack->Alpha(), 0);
    Seconds(0.25);  // 1.8: the locked chest shakes and stays shut
    EXPECT_EQ(chest.ShakeCount(), 1);
    EXPECT_FALSE(chest.IsOpened());
    Seconds(1.0);  // 2.8: unlocked and open
    EXPECT_FALSE(chest.IsLocked());
    EXPECT_TRUE(chest.IsOpened());
    EXPECT_TRUE(chest.IsOpenedFlag());
    EXPECT_TRUE(chest.particles->IsPlaying());
    HangaGacha& stage = *c->hanga;
    Seconds(0.55);  // 3.35: the print has risen
    // The lid has turned about its hinge, which stayed where it was: the band, as far from the hinge
    // as before, has swung up and back, and the inside of the lid shows.
    EXPECT_LT(Distance(hinge.Position(), hingeClosed), 1e-6f);
    EXPECT_NEAR(Distance(band->Position(), hinge.Position()), Distance(bandClosed, hingeClosed), 1e-5f);
    EXPECT_GT(band->Position().y, bandClosed.y + Distance(bandClosed, hingeClosed) * 0.5f);
    EXPECT_GT(band->Position().z, hingeClosed.z);
    EXPECT_EQ(chest.lidBack->Alpha(), 1);
    EXPECT_LT(Distance(stage.GetNode().LocalPosition(), GachaController::kRisePosition), 1e-4f);
    EXPECT_LT(Distance(stage.GetNode().LocalScale(), GachaController::kRiseScale), 1e-5f);
    GachaUi& ui = *c->gachaUi;
    EXPECT_FALSE(ui.GetNode().ActiveSelf());
    Seconds(0.85);  // 4.2: the print on the screen, the fade starting
    EXPECT_TRUE(ui.GetNode().ActiveSelf());
    EXPECT_GT(ui.hanga->Turn(), 90) << "still showing its back";
    EXPECT_TRUE(c->fade->GetNode().ActiveSelf());
    EXPECT_LT(c->fade->color.a, 0.3f);
    Seconds(1.0);  // 5.2
    EXPECT_NEAR(ui.hanga->Turn(), GachaUi::kEndTurnDegrees, 1e-3);
    EXPECT_LT(Distance(ui.hanga->GetNode().LocalPosition(), {0, 0, 0}), 1e-3f);
    EXPECT_NEAR(c->fade->color.a, 1, 1e-4);
    EXPECT_TRUE(chest.GetNode().ActiveSelf());
    Seconds(0.5);  // 5.7: the stage goes, the print settles
    EXPECT_FALSE(chest.GetNode().ActiveSelf());
    EXPECT_FALSE(c->tatami->ActiveSelf());
    EXPECT_TRUE(c->explanationGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(c->buttonGroup->GetNode().ActiveSelf());
    Seconds(0.3);  // 6.0: the buttons, not yet recorded
    EXPECT_TRUE(c->buttonGroup->GetNode().ActiveSelf());
    EXPECT_LT(Distance(ui.hanga->GetNode().LocalPosition(), GachaUi::kRestPosition), 1e-3f);
    EXPECT_NEAR(ui.hanga->GetNode().LocalScale().x, GachaUi::kRestScale, 1e-4);
    EXPECT_FALSE(c->IsRecorded());
    EXPECT_FALSE(Collection().IsCollected(3, drawn.File));
    EXPECT_FALSE(Stored().CollectionData().IsCollected(3, drawn.File));
    Seconds(0.25);  // 6.25
    EXPECT_TRUE(c->IsRecorded());
    EXPECT_TRUE(Collection().IsCollected(3, drawn.File));
    EXPECT_TRUE(Collection().IsNewBadge(3, drawn.File));
    EXPECT_TRUE(Stored().CollectionData().IsCollected(3, drawn.File)) << "saved at once";
    EXPECT_EQ(CollectionController::StartRank(), 3);
    EXPECT_EQ(CollectionController::StartPage(), drawn.Page);
    EXPECT_GT(AchievementManager::Instance().GetClearPoint(), 0) << "the first print of rank S";
}

TEST_F(GachaControllerTest, TheFinalScoreDecidesTheRankAndANineGetsNoDraw) {
    // The scores sit on both sides of each threshold: 9 and 10, 59 and 60, 119 and 120. Rank 0
    // stands for no draw.
    const std::pair<int, int> cases[] = {{9, 0}, {10, 1}, {59, 1}, {60, 2}, {119, 2}, {120, 3}, {400, 3}};
    for (const auto& [score, rank] : cases) {
        SCOPED_TRACE(score);
        // All cases share one runtime. Without the reset, the print won with score 10 would still
        // be owned at score 59, also rank 1, and the count of one below would become two.
        Save().ResetAllData();
        Save().GameData().Score = score;
        GachaController* c = EnterDraw();
        if (rank == 0) {
            EXPECT_TRUE(LeftAtOnce());
            Settle("Top");
            EXPECT_EQ(Collection().GetCollectedList(1).size(), 0u);
            continue;
        }
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->HangaInfo());
        EXPECT_EQ(c->HangaInfo()->Rank, rank);
        // Just past the recording, so exactly one print of the rank must now be owned.
        Seconds(6.3);
        EXPECT_EQ(Collection().GetCollectedList(rank).size(), 1u);
        // Leaves the scene so that the next EnterDraw cannot pick up this case's controller.
        Open("Top");
    }
}

TEST_F(GachaControllerTest, WithEveryPrintOfTheRankOwnedTheDrawLeavesForTheTitleAtOnce) {
    CollectAllBut(1, 0);
    const size_t owned = Collection().GetCollectedList(1).size();
    Save().GameData().Score = 30;
    EnterDraw();
    EXPECT_TRUE(LeftAtOnce());
    Settle("Top");
    EXPECT_EQ(Collection().GetCollectedList(1).size(), owned);
}

TEST_F(GachaControllerTest, TheExtraDrawIsOfferedOnlyWhenAnAdIsReadyItIsUnusedAndAnotherPrintIsLeft) {
    struct Case {
        bool loaded;
        bool rewarded;
        int left;  // uncollected prints of the rank before the draw; 0: all
        bool offered;
    };
    const Case cases[] = {
        {true, false, 0, true}, {false, false, 0, false}, {true, true, 0, false},
        {true, false, 2, true}, {true, false, 1, false},  // the drawn print was the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("loaded {0} rewarded {1} left {2}", c.loaded, c.rewarded, c.left));
        // Must come before the settings below, as it clears the prints and the Rewarded flag left
        // by the previous case.
        Save().ResetAllData();
        // Here 0 means that no print is marked, whereas passing 0 to CollectAllBut would mark
        // every one.
        if (c.left > 0) CollectAllBut(2, c.left);
        Save().GameData().Score = 70;
        Save().GameData().Rewarded = c.rewarded;
        InstallAd().loaded = c.loaded;
        GachaController* g = EnterDraw();
        ASSERT_NE(g, nullptr);
        // At this time the buttons show but the print is not recorded. With one print left, the
        // collection still lacks it, yet no extra draw may be offered: the drawn print already
        // counts as taken.
        Seconds(6.0);
        EXPECT_EQ(g->retryGacha->GetNode().ActiveSelf(), c.offered);
        Open("Top");
    }
}

TEST_F(GachaControllerTest, AWatchedAdvertisementStoresTheUsedExtraDrawThenDrawsOnceMore) {
    FakeRewardedAd& ad = InstallAd();
    Save().GameData().Score = 15;
    GachaController* first = EnterDraw();
    ASSERT_NE(first, nullptr);
    const int firstPrint = first->HangaInfo()->File;
    Seconds(6.4);
    ASSERT_TRUE(first->retryGacha->GetNode().ActiveSelf());

    // Closed before its end: no reward, nothing happens.
    Tap(first->retryGacha->GetNode());
    EXPECT_EQ(ad.shows, 1);
    ad.onRewarded = nullptr;
    Seconds(1);
    EXPECT_EQ(ScreenScene(), "Gacha");
    EXPECT_FALSE(Save().GameData().Rewarded);

    Tap(first->retryGacha->GetNode());
    ASSERT_TRUE(ad.onRewarded);
    ad.onRewarded();
    Seconds(0.25);
    EXPECT_FALSE(Save().GameData().Rewarded) << "set 0.3 s after the reward";
    Seconds(0.1);
    EXPECT_TRUE(Save().GameData().Rewarded);
    EXPECT_TRUE(Stored().GameData().Rewarded) << "stored before the second draw starts";
    EXPECT_EQ(Stored().GameData().OwedGachaRank, 1) << "the extra draw is owed until it is given";
    GachaController* second = nullptr;
    FramesUntil([&] {
        second = rt.FindObjectOfType<GachaController>();
        return second && second != first && second->HangaInfo();
    });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Rank(), 1);
    EXPECT_NE(second->HangaInfo()->File, firstPrint);
    Frame();
    Seconds(6.3);
    EXPECT_FALSE(second->retryGacha->GetNode().ActiveSelf()) << "once per game";
    EXPECT_EQ(Stored().CollectionData().GetCollectedList(1).size(), 2u);
    EXPECT_EQ(Stored().GameData().OwedGachaRank, 0);
}

// A draw owed by a run that stopped between its game over and the recording of the print is made at
// its rank, whatever the score now says; the print and the settled debt are one write, so it is given
// exactly once. A debt that no print is left to pay is settled at once.
TEST_F(GachaControllerTest, AnOwedDrawIsMadeAtItsRankAndSettledInTheWriteThatRecordsThePrint) {
    Save().GameData().Score = 3;
    Save().GameData().OwedGachaRank = 2;
    Save().SaveAllData();
    GachaController* c = EnterDraw();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->HangaInfo());
    EXPECT_EQ(c->Rank(), 2);
    Seconds(5.0);
    Save().SaveAllData();  // what quitting here stores
    EXPECT_EQ(Stored().GameData().OwedGachaRank, 2) << "still owed before the recording";
    EXPECT_TRUE(Stored().CollectionData().GetCollectedList(2).empty());
    Seconds(1.3);
    AtomicDataList stored = Stored();
    EXPECT_EQ(stored.GameData().OwedGachaRank, 0);
    EXPECT_EQ(stored.CollectionData().GetCollectedList(2).size(), 1u);
    Open("Top");
    EnterDraw();
    EXPECT_TRUE(LeftAtOnce()) << "given once: nothing is owed and a score of 3 earns nothing";
    Settle("Top");
    EXPECT_EQ(Collection().GetCollectedList(2).size(), 1u);

    CollectAllBut(1, 0);
    Save().GameData().OwedGachaRank = 1;
    EnterDraw();
    EXPECT_TRUE(LeftAtOnce());
    EXPECT_EQ(Stored().GameData().OwedGachaRank, 0) << "nothing left to give: settled";
}

TEST_F(GachaControllerTest, QuittingBeforeTheRecordingLeavesTheStoredCollectionAsItWas) {
    Save().GameData().Score = 80;
    GachaController* c = EnterDraw();
    ASSERT_NE(c, nullptr);
    // Late in the presentation but before the recording, so the drawn print is known to the
    // controller and not yet to the collection.
    Seconds(5.0);
    rt.NotifyQuit();  // saves everything, as quitting does
    EXPECT_TRUE(Stored().CollectionData().GetCollectedList(2).empty());
    EXPECT_TRUE(Collection().GetCollectedList(2).empty());
}

TEST_F(GachaControllerTest, TheCollectionButtonOpensTheCollectionAtTheNewPrintWithItsBadge) {
    CollectAllBut(1, 20);  // the draw picks among the last 20 prints, on pages 3 and 4
    Save().GameData().Score = 40;
    GachaController* c = EnterDraw();
    ASSERT_NE(c, nullptr);
    const HangaMasterInfo drawn = *c->HangaInfo();
    // The tap comes before the print is recorded, yet the collection must already show it as owned
    // when it opens.
    Seconds(6.0);
    engine::Node* button = c->buttonGroup->GetNode().Find("CollectionButton");
    ASSERT_NE(button, nullptr);
    Tap(*button);
    Settle("Collection");
    CollectionController& screen = Find<CollectionController>();
    EXPECT_EQ(screen.Rank(), 1);
    // Page counts from 1 and CurrentPage from 0, so a print on page 3 is expected at index 2.
    EXPECT_EQ(screen.PageView(1)->CurrentPage(), drawn.Page - 1);
    HangaThumbnail* thumbnail = screen.Pages(1)[static_cast<size_t>(drawn.Page - 1)]->Find(drawn.File);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->IsCollected());
    EXPECT_TRUE(thumbnail->IsBadgeShown());
}

TEST_F(GachaControllerTest, TheBackKeyLeavesForTheTitleOnceTheButtonsShow) {
    Save().GameData().Score = 10;
    ASSERT_NE(EnterDraw(), nullptr);
    // The first press comes at 3 s, before the buttons, and must change nothing. The second comes
    // at about 7 s, when the print is already recorded, hence the one owned print at the end.
    Seconds(3);
    Key(SDLK_ESCAPE);
    Seconds(1);
    EXPECT_EQ(ScreenScene(), "Gacha");
    Seconds(3);
    Key(SDLK_ESCAPE);
    Settle("Top");
    EXPECT_EQ(Collection().GetCollectedList(1).size(), 1u);
}

}  // namespace
}  // namespace koikoi

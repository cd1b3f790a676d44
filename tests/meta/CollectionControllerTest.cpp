/*
 * Drives the print collection scene through real frames, taps, keys and mouse motion, and checks
 * what it shows against the collection record. A test first writes the prints it needs into the
 * record, then opens the scene, then acts and lets time pass before reading thumbnails, page dots,
 * counter and detail view. One shared check compares a whole rank with the record and serves both
 * the opening tests and the long run of games and draws, which also compares the live record with
 * storage. A derived fixture points the resources at a copy without print pictures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <random>
#include <set>

#include "MetaSceneFixture.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "data/AtomicDataList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"
#include "frame/help/PageDots.h"
#include "game/RecordedMatchRunner.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/HangaDetails.h"
#include "meta/collection/HangaThumbnail.h"
#include "meta/collection/RankToggle.h"
#include "meta/gacha/GachaController.h"
#include "meta/gacha/HangaGacha.h"

namespace koikoi {
namespace {

using engine::Vec2;

// Screen and Details ask for the controller on each call instead of keeping it, because several
// tests open the scene more than once or reach it from another one.
class CollectionControllerTest : public ::testing::Test, public test::MetaSceneFixture {
protected:
    CollectionController& Screen() { return Find<CollectionController>(); }
    HangaDetails& Details() { return *Screen().details; }
    const HangaDataBase& Catalogue() { return MasterDataManager::Instance().HangaDataBase(); }
    // Page counts from 1 while the page list counts from 0, so a print with Page 3 is looked up in
    // pages[2]. An unknown print, or a page the screen did not build, gives nullptr, which callers
    // assert on before using the result.
    HangaThumbnail* Thumbnail(int rank, int no) {
        const HangaMasterInfo& info = Catalogue().GetMasterInfo(HangaDataBase::GetKey(rank, no));
        const auto& pages = Screen().Pages(rank);
        if (info.IsNull() || info.Page < 1 || info.Page > static_cast<int>(pages.size())) return nullptr;
        return pages[static_cast<size_t>(info.Page - 1)]->Find(no);
    }
    // The badge is the inverse of opened, so by default the print counts as new. It writes only to
    // the record, which is why the tests call it before opening the scene.
    void Collect(int rank, int no, bool opened = false) {
        Collection().SetCollected(rank, no, 1);
        Collection().SetNewBadge(rank, no, !opened);
    }
    // Checks every thumbnail of the rank against the collection record.
    void ExpectRankAgreesWithRecord(int rank) {
        const auto prints = Catalogue().GetRankList(rank);
        int collected = 0;
        std::map<int, int> perPage;
        for (const HangaMasterInfo& info : prints) {
            SCOPED_TRACE(Format("rank {0} print {1}", rank, info.File));
            HangaThumbnail* t = Thumbnail(rank, info.File);
            // A fatal assertion in a helper ends only this helper: the calling test runs on, with
            // the failure recorded.
            ASSERT_NE(t, nullptr);
            const bool owned = Collection().IsCollected(rank, info.File);
            collected += owned;
            // Counts the prints of each page from the master data, so that the number of pages and
            // the thumbnails on each can be checked without a fixed layout in the test.
            ++perPage[info.Page];
            EXPECT_EQ(t->IsCollected(), owned);
            EXPECT_EQ(t->picture->GetNode().ActiveSelf(), owned);
            EXPECT_TRUE(t->frame->GetNode().ActiveSelf());
            EXPECT_EQ(t->IsBadgeShown(), owned && Collection().IsNewBadge(rank, info.File));
            EXPECT_EQ(t->button->IsInteractable(), owned);
            const engine::Vec3 at = t->GetNode().LocalPosition();
            EXPECT_EQ(at.x, static_cast<float>(info.PositionX));
            EXPECT_EQ(at.y, static_cast<float>(info.PositionY) + 20);
            EXPECT_FLOAT_EQ(t->GetNode().LocalScale().x, 2.0f / 3.0f);
        }
        const auto& pages = Screen().Pages(rank);
        // The lookup below relies on pages being numbered 1 to n without gaps. A gap would read as
        // 0 expected prints and fail against the page's real size.
        ASSERT_EQ(pages.size(), perPage.size());
        for (size_t p = 0; p < pages.size(); ++p)
            EXPECT_EQ(pages[p]->hangaDict.size(), static_cast<size_t>(perPage[static_cast<int>(p) + 1]));
        // The counter and CollectedList belong to the rank on show and take no rank themselves, so
        // this check holds only if the caller has already switched the screen to the rank passed
        // in.
        EXPECT_EQ(Screen().hangaCount->GetText(), Format("{0}/{1}", collected, prints.size()));
        EXPECT_EQ(Screen().CollectedList().size(), static_cast<size_t>(collected));
    }
};

TEST_F(CollectionControllerTest, OpensAtTheAskedRankAndPageElseAtTheHighestRankWithACollectedPrint) {
    // startPage counts from 1 and page from 0: a start at rank 1, page 3 expects index 2, even
    // though a rank 3 print is collected. With -1 for both, the collection decides, so {2, 5}
    // alone leads to rank 2 and an empty collection to rank 3.
    struct Case {
        std::vector<std::pair<int, int>> collected;
        int startRank, startPage;
        int rank, page;
    };
    const Case cases[] = {
        {{}, -1, -1, 3, 0},
        {{{2, 5}}, -1, -1, 2, 0},
        {{{1, 1}, {2, 30}}, -1, -1, 2, 0},
        {{{1, 40}, {3, 1}}, 1, 3, 1, 2},
        {{{3, 2}}, 2, 2, 2, 1},
        {{}, 3, -1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("start {0}/{1}", c.startRank, c.startPage));
        // Without the reset, prints from an earlier case would stay collected and could change
        // which rank is the highest.
        Save().ResetAllData();
        for (const auto& [rank, no] : c.collected) Collect(rank, no);
        // The start position is static, so it can be set before the controller exists and has to
        // be set before the scene opens. Setting it in every case, with -1 too, keeps one case's
        // position out of the next.
        CollectionController::SetStartPosition(c.startRank, c.startPage);
        Open("Collection");
        CollectionController& screen = Screen();
        EXPECT_EQ(screen.Rank(), c.rank);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(screen.PageView(r)->GetNode().ActiveSelf(), r == c.rank);
            EXPECT_EQ(screen.toggle[static_cast<size_t>(r - 1)]->IsOn(), r == c.rank);
        }
        EXPECT_EQ(screen.PageView(c.rank)->CurrentPage(), c.page);
        EXPECT_EQ(screen.NowPage(), c.page);
        const auto& dots = screen.Indicators(c.rank);
        for (size_t j = 0; j < dots.size(); ++j) {
            EXPECT_EQ(dots[j]->color, static_cast<int>(j) == c.page ? CollectionController::kColorWhite
                                                                    : CollectionController::kColorGray);
            const engine::Vec3 p = dots[j]->GetNode().LocalPosition();
            // The dots are 30 apart and centred on 0: three sit at -30, 0 and 30, four at -45,
            // -15, 15 and 45.
            EXPECT_FLOAT_EQ(p.x, 15 - 15 * static_cast<float>(dots.size()) + 30 * static_cast<float>(j));
            // In the row where every paged screen has its dots.
            const engine::Rect bounds = engine::RectTransform::Of(dots[j]->GetNode()).CanvasBounds();
            // The centre of the dot is measured on the canvas, where 360 is the middle of the 720
            // high screen.
            EXPECT_NEAR(bounds.y + bounds.height / 2, 360 + PageDots::kDotsY, 0.01);
        }
        // An arrow shows only if there is a page in its direction; a rank with a single page would
        // have neither.
        EXPECT_EQ(screen.arrowLeft->GetNode().ActiveSelf(), c.page > 0);
        EXPECT_EQ(screen.arrowRight->GetNode().ActiveSelf(), c.page < static_cast<int>(dots.size()) - 1);
        ExpectRankAgreesWithRecord(c.rank);
    }
}

TEST_F(CollectionControllerTest, EachRankShowsTheCollectionRecordAndOnlyCollectedPrintsOpen) {
    // The fixed seed makes the same prints collected on each run, so a failure can be repeated.
    // About a third of the prints are collected, and about half of those already opened.
    std::mt19937 random(7);
    for (int rank = 1; rank <= 3; ++rank)
        for (const HangaMasterInfo& info : Catalogue().GetRankList(rank))
            if (random() % 3 == 0) Collect(rank, info.File, random() % 2 == 0);
    Open("Collection");
    // Rank 3 comes last because the tap on an empty frame below needs that rank on show.
    for (const int rank : {2, 1, 3}) {
        Tap(Screen().toggle[static_cast<size_t>(rank - 1)]->GetNode());
        Frame();
        ASSERT_EQ(Screen().Rank(), rank);
        EXPECT_EQ(Screen().PageView(rank)->CurrentPage(), 0) << "a rank opens at its first page";
        ExpectRankAgreesWithRecord(rank);
    }
    // An empty frame reacts to nothing.
    const auto uncollected = Collection().GetUncollectedList(3);
    ASSERT_FALSE(uncollected.empty());
    HangaThumbnail* empty = Thumbnail(3, uncollected.front().File);
    // The page of the empty frame has to be on show before the tap; otherwise the detail view
    // would stay shut merely because the tap missed the thumbnail.
    Screen().PageView(3)->GoToPage(uncollected.front().Page - 1, false);
    Frames(2);
    Tap(empty->GetNode());
    Frames(2);
    EXPECT_FALSE(Details().IsShown());
}

TEST_F(CollectionControllerTest, ArrowsTurnThePagesAndTheDotsFollow) {
    Open("Collection");
    CollectionController& screen = Screen();
    const int pages = screen.PageView(3)->PageCount();
    // With a single page the loop would not run and the last check would expect page -1.
    ASSERT_GE(pages, 2);
    for (int p = 1; p < pages; ++p) {
        Tap(screen.arrowRight->GetNode());
        Seconds(0.5);
        EXPECT_EQ(screen.NowPage(), p);
        EXPECT_EQ(screen.Indicators(3)[static_cast<size_t>(p)]->color, CollectionController::kColorWhite);
    }
    EXPECT_FALSE(screen.arrowRight->GetNode().ActiveSelf()) << "no arrow past the last page";
    Tap(screen.arrowLeft->GetNode());
    Seconds(0.5);
    EXPECT_EQ(screen.NowPage(), pages - 2);
}

TEST_F(CollectionControllerTest, ATappedPrintFliesIntoTheDetailViewWithItsTextsAndLosesItsBadge) {
    Collect(3, 1);
    Collect(3, 2);
    Open("Collection");
    HangaThumbnail* thumbnail = Thumbnail(3, 2);
    ASSERT_TRUE(thumbnail->IsBadgeShown());
    LogCapture log;
    Tap(thumbnail->GetNode());
    HangaDetails& details = Details();
    ASSERT_TRUE(details.IsShown());
    EXPECT_TRUE(log.Contains("rank3 no2"));
    EXPECT_FALSE(thumbnail->GetNode().ActiveSelf()) << "hidden while its print is open";
    EXPECT_FALSE(thumbnail->IsBadgeShown());
    EXPECT_FALSE(Collection().IsNewBadge(3, 2));
    // The index counts from 0 among the collected prints, here 1 and 2, so print 2 has index 1.
    EXPECT_EQ(details.Index(), 1);
    EXPECT_TRUE(details.hangaMove->GetNode().ActiveSelf());
    EXPECT_FALSE(details.hanga[1]->HasClickCallback()) << "not while the picture flies in";

    // By 0.35 s the flying picture must be gone and the detail view must accept clicks. Other
    // tests wait as long before they touch the view.
    Seconds(0.35);
    EXPECT_FALSE(details.hangaMove->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(details.hangaGroup->alpha, 1);
    EXPECT_FLOAT_EQ(details.infoGroup->alpha, 1);
    EXPECT_TRUE(details.hanga[1]->HasClickCallback());
    const HangaMasterInfo& info = Catalogue().GetMasterInfo(HangaDataBase::GetKey(3, 2));
    EXPECT_EQ(details.title->GetText(), info.TitleEn);
    EXPECT_EQ(details.artist->GetText(), "Artist: " + info.ArtistEn);
    EXPECT_EQ(details.year->GetText(), "Year: " + info.Year);
    EXPECT_TRUE(details.hanga[1]->HasPicture());
    EXPECT_EQ(details.hanga[1]->PictureSize(), (Vec2{1024, 683}));
    // The single neighbour is both previous and next.
    EXPECT_EQ(details.hanga[0]->No(), 1);
    EXPECT_EQ(details.hanga[2]->No(), 1);
}

TEST_F(CollectionControllerTest, SwipingWrapsRoundTheCollectedPrintsOfTheRank) {
    for (const int no : {1, 4, 20, 31}) Collect(3, no);
    Open("Collection");
    Tap(Thumbnail(3, 1)->GetNode());
    Seconds(0.35);
    HangaDetails& details = Details();
    // Drags in eight equal steps, one per frame: from 400 to 1000 the pointer passes 475, 550 and
    // so on, and is released at 1000. The wait afterwards lets the view settle on the new print
    // before anything is read.
    auto swipe = [&](float from, float to) {
        Press({from, 360});
        for (int i = 1; i <= 8; ++i)
            Frame([&](engine::Input& in) {
                in.FeedMouseMotion({from + (to - from) * static_cast<float>(i) / 8, 360});
            });
        Release({to, 360});
        Seconds(0.6);
    };
    const HangaMasterInfo* shown = nullptr;
    swipe(400, 1000);  // to the previous print: from the first, the last
    shown = details.Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->File, 31);
    // The three slots are a window on the ring of collected prints. After a swipe the view stands
    // on the middle slot again with its neighbours refilled, here 20, 31 and 1, so there is a page
    // to swipe to on both sides.
    EXPECT_EQ(details.scrollSnap->CurrentPage(), 1) << "back on the middle page";
    EXPECT_EQ(details.hanga[1]->No(), 31);
    EXPECT_EQ(details.hanga[0]->No(), 20);
    EXPECT_EQ(details.hanga[2]->No(), 1);
    EXPECT_EQ(details.title->GetText(), Catalogue().GetMasterInfo(30031).TitleEn);
    // Two swipes lead from 31 to 1 and then to 4.
    swipe(1000, 400);  // next: round to the first again
    swipe(1000, 400);
    EXPECT_EQ(details.Current()->File, 4);

    // Starts from index 1, print 4, among four prints. Steps wrap at both ends and may be longer
    // than the list: from index 2, -5 gives -3, which wraps to 1.
    const std::pair<int, int> steps[] = {{-1, 0}, {-1, 3}, {+1, 0}, {+1, 1}, {+1, 2}, {-5, 1}};
    for (const auto& [d, index] : steps) {
        details.AddIndex(d);
        EXPECT_EQ(details.Index(), index) << d;
    }
}

TEST_F(CollectionControllerTest, ClosingMovesThePagesToTheShownPrintAndHidesItsThumbnailDuringTheFlightBack) {
    Collect(3, 1);
    Collect(3, 31, true);  // on page 3
    Open("Collection");
    Tap(Thumbnail(3, 1)->GetNode());
    Seconds(0.35);
    // The print shown now differs from the one tapped, so the view has to fly back to another
    // thumbnail than it came from.
    Details().AddIndex(+1);
    ASSERT_EQ(Details().Current()->File, 31);
    Tap(*Screen().detailBackButton);
    CollectionController& screen = Screen();
    // Read before any time passes: the pages must already have turned to print 31 when the flight
    // back starts. The hidden thumbnail has also changed, from the tapped print's to the shown
    // one's.
    EXPECT_EQ(screen.PageView(3)->CurrentPage(), 2);
    EXPECT_TRUE(Thumbnail(3, 1)->GetNode().ActiveSelf());
    EXPECT_FALSE(Thumbnail(3, 31)->GetNode().ActiveSelf());
    EXPECT_TRUE(Details().hangaMove->GetNode().ActiveSelf());
    Seconds(0.35);
    EXPECT_TRUE(Thumbnail(3, 31)->GetNode().ActiveSelf());
    EXPECT_FALSE(Details().IsShown());
    EXPECT_FALSE(Thumbnail(3, 1)->IsBadgeShown()) << "opened: the badge is gone";
    EXPECT_EQ(screen.NowPage(), 2);
}

TEST_F(CollectionControllerTest, TheFullViewTogglesOncePerAnimationAndTheBackKeyStepsOutLevelByLevel) {
    Collect(2, 3);  // a portrait print
    Open("Collection");
    Tap(Thumbnail(2, 3)->GetNode());
    Seconds(0.35);
    HangaDetails& details = Details();
    Hanga& centre = *details.hanga[1];
    // The turn and the size checked below apply to a portrait picture only.
    ASSERT_LT(centre.PictureSize().x, centre.PictureSize().y);
    Tap(centre.GetNode());
    // If this tap counted, it would toggle the view back and the next check would fail.
    Tap(centre.GetNode());  // within 0.3 s: ignored
    EXPECT_TRUE(details.IsMaximized());
    Seconds(0.35);
    EXPECT_TRUE(details.IsMaximized());
    EXPECT_FALSE(centre.isAnimation);
    // No swiping to another print while the full view is on.
    EXPECT_FALSE(details.scrollSnap->interactable);
    EXPECT_FALSE(details.buttonGroup->interactable) << "the faded-out buttons take no taps";
    EXPECT_NEAR(centre.GetNode().LocalEulerAngles().z, engine::kPi / 2, 1e-3)
        << "portrait turned on its side";
    // The picture fills the height of the screen (its width, turned) and sits in the middle.
    const engine::Rect bounds = engine::RectTransform::Of(*centre.picture->GetNode().Parent()).CanvasBounds();
    // The node measured is the picture's parent, 40 wider than the picture, and after the turn its
    // width runs up the screen. When the picture itself is 720 high, the parent is 720 * (w + 40)
    // / w: for a width of 683, about 762.
    EXPECT_NEAR(bounds.height, 720 * (centre.PictureSize().x + 40) / centre.PictureSize().x, 2);
    EXPECT_NEAR(bounds.y + bounds.height / 2, 360, 3);
    EXPECT_NEAR(details.infoGroup->alpha, 0, 1e-4);

    Key(SDLK_ESCAPE);  // out of the full view
    Seconds(0.35);
    EXPECT_FALSE(details.IsMaximized());
    EXPECT_TRUE(details.IsShown());
    EXPECT_NEAR(centre.GetNode().LocalScale().x, 1, 1e-4);
    Key(SDLK_ESCAPE);  // out of the detail view
    Seconds(0.35);
    EXPECT_FALSE(details.IsShown());
    Key(SDLK_ESCAPE);  // back to the title
    Settle("Top");
}

// The title, artist and year sit under the picture shown, landscape or portrait, whichever print was
// shown before: opened from each thumbnail in turn and swiped through every print of the rank.
TEST_F(CollectionControllerTest, TheTextsSitUnderThePictureShownOnOpeningAndOnSwiping) {
    const int rank = 2;
    const auto prints = Catalogue().GetRankList(rank);
    // With every print of the rank collected, steps of +1 visit them all and come back to the
    // start.
    for (const HangaMasterInfo& info : prints) Collect(rank, info.File, true);
    Open("Collection");
    Screen().ChangeRank(rank);
    Seconds(0.6);
    HangaDetails& details = Details();
    int portraits = 0;
    auto expectUnderPicture = [&](const std::string& when) {
        const Hanga& centre = *details.hanga[1];
        ASSERT_EQ(centre.No(), details.Current()->File) << when;
        portraits += centre.PictureSize().y > centre.PictureSize().x;
        // Canvas y grows upwards, so picture.y is the picture's lower edge and title.y +
        // title.height the title's upper edge. With the picture's edge at 100, the title's top
        // must lie above 60 and at most at 101.
        const engine::Rect picture = engine::RectTransform::Of(centre.GetNode()).CanvasBounds();
        const engine::Rect title = engine::RectTransform::Of(details.title->GetNode()).CanvasBounds();
        // The title's line starts below the picture's frame, and not far below it.
        EXPECT_LE(title.y + title.height, picture.y + 1) << when << ": the title is over the picture";
        EXPECT_GT(title.y + title.height, picture.y - 40) << when << ": the title is far from the picture";
    };
    for (size_t i = 0; i < prints.size(); ++i) {
        const HangaMasterInfo& info = prints[i];
        HangaThumbnail* thumbnail = Thumbnail(rank, info.File);
        ASSERT_NE(thumbnail, nullptr);
        // Called directly instead of tapped, so the thumbnail need not be on the page on show.
        Screen().OpenPrint(*thumbnail);
        Seconds(0.35);
        expectUnderPicture("opened print " + std::to_string(info.File));
        // One full round of steps, started from the last print: the first step wraps to the first
        // print and the round ends where it began. These checks and the openings make two per
        // print, the bound used at the end.
        if (i + 1 == prints.size()) {
            for (size_t k = 0; k < prints.size(); ++k) {
                details.AddIndex(+1);
                Seconds(0.1);
                expectUnderPicture("swiped to print " + std::to_string(details.Current()->File));
            }
        }
        Screen().OnClickBackDetails();
        Seconds(0.35);
    }
    EXPECT_GT(portraits, 0) << "the rank has portrait prints";
    EXPECT_LT(portraits, static_cast<int>(2 * prints.size())) << "and landscape ones";
}

TEST_F(CollectionControllerTest, ClosingFromTheFullViewOpensTheNextPrintInTheNormalView) {
    Collect(3, 5);
    Open("Collection");
    Tap(Thumbnail(3, 5)->GetNode());
    Seconds(0.35);
    Details().ToggleFullView();
    Seconds(0.35);
    // Closes without leaving the full view first. Scale, full view state and button group must all
    // be reset, or the next print would open enlarged and without usable buttons.
    Screen().OnClickBackDetails();
    Seconds(0.35);
    Tap(Thumbnail(3, 5)->GetNode());
    Seconds(0.35);
    EXPECT_FALSE(Details().IsMaximized());
    EXPECT_NEAR(Details().hanga[1]->GetNode().LocalScale().x, 1, 1e-4);
    EXPECT_FLOAT_EQ(Details().buttonGroup->alpha, 1);
    EXPECT_TRUE(Details().buttonGroup->interactable);
}

// Games played through the real save data; after each one that earns a print, the draw runs
// through its screen, and now and then the new print is opened in the collection.
TEST_F(CollectionControllerTest, AfterManyGamesAndDrawsEveryRankShowsWhatTheStoredRecordSays) {
#ifdef KOIKOI_SANITIZED
    // Even nine games include the three raised scores, at g = 1, 3 and 5, so each rank has its
    // turn.
    constexpr int kGames = 9;
#else
    constexpr int kGames = 24;
#endif
    constexpr int kScores[] = {0, GameSaveData::RankB, GameSaveData::RankA, GameSaveData::RankS};
    Log::SetMinLevel(LogLevel::Warning);
    RecordedMatchRunner runner({dir / "data"});
    ASSERT_TRUE(runner.Boot());
    std::mt19937 random(11);
    std::set<int> ranksDrawn;
    int opened = 0;
    for (int g = 0; g < kGames; ++g) {
        runner.StartGame(5000 + g);
        // The frame limit turns a game that never ends into a failed assertion instead of a test
        // that hangs.
        for (long long frames = 0; !runner.IsGameOver() && frames < 20'000'000; ++frames) runner.Frame();
        ASSERT_TRUE(runner.IsGameOver());
        // Every other game's score is raised to a rank in turn, as the auto-player's test set-up does.
        GameSaveData& game = Save().GameData();
        // The odd games go through ranks B, A and S: g = 1, 3, 5 pick entries 1, 2, 3, and g = 7
        // picks entry 1 again. The maximum never lowers a score that was already better.
        if (g % 2 == 1) game.Score = std::max(game.Score, kScores[(g / 2) % 3 + 1]);
        const int rank = game.GetGachaRank();
        if (rank == 0 || !Collection().IsExecuteGacha(rank)) continue;
        Transitions().TransitionScene("Gacha", false);
        FramesUntil([&] { return rt.FindObjectOfType<GachaController>() != nullptr; });
        GachaController* draw = rt.FindObjectOfType<GachaController>();
        ASSERT_NE(draw, nullptr);
        // Long enough for the presentation to pass the point where the print is recorded; leaving
        // the scene earlier would leave the print uncollected.
        Seconds(6.5);
        ASSERT_TRUE(draw->IsRecorded());
        ranksDrawn.insert(rank);
        // A copy, because the tap below leaves the draw's scene and the print is still needed in
        // the collection.
        const HangaMasterInfo drawn = *draw->HangaInfo();
        if (random() % 2 == 0) {
            Tap(*draw->buttonGroup->GetNode().Find("CollectionButton"));
            Settle("Collection");
            HangaThumbnail* thumbnail = Thumbnail(drawn.Rank, drawn.File);
            ASSERT_NE(thumbnail, nullptr);
            EXPECT_TRUE(thumbnail->IsBadgeShown());
            Tap(thumbnail->GetNode());
            Seconds(0.4);
            EXPECT_TRUE(Details().IsShown());
            Tap(*Screen().detailBackButton);
            Seconds(0.4);
            EXPECT_FALSE(Collection().IsNewBadge(drawn.Rank, drawn.File));
            ++opened;
        }
        Open("Top");
    }
    EXPECT_EQ(ranksDrawn.size(), 3u);
    EXPECT_GT(opened, 0);
    rt.NotifyPause(true);  // the app goes to the background: everything is saved
    // A separate set of data, loaded after the save above, so the comparison at the end is between
    // what was written and the live record. Loaded before the save, it could miss the latest
    // changes.
    AtomicDataList stored;
    stored.LoadAll();
    Open("Collection");
    for (const int rank : {3, 2, 1}) {
        SCOPED_TRACE(rank);
        Tap(Screen().toggle[static_cast<size_t>(rank - 1)]->GetNode());
        Frame();
        ExpectRankAgreesWithRecord(rank);
        for (const HangaMasterInfo& info : Catalogue().GetRankList(rank)) {
            EXPECT_EQ(stored.CollectionData().IsCollected(rank, info.File),
                      Collection().IsCollected(rank, info.File));
            EXPECT_EQ(stored.CollectionData().IsNewBadge(rank, info.File),
                      Collection().IsNewBadge(rank, info.File));
        }
    }
}

// The assets without any print picture: the same resources, Sprites/Hanga left out.
class MissingPicturesTest : public CollectionControllerTest {
protected:
    // As a member initialiser this runs before the constructor body changes the root, so it holds
    // the full resources both for the links and for the restoring in the destructor.
    std::filesystem::path savedRoot = Resources::Root();
    MissingPicturesTest() {
        namespace fs = std::filesystem;
        const fs::path root = dir / "assets";
        // Sprites is made as a real directory and filled entry by entry; a link to the whole of it
        // would bring Hanga back in.
        fs::create_directories(root / "Sprites");
        for (const auto& entry : fs::directory_iterator(savedRoot))
            if (entry.path().filename() != "Sprites")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(savedRoot / "Sprites"))
            if (entry.path().filename() != "Hanga") {
                // Directories and files need different calls, since some platforms distinguish the
                // two kinds of link.
                if (entry.is_directory())
                    fs::create_directory_symlink(entry.path(), root / "Sprites" / entry.path().filename());
                else
                    fs::create_symlink(entry.path(), root / "Sprites" / entry.path().filename());
            }
        // The cache is cleared after the switch, because pictures loaded from the full resources
        // could otherwise still be served.
        Resources::SetRoot(root);
        ResourceManager::CacheClear();
    }
    // Runs before the base fixture is torn down, and gives later tests in the same process the
    // full resources again.
    ~MissingPicturesTest() override {
        Resources::SetRoot(savedRoot);
        ResourceManager::CacheClear();
    }
};

TEST_F(MissingPicturesTest, PrintsWithoutPicturesShowTheirFramesAloneAndTheWarningIsLogged) {
    Collect(3, 1);
    Collect(3, 2, true);
    // Capturing starts before the scene opens, as the thumbnails' warnings are logged while it
    // does.
    LogCapture log;
    Open("Collection");
    EXPECT_TRUE(log.Contains("Print picture missing: Sprites/Hanga/Rank3/Thumbnail/hanga03_01_tmb"));
    // Covers a new print, an already opened one and an uncollected one: without pictures all three
    // show the frame alone.
    for (const int no : {1, 2, 3}) {
        HangaThumbnail* t = Thumbnail(3, no);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->picture->GetNode().ActiveSelf()) << no;
        EXPECT_TRUE(t->frame->GetNode().ActiveSelf());
        EXPECT_EQ(t->PictureSize(), (Vec2{200, 133})) << "a landscape print's size";
    }
    EXPECT_TRUE(Thumbnail(3, 1)->IsBadgeShown()) << "still a collected print, new";
    Tap(Thumbnail(3, 1)->GetNode());
    Seconds(0.35);
    ASSERT_TRUE(Details().IsShown());
    EXPECT_FALSE(Details().hanga[1]->HasPicture());
    EXPECT_TRUE(log.Contains("Print picture missing: Sprites/Hanga/Rank3/hanga03_01"));
    EXPECT_EQ(Details().title->GetText(), Catalogue().GetMasterInfo(30001).TitleEn) << "the texts still show";
    // The full view and both steps out of it must work with no picture to show.
    Details().ToggleFullView();
    Seconds(0.35);
    EXPECT_TRUE(Details().IsMaximized());
    Key(SDLK_ESCAPE);
    Seconds(0.35);
    Key(SDLK_ESCAPE);
    Seconds(0.35);
    EXPECT_FALSE(Details().IsShown());

    // The draw goes through with the frames alone.
    Save().GameData().Score = 200;
    Transitions().TransitionScene("Gacha", false);
    FramesUntil([&] { return rt.FindObjectOfType<GachaController>() != nullptr; });
    GachaController* draw = rt.FindObjectOfType<GachaController>();
    ASSERT_NE(draw, nullptr);
    Seconds(6.5);
    EXPECT_TRUE(draw->IsRecorded());
    EXPECT_FALSE(draw->hanga->HasPicture());
    // Only the start of the name is checked, since the draw chooses the print.
    EXPECT_TRUE(log.Contains("Print picture missing: Sprites/Hanga/hanga03_"));
    // The two prints collected at the start and the one just drawn: a missing picture does not
    // stop the recording.
    EXPECT_EQ(Collection().GetCollectedList(3).size(), 3u);
}

TEST_F(CollectionControllerTest, TheBackButtonReturnsToTheTitle) {
    Open("Collection");
    Tap(*Screen().backButton);
    Settle("Top");
}

}  // namespace
}  // namespace koikoi

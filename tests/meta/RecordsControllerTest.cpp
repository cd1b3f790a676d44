/*
 * Drives the records screen in a test runtime and compares its text and layout with values worked
 * out separately. ExpectedFrom turns a RecordsSaveData into the strings due in the best-game,
 * statistic and yaku fields, and ExpectScreenShows sets them against the live controller's Text
 * components. The save data sits in the SaveDataManager singleton, so a test puts it in place
 * first, then opens the "Records" scene, and only then reaches for the controller. Other tests
 * cover paging, the classic page, and the scaling that depends on language and screen width.
 */
#include "meta/screens/RecordsController.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "../frame/ScreensFixture.h"
#include "../game/PlayThrough.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"

namespace koikoi {
namespace {

// What each field must show, written here from the records with printf rather than by the screen's
// own formatting. English units: "times" is empty, "mon" is " pts".
struct Expected {
    std::array<std::string, 10> score, round;
    std::array<std::string, 20> records;
    std::array<std::string, 15> yaku;
};

std::string Fixed(double value, const char* suffix) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f%s", value, suffix);
    return buffer;
}

// A position in `records` is the statistic's slot number, so the entries must keep the order of
// the controller's own array; moving one shifts the comparisons after it.
Expected ExpectedFrom(const RecordsSaveData& r) {
    Expected e;
    for (size_t j = 0; j < 10; ++j) {
        // Rounds decide whether a slot was played, so a game that ended with score 0 shows "0"
        // rather than "--".
        const bool played = r.HiScoreList[j].rounds != 0;
        e.score[j] = played ? std::to_string(r.HiScoreList[j].score) : "--";
        e.round[j] = played ? std::to_string(r.HiScoreList[j].rounds) : "--";
    }
    const auto count = [](int v) { return std::to_string(v); };
    const auto points = [](int v) { return std::to_string(v) + " pts"; };
    // The division, and the multiplication by 100 in percent, stay in float and widen to double
    // only for printf. Changing the precision could move the last printed digit.
    const auto ratio = [](int a, int b) { return static_cast<float>(a) / static_cast<float>(b); };
    // The test is b <= 0 rather than b == 0 because one divisor is a difference, RoundCount -
    // DrawCount, which bad data could make negative. With 3 of 8 the result is "37.50%".
    const auto percent = [&](int a, int b) {
        return b <= 0 ? std::string("---.--%") : Fixed(ratio(a, b) * 100.0f, "%");
    };
    const auto average = [&](int a, int b, const char* unit) {
        return b <= 0 ? std::string("---.--") + unit : Fixed(ratio(a, b), unit);
    };
    // AveRoundCount and AveTotalScore hold sums in spite of their names, hence the division by
    // PlayCount. The win rate leaves drawn rounds out of its divisor, and slot 15 counts the
    // KoikoiCountCpu that did not succeed.
    e.records = {count(r.PlayCount),
                 count(r.RoundCount),
                 count(r.MaxRoundCount),
                 average(r.AveRoundCount, r.PlayCount, ""),
                 points(r.MaxScore),
                 average(r.AveTotalScore, r.PlayCount, " pts"),
                 count(r.WinCount),
                 count(r.LoseCount),
                 count(r.DrawCount),
                 percent(r.WinCount, r.RoundCount - r.DrawCount),
                 count(r.MaxStraightWin),
                 count(r.MaxStraightLose),
                 points(r.MaxRoundScore),
                 percent(r.KoikoiCount, r.KoikoiChance),
                 percent(r.KoikoiSuccess, r.KoikoiCount),
                 percent(r.KoikoiCountCpu - r.KoikoiSuccessCpu, r.KoikoiCountCpu),
                 average(r.TotalScore, r.WinCount, " pts"),
                 average(r.TotalScoreCpu, r.LoseCount, " pts"),
                 percent(r.OverNanamon, r.WinCount),
                 percent(r.OverNanamonCpu, r.LoseCount)};
    for (size_t i = 0; i < 15; ++i) e.yaku[i] = std::to_string(r.YakuCount[i]);
    return e;
}

// The constructor takes the screen size and language so that a derived fixture can choose others;
// the defaults let TEST_F build this one without arguments.
class RecordsControllerTest : public ::testing::Test, public test::ScreensFixture {
protected:
    explicit RecordsControllerTest(int w = 1280, int h = 720,
                                   SystemLanguage language = SystemLanguage::English)
        : ScreensFixture(w, h, language) {}
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }
    // Valid only once Open("Records") has brought up the screen, since the found pointer is
    // dereferenced directly.
    RecordsController& Records() { return *Find<RecordsController>(); }

    // Uses EXPECT throughout, so one run reports each wrong field, with its index in the message.
    void ExpectScreenShows(const RecordsSaveData& r) {
        const Expected e = ExpectedFrom(r);
        RecordsController& c = Records();
        for (size_t j = 0; j < 10; ++j) {
            EXPECT_EQ(c.score[j]->GetText(), e.score[j]) << "best game " << j;
            EXPECT_EQ(c.round[j]->GetText(), e.round[j]) << "best game " << j;
        }
        for (size_t i = 0; i < 20; ++i) EXPECT_EQ(c.records[i]->GetText(), e.records[i]) << "statistic " << i;
        for (size_t i = 0; i < 15; ++i) EXPECT_EQ(c.yaku[i]->GetText(), e.yaku[i]) << "yaku " << i;
    }
};

TEST_F(RecordsControllerTest, FreshRecordsShowTheBlankForms) {
    Open("Records");
    ExpectScreenShows(RecordsSaveData{});
    // Ties the literal "---.-- pts" that ExpectedFrom builds to the message table: slot 16 is an
    // average over WinCount, which is 0 here.
    EXPECT_EQ(Records().records[16]->GetText(), MessageManager::Instance().Get("f2_point_blank"));
}

TEST_F(RecordsControllerTest, AfterManyGamesEveryFigureIsTheStoredRecordsAndTheScreenChangesNothing) {
    test::TempDir dir;
#ifdef KOIKOI_SANITIZED
    // Whatever count is used here must still give at least one win and one loss, or the asserts
    // below stop the test.
    constexpr int kGames = 4;
#else
    constexpr int kGames = 30;
#endif
    test::PlayGames(dir.Path(), 700, kGames, 0);
    // PlayGames leaves the manager holding what storage holds after the games.
    RecordsSaveData stored;
    stored.CopyData(SaveDataManager::Instance().RecordsData().MakeData());
    ASSERT_EQ(stored.PlayCount, kGames);
    // Wins and losses are divisors of slots 16 to 19; at zero those would show their blank forms
    // and the averages would go unchecked.
    ASSERT_GT(stored.WinCount, 0);
    ASSERT_GT(stored.LoseCount, 0);
    // Serialised before the screen opens, so that the comparison after leaving it shows any field
    // the screen altered.
    const std::string before = stored.StoreBackupString();

    Open("Records");
    ExpectScreenShows(stored);
    EXPECT_EQ(BackToPrevious(), "Top");
    EXPECT_EQ(SaveDataManager::Instance().RecordsData().StoreBackupString(), before);
}

TEST_F(RecordsControllerTest, FourPagesWithDotsAndEnglishStatisticsNarrowed) {
    Open("Records");
    RecordsController& c = Records();
    ASSERT_EQ(c.scrollSnap->PageCount(), 4);
    // Four dots 30 apart, centred on zero: the position is (i - 1.5) * 30, so dot 0 is at -45 and
    // dot 3 at 45.
    const float xs[] = {-45, -15, 15, 45};
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vec2 at =
            engine::RectTransform::Of(c.dots.Indicators()[i]->GetNode()).AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, xs[i]);
        EXPECT_FLOAT_EQ(at.y, RecordsController::kIndicatorY);
    }
    EXPECT_EQ(c.dots.Indicators()[0]->color, c.dots.ColorWhite());
    EXPECT_FALSE(c.dots.arrowLeft->ActiveSelf());
    EXPECT_TRUE(c.dots.arrowRight->ActiveSelf());

    // Two scalings are kept apart: English narrows the children of the statistics page, while at
    // this width the pages themselves stay at full scale.
    engine::Node& statistics = *c.scrollSnap->Page(1);
    for (size_t i = 0; i < statistics.ChildCount(); ++i)
        EXPECT_EQ(statistics.Child(i).LocalScale(), RecordsController::kNarrowScale);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(c.scrollSnap->Page(p)->LocalScale(), (engine::Vec3{1, 1, 1}));

    Press(SDLK_RIGHT);
    // The page turn is animated, so the page number and arrows are read only after the scroll has
    // stopped, within 120 frames.
    FramesUntil([&] { return !c.scrollSnap->IsMoving(); }, 120);
    EXPECT_EQ(c.dots.NowPage(), 1);
    EXPECT_TRUE(c.dots.arrowLeft->ActiveSelf());
}

// The classic page: the matches of each length, the best margin in points and the longest streak.
TEST_F(RecordsControllerTest, TheClassicPageShowsTheMatchesByLength) {
    ClassicSaveData& classic = SaveDataManager::Instance().ClassicData();
    // Entry 1 is the 6-month row, and 5 played is 3 won + 1 drawn + 1 lost. Entry 0 is left alone
    // to show the row of zeros.
    classic.ByLength[1] = {5, 3, 1, 1};
    // A margin of exactly 1 brings out the singular "pt".
    classic.BestMargin = 1;
    classic.MaxStraightWin = 2;
    Open("Records");
    engine::Node& page = *Records().scrollSnap->Page(3);
    const auto text = [&](const char* path) {
        // A row that cannot be found yields "(missing)", so the comparison fails with a readable
        // message instead of following a null node.
        engine::Node* node = page.Find(std::string("Area/Column0/Rows/") + path);
        return node ? node->GetComponent<engine::Text>()->GetText() : std::string("(missing)");
    };
    EXPECT_EQ(text("Row0/Counts"), "0 played  0 won  0 drawn  0 lost");
    EXPECT_EQ(text("Row1/Length"), "6 months");
    EXPECT_EQ(text("Row1/Counts"), "5 played  3 won  1 drawn  1 lost");
    EXPECT_EQ(text("Row3/Value"), "1 pt");
    EXPECT_EQ(text("Row4/Value"), "2");
}

class NarrowJapaneseRecordsTest : public RecordsControllerTest {
protected:
    // 960 by 720 is a 4:3 screen, narrow enough to trigger the page scaling; Japanese switches off
    // the label scaling, so each effect is seen without the other.
    NarrowJapaneseRecordsTest() : RecordsControllerTest(960, 720, SystemLanguage::Japanese) {}
};

TEST_F(NarrowJapaneseRecordsTest, ANarrowScreenNarrowsPagesTwoAndThreeButNotTheJapaneseLabels) {
    Open("Records");
    RecordsController& c = Records();
    EXPECT_EQ(c.scrollSnap->Page(0)->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(c.scrollSnap->Page(1)->LocalScale(), RecordsController::kNarrowScale);
    EXPECT_EQ(c.scrollSnap->Page(2)->LocalScale(), RecordsController::kNarrowScale);
    engine::Node& statistics = *c.scrollSnap->Page(1);
    for (size_t i = 0; i < statistics.ChildCount(); ++i)
        EXPECT_EQ(statistics.Child(i).LocalScale(), (engine::Vec3{1, 1, 1}));
    // The unit confirms that the Japanese texts are really in use, without which the unscaled
    // labels above would prove little.
    EXPECT_EQ(c.records[0]->GetText(), "0回");
}

}  // namespace
}  // namespace koikoi

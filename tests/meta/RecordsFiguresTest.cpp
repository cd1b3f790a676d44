/*
 * Checks the text rules of the records screen and the size rules of the achievement list as plain
 * functions, with no runtime or scene. The RecordsFigures functions take the save data, a slot
 * index and a text lookup, so the tests pass in JapaneseText or a small lambda instead of the
 * message table. Statistics gathers the slots into one array, which lets a test compare the whole
 * page with a literal table. The last test feeds language and aspect ratio to
 * AchievementListLayout.
 */
#include "meta/screens/RecordsFigures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "meta/screens/AchievementListLayout.h"

namespace koikoi {
namespace {

// The Japanese units, so that every unit shows in the results.
std::string JapaneseText(std::string_view key) {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"times", "回"}, {"mon", "文"}, {"mon_one", "文"}, {"f2_point", "{0:f2}文"}, {"f2_point_blank", "---.--文"}};
    const auto it = texts.find(key);
    return it == texts.end() ? "<none>" : it->second;
}

// The array index is the slot number passed to StatisticText, so the expected tables below read in
// slot order, ten to a row.
std::array<std::string, RecordsFigures::kStatisticCount> Statistics(const RecordsSaveData& r) {
    std::array<std::string, RecordsFigures::kStatisticCount> out;
    for (int i = 0; i < RecordsFigures::kStatisticCount; ++i)
        out[static_cast<size_t>(i)] = RecordsFigures::StatisticText(r, i, JapaneseText);
    return out;
}

TEST(RecordsFiguresTest, FreshRecordsShowEveryBlankForm) {
    const RecordsSaveData fresh;
    for (int slot = 0; slot < RecordsFigures::kBestGameCount; ++slot) {
        const auto best = RecordsFigures::BestGameText(fresh, slot);
        EXPECT_EQ(best.score, "--");
        EXPECT_EQ(best.rounds, "--");
    }
    // Comparing with Statistics compiles only while kStatisticCount is 20, so a new statistic
    // forces this table to be extended. Counts and best scores show zero; averages and rates show
    // dashes, as they have nothing to divide by.
    const std::array<std::string, 20> expected = {
        "0回", "0回", "0回", "---.--回", "0文",     "---.--文", "0回",      "0回",      "0回",     "---.--%",
        "0回", "0回", "0文", "---.--%",  "---.--%", "---.--%",  "---.--文", "---.--文", "---.--%", "---.--%",
    };
    EXPECT_EQ(Statistics(fresh), expected);
    for (int i = 0; i < RecordsFigures::kYakuCount; ++i)
        EXPECT_EQ(RecordsFigures::YakuCountText(fresh, i, JapaneseText), "0回");
}

TEST(RecordsFiguresTest, BestGamesShowEveryPlayedSlotEvenWithScoreZero) {
    RecordsSaveData r;
    // The pairs are score, then rounds.
    r.HiScoreList[0] = {245, 12};
    r.HiScoreList[1] = {0, 3};
    r.HiScoreList[2] = {77, 0};  // no game: rounds decide
    const auto first = RecordsFigures::BestGameText(r, 0);
    EXPECT_EQ(first.score, "245");
    EXPECT_EQ(first.rounds, "12");
    const auto second = RecordsFigures::BestGameText(r, 1);
    EXPECT_EQ(second.score, "0");
    EXPECT_EQ(second.rounds, "3");
    const auto third = RecordsFigures::BestGameText(r, 2);
    EXPECT_EQ(third.score, "--");
    EXPECT_EQ(third.rounds, "--");
}

TEST(RecordsFiguresTest, PlayedRecordsShowCountsAveragesAndRates) {
    RecordsSaveData r;
    r.PlayCount = 3;
    r.RoundCount = 4;
    r.MaxRoundCount = 9;
    r.AveRoundCount = 10;  // 3.33 rounds per game
    r.MaxScore = 150;
    r.AveTotalScore = 200;  // 66.67 per game
    r.WinCount = 2;
    r.LoseCount = 1;
    r.DrawCount = 1;
    r.MaxStraightWin = 2;
    r.MaxStraightLose = 1;
    r.MaxRoundScore = 28;
    r.KoikoiChance = 8;
    r.KoikoiCount = 3;
    r.KoikoiSuccess = 1;
    r.KoikoiCountCpu = 4;
    r.KoikoiSuccessCpu = 1;
    r.TotalScore = 15;
    r.TotalScoreCpu = 7;
    r.OverNanamon = 1;
    r.OverNanamonCpu = 1;
    // Worked from the fields above: slot 9 is 2 / (4 - 1) = 66.67%, slot 13 is 3 / 8 = 37.50%,
    // slot 15 is (4 - 1) / 4 = 75.00%, and slot 16 is 15 / 2 = 7.50.
    const std::array<std::string, 20> expected = {
        "3回", "4回", "9回",  "3.33回", "150文",  "66.67文", "2回",    "1回",    "1回",    "66.67%",
        "2回", "1回", "28文", "37.50%", "33.33%", "75.00%",  "7.50文", "7.00文", "50.00%", "100.00%",
    };
    EXPECT_EQ(Statistics(r), expected);
}

TEST(RecordsFiguresTest, OnePointIsSingularInEnglish) {
    // Only "mon_one" gives the singular, so the result shows which key was asked for. Slot 4 is
    // MaxScore.
    auto english = [](std::string_view key) -> std::string { return key == "mon_one" ? " pt" : " pts"; };
    RecordsSaveData r;
    r.MaxScore = 1;
    EXPECT_EQ(RecordsFigures::StatisticText(r, 4, english), "1 pt");
    r.MaxScore = 2;
    EXPECT_EQ(RecordsFigures::StatisticText(r, 4, english), "2 pts");
}

TEST(RecordsFiguresTest, RatesWithoutAPositiveDivisorAreBlank) {
    RecordsSaveData r;
    r.RoundCount = 2;
    // The divisor is 2 - 3 = -1, so a check against zero alone would let the division through.
    r.DrawCount = 3;  // more draws than rounds: a negative divisor
    r.KoikoiCountCpu = 0;
    r.KoikoiSuccessCpu = 0;
    EXPECT_EQ(RecordsFigures::StatisticText(r, 9, JapaneseText), "---.--%");
    EXPECT_EQ(RecordsFigures::StatisticText(r, 15, JapaneseText), "---.--%");
    // Now 2 - 2 = 0, the other side of the same limit.
    r.DrawCount = 2;
    EXPECT_EQ(RecordsFigures::StatisticText(r, 9, JapaneseText), "---.--%");
}

TEST(RecordsFiguresTest, YakuCountsFollowTheRecordsOrderAndLabels) {
    RecordsSaveData r;
    // Each count is different (100, 101 and so on), so two swapped slots would show up.
    for (int i = 0; i < RecordsFigures::kYakuCount; ++i) r.YakuCount[static_cast<size_t>(i)] = 100 + i;
    for (int i = 0; i < RecordsFigures::kYakuCount; ++i)
        EXPECT_EQ(RecordsFigures::YakuCountText(r, i, JapaneseText), std::to_string(100 + i) + "回");
    // Label keys come from more than one family and cannot be formed from the index with a single
    // prefix, so samples of both are pinned here.
    EXPECT_EQ(RecordsFigures::YakuLabelKey(RecordsSaveData::Goko), "hikari_3");
    EXPECT_EQ(RecordsFigures::YakuLabelKey(RecordsSaveData::Sanko), "hikari_0");
    EXPECT_EQ(RecordsFigures::YakuLabelKey(RecordsSaveData::Tan), "yaku_6");
    EXPECT_EQ(RecordsFigures::YakuLabelKey(RecordsSaveData::Inoshika), "yaku_3");
    EXPECT_EQ(RecordsFigures::YakuLabelKey(RecordsSaveData::Kuttuki), "yaku_10");
}

TEST(AchievementListLayoutTest, WidthAndRowScaleFollowLanguageAndAspect) {
    struct Case {
        bool japanese;
        float aspect;
        float width;
        float scale;
    };
    // Japanese keeps width 850 and scale 1 at both aspects. The English scale fits 1 - 0.9 * (1.5
    // - aspect), held between 0.85 and 1, and the width is 1050 times it: 1.45 gives 0.955, while
    // 1.25 would give 0.775 and is held at 0.85, so 892.5 wide.
    const Case cases[] =
        {
            {true, 4.0f / 3.0f, 850, 1},         {true, 21.0f / 9.0f, 850, 1},
            {false, 16.0f / 9.0f, 1050, 1},      {false, 1.5f, 1050, 1},
            {false, 4.0f / 3.0f, 892.5f, 0.85f},  // the computed 0.85 is the floor too
            {false, 1.25f, 892.5f, 0.85f},       {false, 1.45f, 1050 * 0.955f, 0.955f},
        };
    for (const Case& c : cases) {
        // Adds the language and aspect to a failure, since the loop shares the same two checks
        // among the cases.
        SCOPED_TRACE(testing::Message() << (c.japanese ? "ja " : "en ") << c.aspect);
        EXPECT_NEAR(AchievementListLayout::ListWidth(c.japanese, c.aspect), c.width, 0.05f);
        EXPECT_NEAR(AchievementListLayout::RowScale(c.japanese, c.aspect), c.scale, 0.001f);
    }
}

}  // namespace
}  // namespace koikoi

// The yaku hint panel: counts, highlights, the labels above a group, the moon-viewing hint without
// animals, delayed text changes, the two languages' count forms, and labels that never cover one
// another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "BoardHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/HintCanvas.h"
#include "game/HintLayout.h"
#include "rules/MaskYaku.h"

namespace koikoi::test {
namespace {

using H = HintCanvas::Hint;
// Check calls in this file share this one table position, and the tests compare labels with each
// other rather than with fixed screen coordinates, so they don't depend on where it projects.
constexpr engine::Vec3 kAt{0.15f, 0.001f, -0.097f};

// Turns a hint and a player into a label index. The two players' labels for one hint are
// neighbours: player 0 uses the enumerator's own value and player 1 the next one.
int I(H hint, int player = 0) {
    return static_cast<int>(hint) + player;
}

// Each test gets a fresh English board with no match started, so board.main stays null. Only calls
// that leave the engine alone, such as Wait, may be used here; Frame, Touch and Key would
// dereference it.
class BoardHints : public ::testing::Test {
protected:
    HintCanvas& Hints() { return *board.view->GetHintCanvas(); }
    std::string TextOf(H hint, int player = 0) { return Hints().Label(I(hint, player))->yakuText->GetText(); }
    engine::Color ColorOf(H hint) { return Hints().Label(I(hint))->yakuText->color; }
    // Reads the logical flag, which changes as soon as a check runs. The label's node can stay
    // active longer while it fades out, so the two are tested separately.
    bool Shown(H hint, int player = 0) { return Hints().Info(I(hint, player)).Active; }

    BoardHarness board;
};

TEST_F(BoardHints, RibbonCountIsHighlightedFromFive) {
    Hints().CheckTansatsu(kAt, 0, 4, 0, 0);
    EXPECT_EQ(TextOf(H::Tan), "Ribbons(4)");
    EXPECT_EQ(ColorOf(H::Tan), HintYaku::DimColor);
    board.Wait(0.3f);
    Hints().CheckTansatsu(kAt, 0, 5, 0, 0);
    EXPECT_EQ(TextOf(H::Tan), "Ribbons(4)");  // the text follows once the cards have moved
    // Wait runs whole frames of 1/60 s, so 0.32 s becomes 20 frames, and the delayed text must
    // have changed by then.
    board.Wait(0.32f);
    EXPECT_EQ(TextOf(H::Tan), "Ribbons(5)");
    EXPECT_EQ(ColorOf(H::Tan), HintYaku::HighlightColor);
    EXPECT_FALSE(Shown(H::Tan, 1));
}

TEST_F(BoardHints, CompletedRedRibbonsStandAboveTheCountWithoutANumber) {
    // The last two arguments are masks: completed yaku first, then those still within reach. A
    // completed one is highlighted and a reachable one is dim, whatever the count of 3 says.
    Hints().CheckTansatsu(kAt, 0, 3, MaskYaku::Akatan, MaskYaku::Aotan);
    EXPECT_TRUE(Shown(H::Akatan));
    EXPECT_EQ(TextOf(H::Akatan), "Poetry Ribbons");
    EXPECT_EQ(ColorOf(H::Akatan), HintYaku::HighlightColor);
    EXPECT_TRUE(Shown(H::Aotan));
    EXPECT_EQ(ColorOf(H::Aotan), HintYaku::DimColor);
    const float y0 = Hints().Label(I(H::Tan))->GetNode().LocalPosition().y;
    // Labels of one group stack in steps of 30 units above the count: the completed yaku takes the
    // first line, the reachable one the second, at 60.
    EXPECT_NEAR(Hints().Label(I(H::Akatan))->GetNode().LocalPosition().y - y0, 30, 0.01);
    EXPECT_NEAR(Hints().Label(I(H::Aotan))->GetNode().LocalPosition().y - y0, 60, 0.01);
    // The reach is gone in the next check: that label fades out.
    Hints().CheckTansatsu(kAt, 0, 3, MaskYaku::Akatan, 0);
    EXPECT_FALSE(Shown(H::Aotan));
    board.Wait(0.6f);
    EXPECT_FALSE(Hints().Label(I(H::Aotan))->GetNode().ActiveSelf());
    EXPECT_TRUE(Hints().Label(I(H::Akatan))->GetNode().ActiveSelf());
}

TEST_F(BoardHints, WithoutAnimalsTheMoonViewingHintGoesAboveTheLights) {
    // The third argument is the number of animals. At 0 the Tsukimi reach has no animal group to
    // stand on, so the lights carry it, two steps of 30 above the Sanko label.
    Hints().CheckHikari(kAt, 1, 0, MaskYaku::Sanko, MaskYaku::Shiko | MaskYaku::Tsukimi);
    EXPECT_TRUE(Shown(H::Sanko, 1));
    EXPECT_TRUE(Shown(H::Shiko, 1));
    EXPECT_TRUE(Shown(H::Tsukimi, 1));
    const float y0 = Hints().Label(I(H::Sanko, 1))->GetNode().LocalPosition().y;
    EXPECT_NEAR(Hints().Label(I(H::Tsukimi, 1))->GetNode().LocalPosition().y - y0, 60, 0.01);
    // With animals the lights carry no moon-viewing hint.
    Hints().CheckHikari(kAt, 0, 2, 0, MaskYaku::Tsukimi);
    // This check is for player 0, so the labels raised above for player 1 cannot affect the
    // result.
    EXPECT_FALSE(Shown(H::Tsukimi));
}

TEST_F(BoardHints, PlainCountIncludesTheSakeCupAndHidingAllClearsEveryLabel) {
    // The sake cup arrives as a mask bit, not in the count: 9 plains plus the cup give the 10 that
    // is shown and highlighted.
    Hints().CheckKasu(kAt, 0, 9, MaskYaku::Sakazuki);
    EXPECT_EQ(TextOf(H::Kasu), "Plains(10)");
    EXPECT_EQ(ColorOf(H::Kasu), HintYaku::HighlightColor);
    Hints().SetActiveAll(false);
    for (int i = 0; i < HintCanvas::HintCount; ++i) EXPECT_FALSE(Hints().Info(i).Active);
}

// A label a little wider than the one card it lies on is narrowed to the card: its background is
// made shorter and its text narrower, but nothing is squashed, so the background's rounded ends stay
// round (a label squashed across drew them as bars).
TEST(BoardHintsNarrowed, ALabelOnOneCardKeepsItsRoundEnds) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1624, 750}, std::pair{2560, 1080}}) {
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        BoardHarness board(w, h, false);
        const std::vector<int> none, ribbon{1};
        board.view->ShowTorifuda(1, 7, 0, none, ribbon, none, none, 0, 0);
        board.Wait(1.0f);
        const HintYaku& label = *board.view->GetHintCanvas()->Label(I(H::Tan, 1));
        ASSERT_TRUE(label.GetNode().ActiveSelf()) << where;
        ASSERT_EQ(label.yakuText->GetText(), "Ribbons(1)");
        const float drawn = engine::RectTransform::Of(label.frame->GetNode()).sizeDelta.x;
        EXPECT_LT(drawn * label.GetNode().LocalScale().x, label.Width() * board.view->GetHintCanvas()->Scale().x)
            << where << ": narrowed to its card";
        EXPECT_FLOAT_EQ(label.GetNode().LocalScale().x, label.GetNode().LocalScale().y) << where << ": squashed";
        const engine::Vec3 text = label.yakuText->GetNode().LocalScale();
        EXPECT_NEAR(text.x / text.y, drawn / label.Width(), 1e-4) << where << ": the text narrowed as its background";
    }
}

TEST(BoardHintsJapanese, CountsFollowTheName) {
    // The language is fixed when the board is built, so this test makes its own board instead of
    // using the English fixture. In Japanese the number follows the name without parentheses.
    BoardHarness board(1280, 720, true);
    board.view->GetHintCanvas()->CheckTane(kAt, 0, 6, MaskYaku::Inoshika, 0);
    EXPECT_EQ(board.view->GetHintCanvas()->Label(I(H::Tane))->yakuText->GetText(), "タネ6");
}

// No two boxes intersect and every box lies within the area's sides.
void ExpectApartAndInside(const std::vector<HintBox>& boxes, const HintArea& area, const std::string& where) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].Left(), area.left - 1e-3f) << where << " box " << i;
        EXPECT_LE(boxes[i].Right(), area.right + 1e-3f) << where << " box " << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << where << " boxes " << j << ", " << i;
    }
}

TEST(HintLayout, CrowdedLabelsGiveWayToTheRightOnes) {
    const HintArea area{-300, 300, 4, 30};
    struct Case {
        const char* name;
        std::vector<HintBox> wanted;
        std::vector<HintBox> expected;
    };
    const std::vector<Case> cases = {
        {"apart: nothing moves",
         {{0, 0, 100, 26}, {0, 30, 100, 26}, {150, 0, 100, 26}},
         {{0, 0, 100, 26}, {0, 30, 100, 26}, {150, 0, 100, 26}}},
        {"three on one line slide left of each other",
         {{200, 0, 120, 26}, {160, 0, 100, 26}, {120, 0, 140, 26}},
         {{200, 0, 120, 26}, {86, 0, 100, 26}, {-38, 0, 140, 26}}},
        {"past the right side comes back inside", {{280, 0, 100, 26}}, {{250, 0, 100, 26}}},
        {"no room on the left: a line up",
         {{-200, 0, 100, 26}, {-220, 0, 100, 26}},
         {{-200, 0, 100, 26}, {-220, 30, 100, 26}}},
        // A label keeps within the cards it lies on (its group's sides).
        {"past its cards' right side comes back onto them", {{100, 0, 100, 26, 0, 120}}, {{70, 0, 100, 26}}},
        {"past its cards' left side comes back onto them", {{20, 0, 100, 26, 0, 200}}, {{50, 0, 100, 26}}},
        {"wider than its cards: ends with them on the right", {{20, 0, 100, 26, 0, 80}}, {{30, 0, 100, 26}}},
        {"pushed off its cards' left side: a line up on them",
         {{150, 0, 100, 26}, {100, 0, 100, 26, 40, 160}},
         {{150, 0, 100, 26}, {100, 30, 100, 26}}},
    };
    for (const Case& c : cases) {
        std::vector<HintBox> boxes = c.wanted;
        LayoutHintBoxes(boxes, area);
        ExpectApartAndInside(boxes, area, c.name);
        ASSERT_EQ(boxes.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FLOAT_EQ(boxes[i].x, c.expected[i].x) << c.name << " box " << i;
            EXPECT_FLOAT_EQ(boxes[i].bottom, c.expected[i].bottom) << c.name << " box " << i;
        }
    }
}

struct HintLayoutCase {
    std::string name;
    std::vector<HintBox> boxes;
    HintArea area;
};

// Runs the layouts in a child process with an alarm, so that a layout that never ends fails the test
// instead of blocking it; only when they all ended are they run again here.
bool LayoutsEnd(std::vector<HintLayoutCase>& cases) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            alarm(30);
            for (HintLayoutCase& c : cases) LayoutHintBoxes(c.boxes, c.area);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "a layout did not end";
    if (::testing::Test::HasFailure()) return false;
    for (HintLayoutCase& c : cases) LayoutHintBoxes(c.boxes, c.area);
    return true;
}

// A slide that float rounding leaves a hair short of clearing its blocker (its left edge -28.2074775
// against the right edge plus the gap -28.2074738) once put the same box back in the same place for
// ever. Crowds of labels of every width at fractional places and scales, as window sizes make them,
// end apart too.
TEST(HintLayout, EndsWhereRoundingLeavesASlideShortOfItsBlocker) {
    std::vector<HintLayoutCase> cases = {
        {"the frozen game's labels",
         {{31.1258545f, -317.424194f, 118.666664f, 26}, {29.1413975f, -317.424194f, 122, 26}},
         {-636, 636, 4, 30}}};
    std::mt19937 random(13);
    std::uniform_real_distribution<float> place(-300, 300), width(100, 160), scale(0.6f, 1.4f);
    for (int round = 0; round < 500; ++round) {
        const float s = scale(random);
        HintLayoutCase c{"random crowd " + std::to_string(round), {}, {-636 * s, 636 * s, 4 * s, 30 * s}};
        for (int i = 0; i < 12; ++i)
            c.boxes.push_back({place(random) * s, (-317.424194f + 30 * static_cast<float>(i % 3)) * s,
                               width(random) * s, 26 * s});
        cases.push_back(std::move(c));
    }
    ASSERT_TRUE(LayoutsEnd(cases));
    for (const HintLayoutCase& c : cases) ExpectApartAndInside(c.boxes, c.area, c.name);
    EXPECT_FLOAT_EQ(cases[0].boxes[0].x, 31.1258545f);  // the right one keeps its place
    EXPECT_FLOAT_EQ(cases[0].boxes[1].bottom, -317.424194f);
    EXPECT_LT(cases[0].boxes[1].Right(), cases[0].boxes[0].Left());
}

// Both sides with crowded captured rows and every hint their groups can carry, on 4:3, 16:9 and
// 21:9 screens in both languages: the labels as drawn never cover one another nor leave the screen.
TEST(HintLayout, CrowdedCapturedRowsShowLabelsApartOnEveryScreen) {
    const int reach = MaskYaku::Shiko | MaskYaku::Inoshika | MaskYaku::Tsukimi | MaskYaku::Hanami |
                      MaskYaku::Aotan | MaskYaku::AkatanAotan | MaskYaku::Sakazuki;
    const int agari = MaskYaku::Sanko | MaskYaku::Akatan;
    struct Side {
        std::vector<int> hikari, tansatsu, tane, kasu;
    };
    const Side sides[2] = {{{0, 8, 44}, {1, 5, 9, 21}, {4, 12, 16}, {2, 3, 6, 7, 10, 11}},
                           {{28, 40}, {13, 17, 25, 33}, {20, 24, 29, 32}, {14, 15, 18, 19, 22}}};
    int crowdedScreens = 0;
    for (const auto& [w, h] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{1680, 720}}) {
        for (const bool japanese : {false, true}) {
            const std::string where =
                std::to_string(w) + "x" + std::to_string(h) + (japanese ? " ja" : " en");
            BoardHarness board(w, h, japanese);
            for (int player = 0; player < 2; ++player) {
                const Side& s = sides[player];
                board.view->ShowTorifuda(player, 7, 0, s.hikari, s.tansatsu, s.tane, s.kasu, agari, reach);
            }
            board.Wait(1.0f);
            HintCanvas& hints = *board.view->GetHintCanvas();
            const float half = hints.GetNode().GetComponent<engine::Canvas>()->Size().x * 0.5f;
            std::vector<HintBox> drawn, wanted;
            for (int i = 0; i < HintCanvas::HintCount; ++i) {
                const HintYaku& label = *hints.Label(i);
                if (!label.GetNode().ActiveSelf()) continue;
                // As drawn: a label narrowed to its group is drawn at its own width scale.
                const float width =
                    engine::RectTransform::Of(label.frame->GetNode()).sizeDelta.x * label.GetNode().LocalScale().x;
                const float height = engine::RectTransform::Of(label.GetNode()).sizeDelta.y * hints.Scale().y;
                const engine::Vec3 at = label.GetNode().LocalPosition();
                drawn.push_back({at.x, at.y, width, height});
                wanted.push_back({label.WantedPosition().x, label.WantedPosition().y, width, height});
            }
            EXPECT_GE(drawn.size(), 20u) << where;
            ExpectApartAndInside(drawn, {-half, half, 0, 0}, where);
            bool crowded = false;
            for (size_t i = 0; i < wanted.size(); ++i)
                for (size_t j = 0; j < i; ++j) crowded = crowded || wanted[i].Intersects(wanted[j]);
            crowdedScreens += crowded ? 1 : 0;
        }
    }
    // The rows are crowded enough that labels left at their wanted places would cover one another.
    EXPECT_GT(crowdedScreens, 0);
}

}  // namespace
}  // namespace koikoi::test

// The yaku hint panel: counts, highlights, the labels above a group, the moon-viewing hint without
// animals, delayed text changes, and the two languages' count forms.
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "engine/ui/Text.h"
#include "game/HintCanvas.h"
#include "rules/MaskYaku.h"

namespace koikoi::test {
namespace {

using H = HintCanvas::Hint;
constexpr engine::Vec3 kAt{0.15f, 0.001f, -0.097f};

int I(H hint, int player = 0) {
    return static_cast<int>(hint) + player;
}

class BoardHints : public ::testing::Test {
protected:
    HintCanvas& Hints() { return *board.view->GetHintCanvas(); }
    std::string TextOf(H hint, int player = 0) { return Hints().Label(I(hint, player))->yakuText->GetText(); }
    engine::Color ColorOf(H hint) { return Hints().Label(I(hint))->yakuText->color; }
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
    board.Wait(0.32f);
    EXPECT_EQ(TextOf(H::Tan), "Ribbons(5)");
    EXPECT_EQ(ColorOf(H::Tan), HintYaku::HighlightColor);
    EXPECT_FALSE(Shown(H::Tan, 1));
}

TEST_F(BoardHints, CompletedRedRibbonsStandAboveTheCountWithoutANumber) {
    Hints().CheckTansatsu(kAt, 0, 3, MaskYaku::Akatan, MaskYaku::Aotan);
    EXPECT_TRUE(Shown(H::Akatan));
    EXPECT_EQ(TextOf(H::Akatan), "Poetry Ribbons");
    EXPECT_EQ(ColorOf(H::Akatan), HintYaku::HighlightColor);
    EXPECT_TRUE(Shown(H::Aotan));
    EXPECT_EQ(ColorOf(H::Aotan), HintYaku::DimColor);
    const float y0 = Hints().Label(I(H::Tan))->GetNode().LocalPosition().y;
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
    Hints().CheckHikari(kAt, 1, 0, MaskYaku::Sanko, MaskYaku::Shiko | MaskYaku::Tsukimi);
    EXPECT_TRUE(Shown(H::Sanko, 1));
    EXPECT_TRUE(Shown(H::Shiko, 1));
    EXPECT_TRUE(Shown(H::Tsukimi, 1));
    const float y0 = Hints().Label(I(H::Sanko, 1))->GetNode().LocalPosition().y;
    EXPECT_NEAR(Hints().Label(I(H::Tsukimi, 1))->GetNode().LocalPosition().y - y0, 60, 0.01);
    // With animals the lights carry no moon-viewing hint.
    Hints().CheckHikari(kAt, 0, 2, 0, MaskYaku::Tsukimi);
    EXPECT_FALSE(Shown(H::Tsukimi));
}

TEST_F(BoardHints, PlainCountIncludesTheSakeCupAndHidingAllClearsEveryLabel) {
    Hints().CheckKasu(kAt, 0, 9, MaskYaku::Sakazuki);
    EXPECT_EQ(TextOf(H::Kasu), "Plains(10)");
    EXPECT_EQ(ColorOf(H::Kasu), HintYaku::HighlightColor);
    Hints().SetActiveAll(false);
    for (int i = 0; i < HintCanvas::HintCount; ++i) EXPECT_FALSE(Hints().Info(i).Active);
}

TEST(BoardHintsJapanese, CountsFollowTheName) {
    BoardHarness board(1280, 720, true);
    board.view->GetHintCanvas()->CheckTane(kAt, 0, 6, MaskYaku::Inoshika, 0);
    EXPECT_EQ(board.view->GetHintCanvas()->Label(I(H::Tane))->yakuText->GetText(), "タネ6");
}

}  // namespace
}  // namespace koikoi::test

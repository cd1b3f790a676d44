// The status display, the change bubbles, the one-line notice, the menu's sliders and the panels'
// adaptation to the screen's shape, also when the window changes size mid-round.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneHarness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Bubble.h"
#include "game/CenterWordUi.h"
#include "game/FitToScreen.h"
#include "game/GameView.h"
#include "game/KoikoiUi.h"
#include "game/MenuDialog.h"
#include "game/OneLineMessage.h"
#include "game/YakuListDialog.h"

namespace koikoi {
namespace {

using test::SceneHarness;

// Covers the three signs: 8 gets a plus sign, -3 keeps its minus, and 0 has no sign and takes the
// kMinus colour.
TEST(SceneUi, BubblesShowSignedChangesInTheirColours) {
    SceneHarness h;
    GameController& controller = h.Build();
    KoikoiUi& ui = *controller.koikoiUi;
    ui.UpdateBubbleLife(8, 1);
    EXPECT_EQ(ui.lifeBubble->text->GetText(), "+8");
    EXPECT_EQ(ui.lifeBubble->text->color, Bubble::kPlus);
    ui.UpdateBubbleScore(-3, 1);
    EXPECT_EQ(ui.scoreBubble->text->GetText(), "-3");
    EXPECT_EQ(ui.scoreBubble->text->color, Bubble::kMinus);
    // Reuses the score bubble while it is still up, replacing its text, and passes 2 where the
    // life bubble was given 1. That difference shows in the times below: after 0.9 s the score
    // bubble is gone and the life bubble is still there.
    ui.UpdateBubbleScore(0, 2);
    EXPECT_EQ(ui.scoreBubble->text->GetText(), "0");
    EXPECT_EQ(ui.scoreBubble->text->color, Bubble::kMinus);
    h.Run(0.4);
    EXPECT_TRUE(ui.scoreBubble->GetNode().ActiveSelf());
    h.Run(0.5);
    EXPECT_FALSE(ui.scoreBubble->GetNode().ActiveSelf());
    EXPECT_TRUE(ui.lifeBubble->GetNode().ActiveSelf());
}

TEST(SceneUi, LivesTurnRedAtZeroOnePointIsSingularAndALongRoundLabelWidensItsFrame) {
    SceneHarness h;
    GameController& controller = h.Build();
    KoikoiUi& ui = *controller.koikoiUi;
    ui.UpdateLife(1);
    EXPECT_EQ(ui.life->color, engine::Color::White());
    ui.UpdateLife(0);
    EXPECT_EQ(ui.life->color, (engine::Color{1, 0, 0, 1}));
    ui.UpdateScore(1);
    EXPECT_EQ(ui.score->GetText(), "1 pt");
    ui.UpdateScore(2);
    EXPECT_EQ(ui.score->GetText(), "2 pts");
    // A number long enough to overrun the label's normal width; the assertion on width below makes
    // sure that it does, since the formula after it holds only for a widened frame.
    ui.UpdateRounds(123456);
    const float width = ui.rounds->PreferredWidth();
    ASSERT_GT(width, KoikoiUi::kRoundTextWidth);
    // The frame grows by half of the text's excess: a label 40 units too wide adds 20.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*ui.roundFrame).sizeDelta.x,
                    (width - KoikoiUi::kRoundTextWidth) * 0.5f + KoikoiUi::kRoundFrameWidth);
}

TEST(SceneUi, PanelsAdaptToTheScreenShapeAndInsets) {
    // Adapt takes the aspect ratio, the insets in pixels and the pixels per canvas unit, and
    // returns the layout without needing a scene.
    const auto narrow = KoikoiUi::Adapt(4.0f / 3.0f, {0, 0}, 1);
    EXPECT_FLOAT_EQ(narrow.scale, 0.9f);
    EXPECT_FLOAT_EQ(narrow.left.x, -14);
    EXPECT_FLOAT_EQ(narrow.groupShift, 10);
    const auto plain = KoikoiUi::Adapt(16.0f / 9.0f, {0, 0}, 1);
    // 16:9 without insets is the shape that needs no adjustment.
    EXPECT_FALSE(plain.changed);
    const auto inset = KoikoiUi::Adapt(2.0f, {88, 40}, 2);
    // 88 pixels at 2 per unit give 44 units in from the left, and the right panel mirrors it with
    // -44.
    EXPECT_FLOAT_EQ(inset.left.x, 88 / 2.0f) << "clear of the side insets";
    EXPECT_FLOAT_EQ(inset.right.x, -inset.left.x);
    // 40 pixels are 20 units, of which half, 10, raises the panels; the group shift is half of
    // that again, 5.
    EXPECT_FLOAT_EQ(inset.left.y, 40 / 2.0f * 0.5f) << "up by half the bottom inset, as the board";
    EXPECT_FLOAT_EQ(inset.groupShift, 0.5f * inset.left.y);
    // Wider than the board (2:1), the panels sit beside it: in by the band it leaves, or by the
    // inset where that is wider.
    const auto wide = KoikoiUi::Adapt(2560.0f / 1080, {0, 0}, 1.5f);
    EXPECT_TRUE(wide.changed);
    // The canvas is 720 high and the board twice as wide as high, so each side is left (aspect -
    // 2) * 360: here 0.370 * 360, about 133. With zero insets the 1.5 has no effect.
    EXPECT_NEAR(wide.left.x, (2560.0f / 1080 - 2) * 360, 1e-3);
    EXPECT_NEAR(wide.right.x, -wide.left.x, 1e-3);
    EXPECT_FLOAT_EQ(wide.left.y, 0);
    const auto wideInset = KoikoiUi::Adapt(2.1f, {88, 0}, 1);
    // The band at 2.1 is only 0.1 * 360 = 36 units, so the inset of 88 decides.
    EXPECT_FLOAT_EQ(wideInset.left.x, 88);
}

// Steps one scene through narrow, exactly 2:1 and wider. Each layout must come from the new shape
// alone, so nothing of the previous scale or offset may remain.
TEST(SceneUi, AResizedWindowLaysThePanelsOutAgain) {
    SceneHarness h;
    GameController& controller = h.Build();
    KoikoiUi& ui = *controller.koikoiUi;
    h.Run(1);
    EXPECT_FLOAT_EQ(ui.leftUi->LocalScale().x, 1);
    h.SetScreen(1024, 768);
    // The panels are laid out again while frames run, not by SetScreen itself, so some time must
    // pass before they are read.
    h.Run(0.1);
    EXPECT_FLOAT_EQ(ui.leftUi->LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(ui.leftUi->LocalPosition().x, -14);
    h.SetScreen(1440, 720);
    h.Run(0.1);
    EXPECT_FLOAT_EQ(ui.leftUi->LocalScale().x, 1);
    // Both the 0.9 scale and the -14 offset of the narrow screen have to be undone here.
    EXPECT_FLOAT_EQ(ui.leftUi->LocalPosition().x, 0);
    h.SetScreen(1680, 720);  // wider than the board: the panels beside it
    h.Run(0.1);
    // 1680 / 720 is 2.333, which leaves a band of 120 units on each side.
    EXPECT_NEAR(ui.leftUi->LocalPosition().x, (1680.0f / 720 - 2) * 360, 1e-3);
    // The margin of 12 counts on both sides: 936 units for a panel of 1220 give a scale of about
    // 0.77.
    EXPECT_FLOAT_EQ(FitToScreen::ScaleFor(1220, 690, 960, 12), (960 - 24) / 1220.0f);
    // A panel with room to spare is not enlarged: 1256 / 780 would be 1.61, but the scale stops at
    // 1.
    EXPECT_FLOAT_EQ(FitToScreen::ScaleFor(780, 640, 1280, 12), 1);
}

TEST(SceneUi, TheNoticeFrameFollowsItsText) {
    SceneHarness h(1024, 768);
    GameController& controller = h.Build();
    OneLineMessage& notice = *controller.oneLineMessage;
    notice.Show("Short", OneLineMessage::Align::Middle);
    const float width = notice.message->PreferredWidth();
    // Half the text's width plus a fixed 200, as long as the screen has room for it.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*notice.frame).sizeDelta.x, width * 0.5f + 200);
    notice.Show(std::string(200, 'W'), OneLineMessage::Align::Top);
    // 200 wide letters run into the limit, the canvas width less 100: at 4:3 that is 960 - 100 =
    // 860.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*notice.frame).sizeDelta.x, 1024.0f / 768.0f * 720.0f - 100);
    // At the top: in the middle of the band between the opponent's hand and the field, set smaller
    // when its frame is higher than the band.
    float middle = 0, height = 0;
    ASSERT_TRUE(controller.gameView->TopBand(middle, height));
    EXPECT_FLOAT_EQ(notice.GetNode().LocalPosition().y, middle);
    const float scale = notice.GetNode().LocalScale().y;
    // The scale is band height over frame height, kept between kMinBandScale and 1, so a low band
    // cannot make the text shrink without end.
    EXPECT_FLOAT_EQ(scale, std::clamp(height / OneLineMessage::kFrameHeight, OneLineMessage::kMinBandScale, 1.0f));
    EXPECT_LT(scale, 1) << "the band at 4:3 is lower than the frame";
    // The same notice goes back to the middle, so the position and scale set for the top band must
    // both be reset.
    notice.Show("Short", OneLineMessage::Align::Middle);
    EXPECT_FLOAT_EQ(notice.GetNode().LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(notice.GetNode().LocalScale().y, 1);
    EXPECT_FLOAT_EQ(CenterWordUi::WordWidth(16.0f / 9.0f),
                    1000.0f * ((1.775f - 16.0f / 9.0f) / -0.275f * 0.2f + 1));
    // The width is held at a lower limit. The line used for 16:9, which gives about 1002 there,
    // would give only about 679 at 4:3.
    EXPECT_FLOAT_EQ(CenterWordUi::WordWidth(4.0f / 3.0f), 800);
}

TEST(SceneUi, TheMenuStoresVolumesAtOnceAndTheSpeedRounded) {
    SceneHarness h;
    GameController& controller = h.Build();
    // Plays on to the player's turn before the menu is opened.
    for (int i = 0; i < 3000 && controller.Main().GetInputState() != KoikoiMain::InputState::SelectTefuda;
         ++i)
        h.Frame();
    controller.OnMenu();
    h.Run(0.5);
    MenuDialog& menu = *controller.menuDialog;
    // Clears the calls made so far, so that the list below holds only what the sliders cause.
    h.Take();
    menu.seSlider->SetValue(0.25f);
    menu.animationSpeedSlider->SetValue(4.6f);
    h.Frame();
    const OptionSaveData& option = SaveDataManager::Instance().OptionData();
    EXPECT_FLOAT_EQ(option.SeVolume, 0.25f);
    EXPECT_EQ(option.AnimationSpeed, 5);
    // Only the volume makes an outward call; the speed is stored, 4.6 as 5, without one.
    EXPECT_EQ(h.Take(), std::vector<std::string>{"volume:se"});
    EXPECT_EQ(MenuDialog::SpeedOf(4.49f), 4);
    // The speed reaches the engine when the menu closes.
    EXPECT_NE(controller.Main().AnimationSpeed, 5);
    // Closing the menu is what hands the stored speed to the engine, which the line before shows
    // still at another value.
    menu.OnClick();
    EXPECT_EQ(controller.Main().AnimationSpeed, 5);
}

// The centre word keeps its letters apart in English (set close only in Japanese) and a long yaku
// name is drawn smaller to fit the word's width, which follows the screen: on a 4:3 screen too.
TEST(SceneUi, ALongYakuNameFitsTheCentreWord) {
    // The cases pair long and short names with both screen shapes and both languages; spacing is
    // the letter spacing expected in that language.
    struct Case {
        bool japanese;
        int width, height;
        const char* name;
        float spacing;
    } cases[] = {{false, 1024, 768, "Boar-Deer-Butterfly+2", 0},
                 {false, 1280, 720, "Boar-Deer-Butterfly+2", 0},
                 {false, 1280, 720, "Tan", 0},
                 {true, 1024, 768, "赤短・青短+2", -20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h(c.width, c.height, c.japanese);
        CenterWordUi& word = *h.Build().centerWordUi;
        word.ShowYaku(std::string("<speed=2>") + c.name);
        h.Frame();
        const engine::Text& text = *word.centerWord;
        EXPECT_FLOAT_EQ(text.characterSpacing, c.spacing);
        // The box is the text's width before scaling, and so is PreferredWidth. Only the text
        // width is multiplied by the scale, to get what is really drawn.
        const float box = engine::RectTransform::Of(text.GetNode()).sizeDelta.x;
        const float scale = text.GetNode().LocalScale().x;
        const float drawn = word.centerWord->PreferredWidth() * scale;
        EXPECT_LE(drawn, box + 0.01f);
        // A second limit, independent of the box: the canvas width, 960 at 4:3 and 1280 at 16:9.
        EXPECT_LE(drawn, static_cast<float>(c.width) / static_cast<float>(c.height) * 720.0f);
        EXPECT_FLOAT_EQ(text.GetNode().LocalScale().y, scale) << "shrunk, not squeezed";
        if (std::string(c.name) == "Tan") {
            EXPECT_FLOAT_EQ(scale, 1) << "a short name keeps its size";
        }
    }
}

// Left-aligned labels squeezed to fit keep their left edge: the yaku list's names and points stay in
// line with the conditions under them, in both languages.
TEST(SceneUi, SqueezedLabelsKeepTheirAlignedEdge) {
    // Compares edges in canvas coordinates, where scaling and pivot are already included, so a
    // label squeezed about its centre would show up as shifted to the right.
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese);
        SceneHarness h(1280, 720, japanese);
        GameController& controller = h.Build();
        int squeezed = 0;
        engine::Node& list = controller.yakuListDialog->GetNode();
        for (size_t i = 0; i < list.ChildCount(); ++i) {
            engine::Node& entry = list.Child(i);
            // rfind with position 0 can match only at the start, so this skips children whose
            // names do not begin with "Entry_".
            if (entry.Name().rfind("Entry_", 0) != 0) continue;
            SCOPED_TRACE(entry.Name());
            const float left = engine::RectTransform::Of(*entry.Find("Condition")).CanvasBounds().x;
            for (const char* label : {"Name", "Points"}) {
                engine::Node& node = *entry.Find(label);
                EXPECT_NEAR(engine::RectTransform::Of(node).CanvasBounds().x, left, 0.01f) << label;
                // Counts labels drawn narrower than full size; the small tolerance keeps rounding
                // from counting as a squeeze.
                if (node.LocalScale().x < 0.999f) ++squeezed;
            }
        }
        // Only the Japanese list has to contain a squeezed label. Without one, the edge comparison
        // would pass having tested no scaled label at all.
        if (japanese) {
            EXPECT_GT(squeezed, 0) << "the case is not exercised";
        }
    }
}

}  // namespace
}  // namespace koikoi

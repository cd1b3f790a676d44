// The round result and the game-over screens: pacing, closing, layout numbers and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/ResourceManager.h"
#include "game/GameOver.h"
#include "game/ResultDialog.h"
#include "game/YakuPoint.h"

namespace koikoi {
namespace {

using test::SceneHarness;

// Builds Yaku values by hand, shows them on the dialogs of a scene built by SceneHarness and reads
// back node states, texts, positions and sounds. Build comes first because the dialogs belong to
// the controller it returns, and Run then moves the clock so the timed reveal can happen. The
// harness records sounds and other calls with their times in h.calls, which tests empty before the
// step they measure. MakeYaku derives points from the cards: Tan scores its count less four,
// Kuttuki 6, other kinds 5, and the sum becomes the hand's points.
Yaku MakeYaku(std::vector<std::pair<int, std::vector<int>>> kinds) {
    Yaku yaku;
    for (const auto& [kind, cards] : kinds) {
        Yaku::YakuInfo info;
        // Five Tan cards give 1 point and nine give 5. Fewer than five would give zero or less, so
        // pass at least five for Tan.
        info.monsuu = kind == Yaku::Tan ? static_cast<int>(cards.size()) - 4 : 5;
        if (kind == Yaku::Kuttuki) info.monsuu = 6;
        for (int c : cards) info.fuda.push_back(c);
        yaku.SetYakuInfo(kind, info);
        // The hand's points are summed here by the test, and the dialog's expected totals start
        // from this undoubled sum.
        yaku.monsuu += info.monsuu;
    }
    return yaku;
}

// The taiko strokes: one a line (don1), the total's bigger one (don2).
std::vector<double> DonTimes(const SceneHarness& h, double start) {
    std::vector<double> times;
    // The times come out in the order the strokes were recorded, counted from start. A caller that
    // needs just the number of strokes can pass 0.
    for (const auto& c : h.calls)
        if (c.what == "se:" + SceneHarness::SeName(SoundParam::SeType::Don1) ||
            c.what == "se:" + SceneHarness::SeName(SoundParam::SeType::Don2))
            times.push_back(c.time - start);
    return times;
}

// Three lines and the total make four strokes, and the tap that closes the dialog is timed from
// the last of them.
TEST(ResultScreens, ThreeYakuHalfASecondApartThenTheTotal) {
    SceneHarness h;
    GameController& controller = h.Build();
    ResultDialog& dialog = *controller.resultDialog;
    const Yaku yaku =
        MakeYaku({{Yaku::Akatan, {1, 5, 9}}, {Yaku::Inoshika, {24, 36, 20}}, {Yaku::Tan, {1, 5, 9, 13, 17}}});
    h.calls.clear();
    const double start = h.runtime.Time().time;
    bool closed = false;
    dialog.Show(yaku, 0, false, [&] { closed = true; });
    // The fourth stroke falls at 0.3 + 0.5 × 4 = 2.3 s, so the run stops right as the total
    // appears and the taps below are timed from that moment.
    h.Run(2.3);
    const auto times = DonTimes(h, start);
    ASSERT_EQ(times.size(), 4u);
    // The expected strokes are at 0.8, 1.3, 1.8 and 2.3 s, give or take 0.03 s because sounds
    // start on frame boundaries.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], 0.3 + 0.5 * static_cast<double>(i + 1), 0.03) << i;
    EXPECT_TRUE(dialog.total->GetNode().ActiveSelf());
    // Akatan 5, Inoshika 5 and Tan 1 make 11, which is doubled to 22 for reaching seven points.
    // The koi-koi doubling is off, so its note stays hidden.
    EXPECT_EQ(dialog.total->GetText(), "Total 22 pts");
    EXPECT_TRUE(dialog.moreThan7Pts->GetNode().ActiveSelf());
    EXPECT_FALSE(dialog.opKoikoi->GetNode().ActiveSelf());
    EXPECT_EQ(dialog.YakuCount(), 3);
    EXPECT_EQ(dialog.result->GetText(), h.Text("win"));
    // A tap sooner than half a second after the total does nothing.
    dialog.OnClick();
    EXPECT_FALSE(closed);
    // This tap comes 0.45 s after the total, just short of the half second. The next 0.1 s brings
    // it to 0.55 s, and the same tap then closes.
    h.Run(0.45);
    dialog.OnClick();
    EXPECT_FALSE(closed);
    h.Run(0.1);
    dialog.OnClick();
    EXPECT_TRUE(closed);
    // No frame runs between the tap and this check, so the callback and the change of state both
    // happen inside OnClick.
    EXPECT_EQ(dialog.GetState(), ResultDialog::State::Hide);
}

// Kuttuki skips the usual half second between the last line and the total.
TEST(ResultScreens, AnOnlyYakuOfTheLastKindShowsItsLineAndTheTotalTogether) {
    SceneHarness h;
    GameController& controller = h.Build();
    const Yaku yaku = MakeYaku({{Yaku::Kuttuki, {0, 1, 4, 5, 8, 9, 12, 13}}});
    h.calls.clear();
    const double start = h.runtime.Time().time;
    controller.resultDialog->Show(yaku, 1, false, {});
    h.Run(1.0);
    const auto times = DonTimes(h, start);
    // One stroke belongs to the line and one to the total. Equal times mean both were played in
    // the same frame.
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[0], times[1]);
    // Winner 1 is the opponent, so the title reads as a loss although a yaku is shown.
    EXPECT_EQ(controller.resultDialog->result->GetText(), h.Text("lose"));
}

// The two doublings are told apart here: the koi-koi one applies, the one for seven points does
// not.
TEST(ResultScreens, DoublingsAndTheirNotes) {
    SceneHarness h;
    GameController& controller = h.Build();
    ResultDialog& dialog = *controller.resultDialog;
    Yaku yaku;
    Yaku::YakuInfo tane;
    tane.monsuu = 4;
    for (int c : {4, 12, 16, 20, 24, 32, 36, 40}) tane.fuda.push_back(c);
    yaku.SetYakuInfo(Yaku::Tane, tane);
    // The points are set by hand, since this hand does not go through MakeYaku.
    yaku.monsuu = 4;
    dialog.Show(yaku, 0, true, {});
    h.Run(1.5);
    // The 4 points are doubled once, for the koi-koi.
    EXPECT_EQ(dialog.total->GetText(), "Total 8 pts");
    EXPECT_TRUE(dialog.opKoikoi->GetNode().ActiveSelf());
    // The seven-point rule looks at the points before the koi-koi doubling: 4 is too few, even
    // though the total shown is 8.
    EXPECT_FALSE(dialog.moreThan7Pts->GetNode().ActiveSelf());
    // The suffix counts the points beyond the first, so 4 points give "+3", matching the three
    // cards over five in this hand.
    EXPECT_EQ(dialog.GetYakuName(Yaku::Tane, 4), h.Text("yaku_7") + "+3");
    // A line keeps its own undoubled points; the doubling shows up in the total alone.
    EXPECT_EQ(dialog.YakuObjects()[0]->point->GetText(), "4 pts");
    EXPECT_FLOAT_EQ(dialog.opKoikoi->GetNode().LocalScale().x, 0.4f);
}

// The koi-koi note names the side that called it (the loser), in both languages; one point reads
// "1 pt".
TEST(ResultScreens, TheKoikoiNoteNamesTheCallerAndOnePointIsSingular) {
    // A null note marks a round without koi-koi, where the points are not doubled.
    struct Case {
        bool japanese;
        int winner;
        int points;
        const char* note;
        const char* total;
        const char* line;
    } cases[] = {
        {false, 0, 4, "Opponent's koi-koi ×2", "Total 8 pts", "4 pts"},
        {false, 1, 4, "Your koi-koi ×2", "Total 8 pts", "4 pts"},
        {true, 0, 4, "相手こいこい ×2", "合計 8文", "4文"},
        {true, 1, 4, "自分こいこい ×2", "合計 8文", "4文"},
        {false, 0, 1, nullptr, "Total 1 pt", "1 pt"},
        {true, 1, 1, nullptr, "合計 1文", "1文"},
    };
    for (const Case& c : cases) {
        // The language is given to the harness when it is created, so each case needs a scene of
        // its own.
        SceneHarness h(1280, 720, c.japanese);
        GameController& controller = h.Build();
        ResultDialog& dialog = *controller.resultDialog;
        Yaku yaku;
        Yaku::YakuInfo tan;
        tan.monsuu = c.points;
        // Four cards more than the points keeps the count in step with Tan's scoring: 4 points
        // take eight cards with ids 2, 6 and so on up to 30.
        for (int card = 0; card < 4 + c.points; ++card) tan.fuda.push_back(card * 4 + 2);
        yaku.SetYakuInfo(Yaku::Tan, tan);
        yaku.monsuu = c.points;
        const bool koikoi = c.note != nullptr;
        dialog.Show(yaku, c.winner, koikoi, {});
        h.Run(1.5);
        const std::string name = std::string(c.total) + (c.japanese ? " ja" : " en");
        EXPECT_EQ(dialog.total->GetText(), c.total) << name;
        EXPECT_EQ(dialog.YakuObjects()[0]->point->GetText(), c.line) << name;
        // The note's visibility is checked in both directions, and its text only where there is
        // one to compare.
        EXPECT_EQ(dialog.opKoikoi->GetNode().ActiveSelf(), koikoi) << name;
        if (koikoi) {
            EXPECT_EQ(dialog.opKoikoi->GetText(), c.note) << name;
        }
    }
}

// A drawn round shows no total, also after a result that showed one.
TEST(ResultScreens, ADrawnRoundShowsNoTotal) {
    SceneHarness h;
    GameController& controller = h.Build();
    ResultDialog& dialog = *controller.resultDialog;
    // The first pass starts from a fresh dialog. The second shows a win first, so a total left
    // active by it would be caught.
    for (const bool afterAWin : {false, true}) {
        if (afterAWin) {
            dialog.Show(MakeYaku({{Yaku::Akatan, {1, 5, 9}}}), 0, false, {});
            h.Run(1.5);
            ASSERT_TRUE(dialog.total->GetNode().ActiveSelf());
            // The close callback passed to Show is empty, so the test hides the dialog itself and
            // gives it half a second before showing it again.
            dialog.OnClick();
            dialog.Hide();
            h.Run(0.5);
        }
        // A drawn round is an empty optional with winner 2.
        dialog.Show(std::nullopt, 2, false, {});
        h.Run(2.0);
        // Without a total to wait for, the dialog must still become closable, or a drawn round
        // could not be left.
        EXPECT_TRUE(dialog.CanClose());
        EXPECT_FALSE(dialog.total->GetNode().ActiveSelf()) << afterAWin;
        EXPECT_TRUE(dialog.noYaku->GetNode().ActiveSelf());
        dialog.OnClick();
        dialog.Hide();
        h.Run(0.5);
    }
}

// The yaku lines show the small cards of the card sheet "Sprites/fuda", which holds every card and
// the back.
TEST(ResultScreens, YakuLinesShowTheSmallCardsOfTheCardSheet) {
    SceneHarness h;
    GameController& controller = h.Build();
    const auto sheet = ResourceManager::LoadSpriteSheet("Sprites/fuda");
    ASSERT_NE(sheet, nullptr);
    for (int id = 0; id < 48; ++id) EXPECT_NE(sheet->Find("fuda_" + std::to_string(id)), nullptr) << id;
    EXPECT_NE(sheet->Find("fuda_back"), nullptr);
    // The 48 cards and the back make 49, so together with the lookups above this rules out extra
    // sprites in the sheet.
    EXPECT_EQ(sheet->Count(), 49u);

    ResultDialog& dialog = *controller.resultDialog;
    dialog.Show(MakeYaku({{Yaku::Akatan, {1, 5, 9}}}), 0, false, {});
    h.Run(1.0);
    // The first card object belongs to the first card of the only yaku, which has id 1.
    const engine::Sprite& shown = dialog.FudaObjects()[0]->GetComponent<engine::Image>()->sprite;
    EXPECT_EQ(shown.name, "fuda_1");
    // Comparing the texture as well as the name shows that the line draws from this sheet and not
    // from a separate image of the same name.
    EXPECT_EQ(shown.texture, sheet->Find("fuda_1")->texture);
}

// The offsets come from a static function, so no scene is needed. Cards that make the yaku are
// spaced evenly and the extra ones are set apart.
TEST(ResultScreens, CardSpacingOfTheYakuLines) {
    const auto tan7 = ResultDialog::CardOffsets(Yaku::Tan, 7);
    // The first five Tan cards step by 48 up to 192. A wider step of 80 sets off the two extras,
    // and the last card ends at 320.
    const std::vector<float> expected = {0, 48, 96, 144, 192, 272, 320};
    ASSERT_EQ(tan7.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(tan7[i], expected[i], 1e-3) << i;
    const auto inoshika5 = ResultDialog::CardOffsets(Yaku::Inoshika, 5);
    // The three cards of the yaku step by 80, then the two extras stand at 258 and 320. With a
    // single extra, as in the next check, it goes straight to 320.
    EXPECT_EQ(inoshika5, (std::vector<float>{0, 80, 160, 258, 320}));
    EXPECT_EQ(ResultDialog::CardOffsets(Yaku::Akatan, 4), (std::vector<float>{0, 80, 160, 320}));
    // With no extras nothing is moved out to 320, and the row ends at 160.
    EXPECT_EQ(ResultDialog::CardOffsets(Yaku::Hikari, 3), (std::vector<float>{0, 80, 160}));
    const auto kasu12 = ResultDialog::CardOffsets(Yaku::Kasu, 12);
    EXPECT_NEAR(kasu12.back(), 320, 1e-3);
    // Kuttuki's eight cards use a step of 355.5 / 8, about 44.4.
    EXPECT_NEAR(ResultDialog::CardOffsets(Yaku::Kuttuki, 8)[1], 355.5f / 8, 1e-3);
}

// A 4:3 screen has a canvas 720 × 4 / 3 = 960 units wide, less than the two-column frame of 1260,
// so the dialog has to shrink.
TEST(ResultScreens, ManyYakuTakeTwoColumnsAndANarrowScreenShrinksThem) {
    SceneHarness h(1024, 768);
    GameController& controller = h.Build();
    ResultDialog& dialog = *controller.resultDialog;
    // Five yaku are one more than a column's four rows.
    const Yaku yaku = MakeYaku({{Yaku::Hikari, {0, 8, 28}},
                                {Yaku::Akatan, {1, 5, 9}},
                                {Yaku::Aotan, {21, 33, 37}},
                                {Yaku::Inoshika, {24, 36, 20}},
                                {Yaku::Tan, {1, 5, 9, 13, 17, 21}}});
    dialog.Show(yaku, 0, false, {});
    // Five lines and the total need 0.3 + 0.5 × 6 = 3.3 s.
    h.Run(3.5);
    EXPECT_EQ(dialog.YakuCount(), 5);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*dialog.frame).sizeDelta.x, 1260);
    // 10 units free at each side.
    EXPECT_NEAR(dialog.GetNode().LocalScale().x, 940.0f / 1260.0f, 1e-4);
    // The inverse scale cancels the dialog's shrinking: the two factors multiply to 1, so this
    // node keeps its full size.
    EXPECT_NEAR(dialog.screen->LocalScale().x, 1260.0f / 940.0f, 1e-4);
    // The fifth line starts the second column at the top.
    const YakuPoint& fifth = *dialog.YakuObjects()[4];
    EXPECT_FLOAT_EQ(fifth.GetNode().LocalPosition().x, 516);
    EXPECT_FLOAT_EQ(fifth.GetNode().LocalPosition().y, 178);
}

// The total ends inside the frame, clear of its border, with few yaku (one column) and with many
// (two columns), in both languages.
TEST(ResultScreens, TheTotalEndsInsideTheFrame) {
    // The hands are worth 10 and 25 points before doubling, which makes for wide two-digit totals.
    const Yaku few = MakeYaku({{Yaku::Akatan, {1, 5, 9}}, {Yaku::Tan, {1, 5, 9, 13, 17, 21, 25, 33, 37}}});
    const Yaku many = MakeYaku({{Yaku::Hikari, {0, 8, 28}},
                                {Yaku::Akatan, {1, 5, 9}},
                                {Yaku::Aotan, {21, 33, 37}},
                                {Yaku::Inoshika, {24, 36, 20}},
                                {Yaku::Tan, {1, 5, 9, 13, 17, 21, 25, 33, 37}}});
    for (const bool japanese : {false, true}) {
        for (const Yaku* yaku : {&few, &many}) {
            SceneHarness h(1280, 720, japanese);
            ResultDialog& dialog = *h.Build().resultDialog;
            dialog.Show(*yaku, 0, true, {});
            // For the shorter hand the total is due at about 1.8 s, so at 0.5 s this reads a
            // layout that must be in place before the reveal.
            h.Run(0.5);
            const engine::Node& node = dialog.total->GetNode();
            // The cast serves reading only; the node is not changed.
            const engine::RectTransform& rect = engine::RectTransform::Of(const_cast<engine::Node&>(node));
            // The pivot says which part of the width lies right of the node's position: none at 1,
            // half at 0.5. The width counts at the node's own scale.
            const float right =
                node.LocalPosition().x + (1 - rect.pivot.x) * rect.sizeDelta.x * node.LocalScale().x;
            // The text is aligned to the right edge and grows to the left, so its left end is
            // found from the measured width. The alignment check below is what makes this sum
            // valid.
            const float left = right - dialog.total->PreferredWidth() * node.LocalScale().x;
            // The frame is centred on x = 0, so half its width is its right edge: 630 in two
            // columns, which puts the limit for the total at 600.
            const float frameRight = engine::RectTransform::Of(*dialog.frame).sizeDelta.x * 0.5f;
            EXPECT_LE(right, frameRight - 30) << japanese << " " << dialog.total->GetText();
            EXPECT_GT(left, 0) << japanese << " " << dialog.total->GetText();
            EXPECT_EQ(dialog.total->alignment, engine::TextAlign::MiddleRight);
        }
    }
}

// In two columns the yaku names, squeezed to fit, stay clear of the frame's border (its gold line
// 15 inside the edge), the long names of the second column too.
TEST(ResultScreens, TwoColumnNamesStayInsideTheFrameBorder) {
    // Eight yaku fill both columns with four rows each.
    const Yaku eight = MakeYaku({{Yaku::Hikari, {0, 8, 28}},
                                 {Yaku::AkaAotan, {1, 5, 9, 21, 33, 37}},
                                 {Yaku::Akatan, {1, 5, 9}},
                                 {Yaku::Aotan, {21, 33, 37}},
                                 {Yaku::Hanami, {8, 32}},
                                 {Yaku::Tsukimi, {28, 32}},
                                 {Yaku::Tan, {1, 5, 9, 13, 17, 21}},
                                 {Yaku::Teshi, {0, 1, 2, 3}}});
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese);
        SceneHarness h(1280, 720, japanese);
        ResultDialog& dialog = *h.Build().resultDialog;
        dialog.Show(eight, 0, false, {});
        // Eight lines and the total need 0.3 + 0.5 × 9 = 4.8 s.
        h.Run(5.0);
        ASSERT_EQ(dialog.YakuCount(), 8);
        // Two columns give 1260 / 2 - 15 = 615 on either side of the centre.
        const float border = engine::RectTransform::Of(*dialog.frame).sizeDelta.x * 0.5f - 15;
        for (const YakuPoint* line : dialog.YakuObjects()) {
            const engine::Node& name = line->yaku->GetNode();
            // The preferred width is measured before scaling, so the squeeze that fits a long name
            // must be multiplied in.
            const float half = line->yaku->PreferredWidth() * name.LocalScale().x * 0.5f;
            // The name's position is relative to its line, so the two are added to compare with
            // the frame.
            const float centre = line->GetNode().LocalPosition().x + name.LocalPosition().x;
            EXPECT_LE(centre + half, border) << line->yaku->GetText();
            EXPECT_GE(centre - half, -border) << line->yaku->GetText();
        }
    }
}

// The panel is sized to its rows (with room for two at least): the title, every yaku line with its
// cards and the total lie inside the frame, a short result leaves no more than a row free, and the
// "tap to continue" cue shows under the frame once a tap closes it. On a 4:3 screen the panel
// keeps clear of the sides.
TEST(ResultScreens, ThePanelIsSizedToItsRowsAndTheTapCueShowsUnderIt) {
    // The first n entries make a result with n yaku, so the order here decides which lines each
    // count shows.
    const std::vector<std::pair<int, std::vector<int>>> kinds = {
        {Yaku::Hikari, {0, 8, 28}},         {Yaku::Akatan, {1, 5, 9}},
        {Yaku::Aotan, {21, 33, 37}},        {Yaku::Inoshika, {24, 36, 20}},
        {Yaku::Tan, {1, 5, 9, 13, 17, 21}}, {Yaku::Tane, {4, 12, 16, 20, 24, 32}}};
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1440, 1080}}) {
        SceneHarness h(width, height);
        ResultDialog& dialog = *h.Build().resultDialog;
        for (const int count : {0, 1, 2, 3, 4, 6}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " yaku " + std::to_string(count));
            std::optional<Yaku> yaku;
            if (count > 0) yaku = MakeYaku({kinds.begin(), kinds.begin() + count});
            dialog.Show(yaku, count > 0 ? 0 : 2, false, {});
            // Six lines and the total take 3.8 s, which leaves time for the tap cue to appear as
            // well.
            h.Run(5);
            const engine::RectTransform& frame = engine::RectTransform::Of(*dialog.frame);
            const float top = frame.AnchoredPosition().y + frame.sizeDelta.y / 2;
            const float bottom = frame.AnchoredPosition().y - frame.sizeDelta.y / 2;
            // Node and frame positions are compared in the same units, with y growing upwards;
            // halfHeight is the part of the node that reaches beyond its centre.
            auto inside = [&](const engine::Node& node, float halfHeight, const char* what) {
                const float y = node.LocalPosition().y;
                EXPECT_LE(y + halfHeight, top) << what;
                EXPECT_GE(y - halfHeight, bottom) << what;
            };
            inside(dialog.result->GetNode(), 30, "title");
            if (count > 0) inside(dialog.total->GetNode(), 25, "total");
            else inside(dialog.noYaku->GetNode(), 30, "no yaku");
            // Starting from the top edge, this ends at the bottom of the lowest active card and
            // measures the room left under the rows.
            float lowest = top;
            for (const engine::Node* card : dialog.FudaObjects())
                if (card->ActiveSelf()) {
                    inside(*card, ResultDialog::kCardHeight / 2, "card");
                    lowest = std::min(lowest, card->LocalPosition().y - ResultDialog::kCardHeight / 2);
                }
            // A drawn round counts as one row, and six yaku as four because the fifth and sixth go
            // to the second column.
            const int rows = std::clamp(count, 1, 4);
            // Four rows give 650, three give 528, and two or fewer give 406, since a missing row
            // takes off 122 but room for two is kept.
            EXPECT_FLOAT_EQ(frame.sizeDelta.y, 650 - 122.0f * static_cast<float>(4 - std::max(rows, 2)));
            if (count > 0) {
                // No more than the footer and the room of one missing row under the last row.
                EXPECT_LT(lowest - bottom, 100 + (rows < 2 ? 122 : 0)) << "empty room under the rows";
            }
            ASSERT_TRUE(dialog.tapPrompt->GetNode().ActiveSelf());
            const float prompt = dialog.tapPrompt->GetNode().LocalPosition().y;
            // The cue is taken as 15 units high on either side of its centre, with one unit of
            // tolerance against the frame's edge.
            EXPECT_LT(prompt + 15, bottom + 1) << "the cue is under the frame";
            // The canvas is 720 high and centred, so its bottom is at -360. The cue shrinks with
            // the dialog, hence the scale.
            EXPECT_GT((prompt - 15) * dialog.GetNode().LocalScale().y, -360) << "and on screen";
            // This gives 1280 units for the wide screen and 960 for the 4:3 one; the limit below
            // leaves 10 at each side.
            const float canvasWidth = 720.0f * static_cast<float>(width) / static_cast<float>(height);
            EXPECT_LE(frame.sizeDelta.x * dialog.GetNode().LocalScale().x, canvasWidth - 20) << "clear of the sides";
            dialog.OnClick();
            h.Run(0.5);
        }
    }
}

// The separator lines part the rows that are shown: one line fewer than the rows of the first
// column, none for a single row or a drawn round.
TEST(ResultScreens, SeparatorLinesOnlyBetweenShownRows) {
    const std::vector<std::pair<int, std::vector<int>>> kinds = {
        {Yaku::Hikari, {0, 8, 28}},         {Yaku::Akatan, {1, 5, 9}},
        {Yaku::Aotan, {21, 33, 37}},        {Yaku::Inoshika, {24, 36, 20}},
        {Yaku::Tan, {1, 5, 9, 13, 17, 21}}, {Yaku::Tane, {4, 12, 16, 20, 24, 32}}};
    // Counts of five and six stay at three lines because the extra yaku start a second column
    // instead of a new row.
    struct Case {
        int yakuCount;  // 0: a drawn round
        int lines;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 3}};
    SceneHarness h;
    ResultDialog& dialog = *h.Build().resultDialog;
    ASSERT_EQ(dialog.lines.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yakuCount);
        std::optional<Yaku> yaku;
        if (c.yakuCount > 0) yaku = MakeYaku({kinds.begin(), kinds.begin() + c.yakuCount});
        dialog.Show(yaku, c.yakuCount > 0 ? 0 : 2, false, {});
        // At 0.1 s no yaku line has had its stroke yet, so the separators must be right from the
        // moment of showing.
        h.Run(0.1);
        int shown = 0;
        for (size_t i = 0; i < dialog.lines.size(); ++i)
            if (dialog.lines[i]->ActiveInHierarchy()) {
                // The index must equal the number of lines seen so far. If the first were hidden
                // and the second shown, this would compare 1 with 0 and fail.
                EXPECT_EQ(static_cast<int>(i), shown) << "lines are shown from the top";
                ++shown;
            }
        EXPECT_EQ(shown, c.lines);
    }
}

// The result dialog and the game-over panel reach the top of the screen, where achievement banners
// slide in: the banners wait while either is shown.
TEST(ResultScreens, AchievementBannersWaitWhileAResultIsShown) {
    SceneHarness h;
    GameController& controller = h.Build();
    ResultDialog& dialog = *controller.resultDialog;
    // Taking the calls empties the record, so the next Take holds just what Show did.
    h.Take();
    dialog.Show(MakeYaku({{Yaku::Akatan, {1, 5, 9}}}), 0, false, [&] { dialog.Hide(); });
    EXPECT_EQ(h.Take(), std::vector<std::string>{"achievements:hold"});
    h.Run(2.0);
    ASSERT_TRUE(dialog.CanClose());
    dialog.OnClick();
    h.Run(0.5);
    std::vector<std::string> calls = h.Take();
    // One hold is answered by one release, and closing must not ask for another hold.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "achievements:release"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "achievements:hold"), 0);

    // A result left without a tap (the scene is left) lets them go too.
    dialog.Show(std::nullopt, 2, false, {});
    GameAction over;
    over.Kind = GameActionKind::ShowGameOver;
    over.ValueInt0 = 30;
    controller.Dispatch(over);
    h.Run(1.0);
    calls = h.Take();
    // The result is still open when the game-over panel appears, so both hold the banners at once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "achievements:hold"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "achievements:release"), 0);
    // The holds are released when the scene's objects are destroyed, so the pending destruction is
    // flushed before the calls are read.
    h.runtime.Scenes().Unload(*h.scene);
    h.scene = nullptr;
    h.runtime.FlushDestroyed();
    calls = h.Take();
    // Both holds need their own release, or the banners would stay blocked after the scene is
    // gone.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "achievements:release"), 2);
}

// A score of 65 falls in rank 2, tried once with prints of that rank still to win and once with
// none.
TEST(ResultScreens, GameOverRevealsTheRankAndItsRow) {
    for (const bool rankLeft : {true, false}) {
        SceneHarness h;
        GameController& controller = h.Build();
        CollectionSaveData& collection = SaveDataManager::Instance().CollectionData();
        // Collecting what is left of rank 2 takes away the reason for a draw, which changes the
        // button and the picture note below.
        if (!rankLeft)
            for (const auto& print : collection.GetUncollectedList(2))
                collection.SetCollected(2, print.File, 1);
        GameAction over;
        over.Kind = GameActionKind::ShowGameOver;
        over.ValueInt0 = 65;
        h.calls.clear();
        controller.Dispatch(over);
        GameOver& screen = *controller.gameOver;
        // The rank is known as soon as the action is dispatched, while the button waits for the
        // reveal to end.
        EXPECT_EQ(screen.Rank(), 2);
        EXPECT_FALSE(screen.IsButtonShown());
        h.Run(4.0);
        EXPECT_TRUE(screen.IsButtonShown());
        EXPECT_EQ(screen.score->GetText(), "Final score: 65 pts");
        // Rows are indexed from 0, so rank 2 is entry 1, and the check mark must stand at that
        // row's height.
        EXPECT_FLOAT_EQ(screen.check->LocalPosition().y, screen.rankLeft[1]->GetNode().LocalPosition().y);
        EXPECT_FLOAT_EQ(screen.check->LocalPosition().x, -110);
        EXPECT_EQ(screen.getPicture->GetNode().ActiveSelf(), rankLeft);
        const auto* label = screen.button->GetNode().Child(0).GetComponent<engine::Text>();
        EXPECT_EQ(label->GetText(), h.Text(rankLeft ? "gameover_next" : "title"));
        // The picture note adds one stroke to the four others. Just the count matters, so the
        // start time is 0.
        EXPECT_EQ(DonTimes(h, 0).size(), rankLeft ? 5u : 4u);
        EXPECT_EQ(screen.rankRight[1]->GetText(), "60–119 pts");
    }
}

}  // namespace
}  // namespace koikoi

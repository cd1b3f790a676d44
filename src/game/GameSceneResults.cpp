// The round result dialog and the game-over overlay.
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"
#include "game/FitToScreen.h"
#include "game/GameOver.h"
#include "game/GameSceneLayout.h"
#include "game/GameSceneServices.h"
#include "game/ResultDialog.h"

namespace koikoi::GameSceneLayout {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::Text;
using engine::TextAlign;
using engine::Vec2;

namespace {
constexpr Color kIndigo = Color::FromBytes(34, 48, 92);
}  // namespace

// Each reference the dialog needs is set as its node is made, and the texts that differ from round
// to round are left empty here. The root is switched off last, so the caller gets a fully wired
// dialog that is still hidden.
ResultDialog& BuildResultDialog(Node& canvas, const GameSceneServices& services) {
    Node& root = canvas.CreateChild("ResultDialog");
    RectTransform::Of(root).Fill();
    root.AddComponent<engine::CanvasGroup>();
    auto& dialog = root.AddComponent<ResultDialog>(services);

    // The backdrop takes the taps that close the dialog.
    Node& screen = root.CreateChild("Screen");
    RectTransform::Of(screen).Fill();
    // Picture switches touches off for the image it makes, so they are switched on again here;
    // without that the button on this node would get no taps.
    Picture(screen, "Sprites/UI/Panels/result_backdrop").raycastTarget = true;
    auto& tap = screen.AddComponent<engine::Button>();
    tap.pressedColor = Color::White();
    engine::Ref<ResultDialog> ref = &dialog;
    // The listener tests its Ref before the call, so a tap that arrives once the dialog is gone
    // does nothing.
    tap.AddListener([ref] {
        if (ref) ref->OnClick();
    });
    dialog.screen = &screen;

    Node& frame = Child(root, "Frame", {0, 4}, {950, 650});
    // The frame lies over the backdrop and must not catch touches: a tap on the dialog itself then
    // still reaches the Screen button and closes it.
    UiKit::AddImage(frame, "Sprites/UI/Panels/dialog_result").raycastTarget = false;
    dialog.frame = &frame;
    // Separators between the four rows of yaku lines.
    for (int i = 0; i < 3; ++i) {
        // The lines stand 122 apart: y is 117, -5 and -127 for i = 0, 1 and 2.
        Node& line =
            Child(root, "Line" + std::to_string(i), {0, 117.0f - 122.0f * static_cast<float>(i)}, {900, 6});
        Picture(line, "Sprites/UI/Panels/result_line");
        dialog.lines.push_back(&line);
    }
    Node& content = Child(root, "Content", {0, 0}, {0, 0});
    dialog.content = &content;

    Text& result = Label(root, "Result", "", 44, kIndigo, {0, 274}, {600, 60});
    result.bold = true;
    dialog.result = &result;
    // Right-aligned, ending 60 right of its place: clear of the frame's border in both layouts.
    Text& total = Label(root, "Total", "", 36, kVermilion, {342, -272}, {300, 50});
    total.bold = true;
    total.alignment = TextAlign::MiddleRight;
    // The pivot sits at 240 / 300 = 0.8 of the box, so the 300 wide box placed at x = 342 runs
    // from 342 - 240 = 102 to 342 + 60 = 402.
    RectTransform::Of(total.GetNode()).Pivot({240.0f / 300.0f, 0.5f});
    total.GetNode().AddComponent<TextResize>(280.0f);
    dialog.total = &total;
    // Notes drawn at half height, squeezed horizontally by language.
    Text& opKoikoi = Label(root, "OpKoikoi", "", 60, UiKit::kInk, {-280, -272}, {900, 80});
    // At half scale the font of 60 shows as 30, and the 900 x 80 box takes 450 x 40 units.
    opKoikoi.GetNode().SetLocalScale({0.5f, 0.5f, 1});
    dialog.opKoikoi = &opKoikoi;
    Text& more = Label(root, "MoreThan7Pts", "", 60, UiKit::kInk, {80, -272}, {900, 80});
    more.GetNode().SetLocalScale({0.5f, 0.5f, 1});
    dialog.moreThan7Pts = &more;
    Text& noYaku = Label(root, "NoYaku", "", 40, UiKit::kInk, {0, 40}, {700, 60});
    noYaku.GetNode().SetActive(false);
    dialog.noYaku = &noYaku;
    Text& prompt = Label(root, "TapPrompt", "", 22, UiKit::kLight, {0, ResultDialog::kTapPromptY}, {700, 30});
    prompt.shadow = true;
    prompt.GetNode().SetActive(false);
    dialog.tapPrompt = &prompt;
    // Like NoYaku and TapPrompt, these start switched off, so that a round they don't apply to
    // needs no clearing.
    for (Text* t : {&total, &opKoikoi, &more}) t->GetNode().SetActive(false);
    root.SetActive(false);
    return dialog;
}

// The headings come from the services' texts at build time, while the score, the table and the
// rank stay empty until the component has a finished game to show. As with the result dialog, the
// root is handed back switched off.
GameOver& BuildGameOver(Node& canvas, const GameSceneServices& services) {
    Node& root = canvas.CreateChild("GameOver");
    RectTransform::Of(root).Fill();
    auto& over = root.AddComponent<GameOver>(services);

    Node& fade = root.CreateChild("Fade");
    RectTransform::Of(fade).Fill();
    engine::Image& fadeImage = Picture(fade, "Sprites/UI/Panels/result_backdrop");
    fadeImage.raycastTarget = true;  // the board takes no touches behind it
    over.fade = &fadeImage;

    Node& panel = Child(root, "Panel", {0, 0}, {820, 660});
    // Only the panel is fitted to the screen; the fade is its sibling, not its parent, and goes on
    // filling the whole canvas.
    panel.AddComponent<FitToScreen>(12.0f);
    UiKit::AddImage(panel, "Sprites/UI/Panels/panel_washi").raycastTarget = false;
    over.panel = &panel;
    Text& title = Label(panel, "Title", services.Text("gameover_title"), 44, kIndigo, {0, 274}, {700, 60});
    title.bold = true;
    Text& result =
        Label(panel, "Result", services.Text("gameover_result"), 28, UiKit::kInk, {0, 212}, {700, 40});
    over.result = &result;
    Text& score = Label(panel, "Score", "", 36, kVermilion, {0, 158}, {700, 50});
    score.bold = true;
    over.score = &score;

    Node& table = Child(panel, "Table", {-120, 0}, {0, 0});
    for (size_t i = 0; i < 4; ++i) {
        // Four rows, 46 apart: y is 92, 46, 0 and -46. The left column spans x = -110 to 0 and the
        // right one 10 to 210, which leaves a gap of 10 between them.
        const float y = 92.0f - 46.0f * static_cast<float>(i);
        Text& left = Label(table, "RankLeft" + std::to_string(i), "", 26, UiKit::kInk, {-55, y}, {110, 40});
        left.bold = true;
        over.rankLeft[i] = &left;
        Text& right = Label(table, "RankRight" + std::to_string(i), "", 26, UiKit::kInk, {110, y}, {200, 40});
        right.alignment = TextAlign::MiddleLeft;
        over.rankRight[i] = &right;
    }
    Node& check = Child(table, "Check", {-120, 0}, {38, 38});
    Picture(check, "Sprites/UI/Marks/check");
    over.check = &check;

    Node& rank = Child(panel, "Rank", {250, 26}, {280, 280});
    // One group over the mark and the text lets both be faded as a single picture.
    rank.AddComponent<engine::CanvasGroup>();
    Node& mark = Child(rank, "Mark", {0, 0}, {256, 256});
    over.rankMark = &Picture(mark, "Sprites/UI/Marks/rank_s");
    Text& rankText = Label(rank, "Text", "", 120, kVermilion, {0, 0}, {560, 160});
    rankText.bold = true;
    over.rankText = &rankText;
    over.rank = &rank;

    Text& picture = Label(panel, "GetPicture", services.Text("gameover_get_picture"), 26, kVermilion,
                          {0, -120}, {700, 40});
    picture.bold = true;
    over.getPicture = &picture;

    Node& buttonPanel = Child(panel, "ButtonPanel", {0, -222}, {320, 110});
    // The component is given the group, not the node, so the button and its label can be faded
    // together.
    over.buttonPanel = &buttonPanel.AddComponent<engine::CanvasGroup>();
    engine::Button& button = UiKit::AddButton(buttonPanel, "Button", UiKit::ButtonLook::Primary, {300, 106},
                                              services.Text("gameover_next"));
    // The label is the button's first child.
    over.button = &button;
    root.SetActive(false);
    return over;
}

}  // namespace koikoi::GameSceneLayout

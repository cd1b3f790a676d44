// The koi-koi question, the in-game menu and the yaku list.
#include <array>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleSwitchController.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"
#include "game/FitToScreen.h"
#include "game/GameSceneLayout.h"
#include "game/GameSceneServices.h"
#include "game/KoikoiDialog.h"
#include "game/MenuDialog.h"
#include "game/YakuListDialog.h"

namespace koikoi::GameSceneLayout {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::Text;
using engine::TextAlign;
using engine::Vec2;

namespace {

// A full-screen catcher behind a dialog, so that touches do not reach the board or the buttons
// beneath it.
void AddBlocker(Node& dialog, float alpha) {
    // The size is fixed and centred on the dialog, so it reaches far past the panel: around the
    // 640 by 380 koi-koi dialog it leaves 1680 units on either side and 810 above and below.
    Node& blocker = dialog.CreateChild("Blocker");
    RectTransform::Of(blocker).Anchor({0.5f, 0.5f}).Size({4000, 2000});
    auto& image = blocker.AddComponent<engine::Image>();
    // Alpha only sets how much the screen behind is darkened: 0 leaves it as it is, 0.25 dims it
    // by a quarter.
    image.color = Color{0, 0, 0, alpha};
}

// The listener holds a reference instead of a bare pointer and tests it at each press, so a press
// does nothing once that reference is empty.
template <class T, class F>
void OnClick(engine::Button& button, T& target, F method) {
    engine::Ref<T> ref = &target;
    button.AddListener([ref, method] {
        if (ref) (ref.Get()->*method)();
    });
}

// A dialog's root over the whole canvas: fitted to the screen, fading as a group, its blocker and its
// panel art filling it.
Node& DialogRoot(Node& canvas, const char* name, Vec2 size, float blockerAlpha, std::string_view panel) {
    // The blocker is created before the panel, and the callers add their contents after both, so
    // the children run from back to front.
    Node& root = Child(canvas, name, {0, 0}, size);
    root.AddComponent<FitToScreen>(12.0f);
    root.AddComponent<engine::CanvasGroup>();
    AddBlocker(root, blockerAlpha);
    Node& frame = root.CreateChild("Frame");
    RectTransform::Of(frame).Fill();
    UiKit::AddImage(frame, panel);
    return root;
}

// A labelSize of 0 keeps the font size that the kit gives the button. The label may take the
// button's width less 44: 196 units on a 240 wide button, 188 on a 232 wide one.
engine::Button& DialogButton(Node& parent, const char* name, UiKit::ButtonLook look, Vec2 position, Vec2 size,
                             std::string label, float labelSize = 0) {
    Text* text = nullptr;
    // The kit reports the label through the last argument; the pointer starts as null and is
    // tested before use.
    engine::Button& button = UiKit::AddButton(parent, name, look, size, std::move(label), &text);
    RectTransform::Of(button.GetNode()).Position(position);
    if (text) {
        if (labelSize > 0) text->fontSize = labelSize;
        // Long labels are squeezed to the button's body.
        text->GetNode().AddComponent<TextResize>(size.x - 44);
    }
    return button;
}

}  // namespace

// Builds the question with its two answers side by side. The buttons are 240 wide and centred at
// -132 and 132, so they cover -252 to -12 and 12 to 252, with a gap of 24 between them.
KoikoiDialog& BuildKoikoiDialog(Node& canvas, const GameSceneServices& services) {
    Node& root = DialogRoot(canvas, "KoikoiDialog", {640, 380}, 0.0f, "Sprites/UI/Panels/dialog_koikoi");
    Text& title = Label(root, "Title", services.Text("koikoi_dialog_title"), 36, kGold, {0, 124}, {540, 50});
    title.bold = true;
    Label(root, "Message", services.Text("koikoi_dialog_message"), 25, UiKit::kLight, {0, 56}, {520, 70},
          true);
    // The component has to exist before the buttons are wired, because their listeners refer to
    // it.
    auto& dialog = root.AddComponent<KoikoiDialog>();
    engine::Button& ok = DialogButton(root, "Koikoi", UiKit::ButtonLook::Primary, {-132, -44}, {240, 104},
                                      services.Text("koikoi_dialog_koikoi"));
    engine::Button& cancel = DialogButton(root, "Stop", UiKit::ButtonLook::Secondary, {132, -44}, {240, 104},
                                          services.Text("koikoi_dialog_stop"));
    OnClick(ok, dialog, &KoikoiDialog::OnOk);
    OnClick(cancel, dialog, &KoikoiDialog::OnCancel);
    // Each note shares the x of its button. The button ends at y -96 and the note's box starts at
    // -103, just beneath it.
    Label(root, "KoikoiNote", services.Text("koikoi_dialog_koikoi_note"), 18, Color{1, 1, 1, 0.8f},
          {-132, -116}, {250, 26});
    Label(root, "StopNote", services.Text("koikoi_dialog_stop_note"), 18, Color{1, 1, 1, 0.8f}, {132, -116},
          {250, 26});
    root.SetActive(false);
    return dialog;
}

// Builds the in-game menu from top to bottom: title, four sliders, two switches, three buttons and
// a note. The sliders and switches are stored in the dialog's fields, which is why the component
// is added before any of them.
MenuDialog& BuildMenuDialog(Node& canvas, const GameSceneServices& services) {
    Node& root = DialogRoot(canvas, "MenuDialog", {780, 640}, 0.25f, "Sprites/UI/Panels/panel_washi");
    auto& dialog = root.AddComponent<MenuDialog>(services);

    Text& title = Label(root, "Title", services.Text("menu_title"), 38, UiKit::kInk, {0, 268}, {600, 52});
    title.bold = true;
    Label(root, "Settings", services.Text("menu_settings"), 22, kVermilion, {-250, 212}, {200, 30})
        .alignment = TextAlign::MiddleLeft;

    // The slot is the address of the dialog's own slider pointer, so the loop below can fill four
    // different fields with the same code.
    struct Row {
        const char* name;
        const char* key;
        float y;
        engine::Slider** slot;
    };
    const std::array<Row, 4> rows = {{{"Bgm", "menu_bgm", 166, &dialog.bgmSlider},
                                      {"Se", "menu_se", 112, &dialog.seSlider},
                                      {"Voice", "menu_voice", 58, &dialog.voiceSlider},
                                      {"Speed", "menu_animation_speed", 4, &dialog.animationSpeedSlider}}};
    // Rows lie 54 apart. A label's box runs from -350 to -50 and the slider starts at -20, which
    // leaves 30 units between them.
    for (const Row& row : rows) {
        Text& label = Label(root, std::string(row.name) + "Label", services.Text(row.key), 24, UiKit::kInk,
                            {-200, row.y}, {300, 36});
        label.alignment = TextAlign::MiddleLeft;
        engine::Slider& slider = AddSlider(root, std::string(row.name) + "Slider", {150, row.y}, 340);
        *row.slot = &slider;
    }
    // This needs the pointer that the loop has just stored. The other three sliders keep the range
    // that AddSlider gives them.
    dialog.animationSpeedSlider->SetRange(0, 8);
    // Under the speed slider's two ends (its track runs from x -20 to 320).
    Label(root, "SpeedSlow", services.Text("menu_speed_slow"), 16, UiKit::kInk, {40, -24}, {120, 22})
        .alignment = TextAlign::MiddleLeft;
    // Centre 260 plus half of the 120 wide box gives 320, so the right-aligned word ends where the
    // track ends.
    Label(root, "SpeedFast", services.Text("menu_speed_fast"), 16, UiKit::kInk, {260, -24}, {120, 22})
        .alignment = TextAlign::MiddleRight;

    const std::array<std::pair<const char*, const char*>, 2> switches = {
        {{"Guide", "menu_guide"}, {"Hint", "menu_hint"}}};
    for (size_t i = 0; i < switches.size(); ++i) {
        // The x is a reference point for a label and its switch. The label's right edge falls at x
        // + 38 and the switch's centre at x + 112, so the first pair has them at -132 and -58, the
        // second at 228 and 302.
        const float x = i == 0 ? -170.0f : 190.0f;
        Text& label = Label(root, std::string(switches[i].first) + "Label", services.Text(switches[i].second),
                            24, UiKit::kInk, {x - 72, -76}, {220, 36});
        label.alignment = TextAlign::MiddleRight;
        // The alignment is set before this call, since the squeeze works about the aligned edge
        // and keeps the label's end next to its switch.
        SqueezeToFit(label, 220.0f);
        engine::ToggleSwitchController& toggle = AddSwitch(root, switches[i].first, {x + 112, -76}, 0.56f);
        (i == 0 ? dialog.guide : dialog.hint) = &toggle;
    }

    // The three buttons are 232 wide at a pitch of 240, which leaves 8 units between neighbours.
    engine::Button& list = DialogButton(root, "YakuList", UiKit::ButtonLook::Secondary, {-240, -186},
                                        {232, 96}, services.Text("menu_yaku_list"), 24);
    engine::Button& suspend = DialogButton(root, "Suspension", UiKit::ButtonLook::Secondary, {0, -186},
                                           {232, 96}, services.Text("menu_suspend"), 24);
    engine::Button& resume = DialogButton(root, "Resume", UiKit::ButtonLook::Primary, {240, -186}, {232, 96},
                                          services.Text("menu_resume"), 24);
    OnClick(list, dialog, &MenuDialog::OnYakuList);
    OnClick(suspend, dialog, &MenuDialog::OnSuspension);
    // Back to the game keeps the switch states in the options.
    OnClick(resume, dialog, &MenuDialog::OnClick);
    Label(root, "SuspendNote", services.Text("menu_suspend_note"), 17, UiKit::kInk, {0, -262}, {700, 26});
    root.SetActive(false);
    return dialog;
}

// Builds a fixed table of fifteen yaku in three columns of five, each cell with a picture, name,
// points and condition.
YakuListDialog& BuildYakuListDialog(Node& canvas, const GameSceneServices& services) {
    Node& root = DialogRoot(canvas, "YakuListDialog", {1220, 690}, 0.25f, "Sprites/UI/Panels/panel_washi");
    auto& dialog = root.AddComponent<YakuListDialog>();
    Text& title = Label(root, "Title", services.Text("yakulist_title"), 36, UiKit::kInk, {0, 302}, {600, 48});
    title.bold = true;

    // The key is the message key of the name and also the middle part of two others: "hikari_3"
    // leads to "yakuinfo_hikari_3_pts" and "yakuinfo_hikari_3_cond".
    struct Entry {
        const char* key;
        const char* picture;
        bool houseRule;
    };
    // The order here is the order on screen, down each column first. A sixteenth entry would start
    // a fourth column at x 784, outside the panel, whose half width is 610.
    static constexpr std::array<Entry, 15> entries = {{
        {"hikari_3", "Goko", false},
        {"hikari_2", "Shiko", false},
        {"hikari_1", "Ameshiko", false},
        {"hikari_0", "Sanko", false},
        {"yaku_0", "AkaAotan", false},
        {"yaku_1", "Akatan", false},
        {"yaku_2", "Aotan", false},
        {"yaku_3", "Inoshika", false},
        {"yaku_4", "Hanami", true},
        {"yaku_5", "Tsukimi", true},
        {"yaku_6", "Tan", false},
        {"yaku_7", "Tane", false},
        {"yaku_8", "Kasu", false},
        {"yaku_9", "Teshi", true},
        {"yaku_10", "Kuttuki", true},
    }};
    const std::string houseRule = services.Text("yakulist_house_rule");
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The integer division picks the column and the remainder below picks the row. Entry 7
        // gives column 1 and row 2, so x is 0 and y is 212 - 208 = 4. The division must happen
        // before the cast, or the columns would drift.
        const float x = -392.0f + 392.0f * static_cast<float>(i / 5);
        const float y = 212.0f - 104.0f * static_cast<float>(i % 5);
        // The cell is slightly smaller than the pitch of 392 by 104, so neighbours stay 8 units
        // apart across and 6 down.
        Node& cell = Child(root, std::string("Entry_") + e.key, {x, y}, {384, 98});
        // The picture covers -188 to -48 within the cell, and the text column starts at -46.
        Node& pictureNode = Child(cell, "Picture", {-118, 0}, {140, 84});
        Picture(pictureNode, std::string("Sprites/Yaku/") + e.picture).preserveAspect = true;
        const std::string key = e.key;
        Text& name = Label(cell, "Name", services.Text(key), 22, UiKit::kInk, {72, 30}, {236, 28});
        name.bold = true;
        name.alignment = TextAlign::MiddleLeft;
        SqueezeToFit(name, 236.0f);
        std::string points = services.Text("yakuinfo_" + key + "_pts");
        // The house-rule tag in ink, set apart from the points.
        if (e.houseRule) points += "  <color=#5a4a3a>" + houseRule + "</color>";
        Text& pts = Label(cell, "Points", points, 17, kVermilion, {72, 6}, {236, 22});
        pts.alignment = TextAlign::MiddleLeft;
        SqueezeToFit(pts, 236.0f);
        // The condition wraps over its box instead of being squeezed. Aligned to the top, a short
        // one still begins right under the points, whose box ends at y -5 where this one starts.
        Text& cond = Label(cell, "Condition", services.Text("yakuinfo_" + key + "_cond"), 15, UiKit::kInk,
                           {72, -26}, {236, 42}, true);
        cond.alignment = TextAlign::UpperLeft;
    }
    // The box ends at x 300 and the return button begins at 370, so a full-width note stays clear
    // of it.
    Text& note =
        Label(root, "Note", services.Text("yakulist_note"), 17, UiKit::kInk, {-130, -298}, {860, 44}, true);
    note.alignment = TextAlign::MiddleLeft;
    engine::Button& back = DialogButton(root, "Return", UiKit::ButtonLook::Primary, {470, -292}, {200, 86},
                                        services.Text("yakulist_return"));
    OnClick(back, dialog, &YakuListDialog::OnReturn);
    root.SetActive(false);
    return dialog;
}

}  // namespace koikoi::GameSceneLayout

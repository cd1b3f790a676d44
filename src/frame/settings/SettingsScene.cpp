// The "Settings" scene: the chrome and a scrolling column of grouped rows (sound, display, opponent,
// house rules) with the sliders and switches that SettingsController binds to the option record.
#include <string>

#include "engine/Scene.h"
#include "engine/ui/AutoFadeScrollbar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleSwitchController.h"
#include "frame/MessageManager.h"
#include "frame/UiKit.h"
#include "frame/help/ScreenChrome.h"
#include "frame/settings/SettingsController.h"

namespace koikoi {

namespace {

constexpr engine::Color kGold = engine::Color::FromBytes(226, 190, 104);
constexpr engine::Color kMuted{0.82f, 0.84f, 0.9f, 1};
constexpr float kRowMargin = 20;  // left and right of the rows, inside the list
constexpr float kRowGap = 10;
constexpr float kLabelSize = 24;
constexpr float kSmallSize = 17;
constexpr float kSliderWidth = 380;
// Reserved at the right of a slider even when the row has no end texts, so that the sliders line
// up down the column. The slider's right edge lies 28 + 96 = 124 from the row's right edge.
constexpr float kEndLabelWidth = 96;
// Shrinks the 200 x 96 switch to about 144 x 69, which fits a row 92 high.
constexpr float kSwitchScale = 0.72f;

// Builds rows from the top of the list's content down.
class RowStack {
public:
    // Keeps a reference to the content, which has to outlive the stack.
    explicit RowStack(engine::RectTransform& content) : _content(content) {}

    // Rows stretch with the content, less 52 in width and moved 6 to the left, which leaves 20 at
    // the left and 32 at the right. The first row, 46 high, sits 10 below the top; the next then
    // starts at 66 and the content is 76 high. Calls therefore set the order on the screen, and a
    // row can't change its height afterwards without overlapping the next.
    engine::Node& Row(std::string name, float height, bool panel) {
        engine::Node& row = _content.GetNode().CreateChild(std::move(name));
        engine::RectTransform::Of(row)
            .Anchor({0, 1}, {1, 1})
            .Pivot({0.5f, 1})
            .Size({-2 * kRowMargin - 12, height})
            .Position({-6, -_y});
        // The panel is a backdrop only, so presses pass through it to what lies behind.
        if (panel) UiKit::AddImage(row, "Sprites/UI/Panels/panel_indigo").raycastTarget = false;
        _y += height + kRowGap;
        _content.sizeDelta.y = _y + kRowGap;
        return row;
    }

private:
    engine::RectTransform& _content;
    // Distance from the content's top to the top of the next row; it starts with one gap.
    float _y = kRowGap;
};

// Shares its name with the engine's text class, which is why the class is written engine::Text
// throughout this code.
std::string Text(std::string_view key) {
    return MessageManager::Instance().Get(key);
}

engine::Text& LeftLabel(engine::Node& row, std::string name, std::string text, float size,
                        engine::Color color, float y, float width = 520) {
    engine::Text& label = ScreenChrome::AddLabel(row, std::move(name), std::move(text), size, color);
    label.alignment = engine::TextAlign::MiddleLeft;
    // Placed from the middle of the row's left edge, so y counts up from the row's centre line and
    // 0 is centred. The box is one and a half times the font size high, 36 for a size of 24.
    engine::RectTransform::Of(label.GetNode())
        .Anchor({0, 0.5f})
        .Pivot({0, 0.5f})
        .Size({width, size * 1.5f})
        .Position({28, y});
    return label;
}

void SectionHeading(RowStack& rows, std::string_view key) {
    engine::Node& row = rows.Row(std::string(key), 46, false);
    engine::Text& heading = LeftLabel(row, "Heading", Text(key), 26, kGold, -4, 700);
    heading.bold = true;
    heading.shadow = true;
}

// A slider at the right of the row, with optional texts at its two ends.
engine::Slider& AddSlider(engine::Node& row, float minValue, float maxValue, bool whole,
                          std::string_view lowKey, std::string_view highKey) {
    engine::Node& node = row.CreateChild("Slider");
    engine::RectTransform::Of(node)
        .Anchor({1, 0.5f})
        .Pivot({1, 0.5f})
        .Size({kSliderWidth, 36})
        .Position({-28 - kEndLabelWidth, 0});
    // The track keeps its raycast target while the fill gives it up, so a press on the filled part
    // still lands on the track.
    UiKit::AddImage(node, "Sprites/UI/Widgets/slider_track");
    engine::Slider& slider = node.AddComponent<engine::Slider>();

    engine::Node& fillArea = node.CreateChild("FillArea");
    // Inset by 18 at both ends, the same as the handle area below, so the fill and the knob run
    // over the same 380 - 36 = 344 units and stay together.
    engine::RectTransform::Of(fillArea).Fill(18, 0, 18, 0);
    engine::Node& fill = fillArea.CreateChild("Fill");
    engine::RectTransform& fillRect = engine::RectTransform::Of(fill).Size({36, 0});
    UiKit::AddImage(fill, "Sprites/UI/Widgets/slider_fill").raycastTarget = false;

    engine::Node& handleArea = node.CreateChild("HandleArea");
    engine::RectTransform::Of(handleArea).Fill(18, 0, 18, 0);
    engine::Node& knob = handleArea.CreateChild("Knob");
    engine::RectTransform& knobRect = engine::RectTransform::Of(knob).Size({48, 12});
    engine::Image& knobImage = UiKit::AddImage(knob, "Sprites/UI/Widgets/slider_knob");
    knobImage.preserveAspect = true;

    // The slider moves these two rects itself, so they must exist before it is given its range. No
    // value is set here; SettingsController::Start puts in the stored one.
    slider.SetFillRect(&fillRect);
    slider.SetHandleRect(&knobRect);
    slider.SetRange(minValue, maxValue);
    slider.SetWholeNumbers(whole);

    const auto endLabel = [&](std::string_view key, bool high) {
        // An empty key means no text at this end, and then no node is made for it.
        if (key.empty()) return;
        engine::Text& label =
            ScreenChrome::AddLabel(row, high ? "High" : "Low", Text(key), kSmallSize, kMuted);
        label.alignment = high ? engine::TextAlign::MiddleLeft : engine::TextAlign::MiddleRight;
        // Each text sits 8 units outside its end of the slider. The slider spans 504 to 124 from
        // the row's right edge, so the low text ends at 512 and the high text begins at 116.
        engine::RectTransform::Of(label.GetNode())
            .Anchor({1, 0.5f})
            .Pivot({high ? 0.0f : 1.0f, 0.5f})
            .Size({kEndLabelWidth - 10, 30})
            .Position({high ? -28 - kEndLabelWidth + 8 : -28 - kEndLabelWidth - kSliderWidth - 8, 0});
    };
    endLabel(lowKey, false);
    endLabel(highKey, true);
    return slider;
}

// The range starts at 0, which the controller relies on when it turns a stored volume into a
// slider value by multiplying with the maximum.
engine::Slider& SliderRow(RowStack& rows, std::string_view labelKey, float maxValue, bool whole,
                          std::string_view lowKey = {}, std::string_view highKey = {}) {
    engine::Node& row = rows.Row(std::string(labelKey), 80, true);
    LeftLabel(row, "Label", Text(labelKey), kLabelSize, UiKit::kLight, 0, 360);
    return AddSlider(row, 0, maxValue, whole, lowKey, highKey);
}

// The switch: the "on" background, the "off" background above it and the knob, in the off look.
engine::ToggleSwitchController& AddSwitch(engine::Node& row) {
    engine::Node& node = row.CreateChild("Switch");
    // The pivot is the centre, so the switch is placed by half its scaled width: 28 + 100 * 0.72 =
    // 100 from the row's right edge, which leaves its own right edge 28 in, like the labels at the
    // left.
    engine::RectTransform::Of(node)
        .Anchor({1, 0.5f})
        .Pivot({0.5f, 0.5f})
        .Size({200, 96})
        .Position({-28 - 100 * kSwitchScale, 0});
    node.SetLocalScale({kSwitchScale, kSwitchScale, 1});
    UiKit::AddImage(node, "Sprites/UI/Widgets/toggle_bg_on");
    engine::ToggleSwitchController& toggle = node.AddComponent<engine::ToggleSwitchController>();

    engine::Node& off = node.CreateChild("OffBackground");
    engine::RectTransform::Of(off).Fill();
    engine::Image& offImage = UiKit::AddImage(off, "Sprites/UI/Widgets/toggle_bg_off");
    // Neither this image nor the knob takes presses, so they reach the "on" background, on the
    // node that carries the toggle.
    offImage.raycastTarget = false;

    engine::Node& knob = node.CreateChild("Knob");
    engine::RectTransform::Of(knob).Size({84, 84});
    // Has to agree with the off background shown above; a switch whose option is on is moved when
    // the controller starts.
    knob.SetLocalPosition(engine::ToggleSwitchController::OffPos);
    UiKit::AddImage(knob, "Sprites/UI/Widgets/toggle_knob").raycastTarget = false;

    toggle.button = &knob;
    toggle.inactiveBackground = &offImage;
    return toggle;
}

engine::ToggleSwitchController& SwitchRow(RowStack& rows, std::string_view labelKey,
                                          std::string_view descKey) {
    engine::Node& row = rows.Row(std::string(labelKey), 92, true);
    LeftLabel(row, "Label", Text(labelKey), kLabelSize, UiKit::kLight, 15, 760);
    engine::Text& desc = LeftLabel(row, "Description", Text(descKey), kSmallSize, kMuted, -19, 760);
    // The row has room for one line under the label, so a long description runs on instead of
    // wrapping into the row's edge.
    desc.wrap = false;
    return AddSwitch(row);
}

}  // namespace

// Fills the controller's Refs as the widgets are made. Its Awake and Start read them and skip null
// ones without a word, so the whole function must have run before the controller wakes. The order
// of the row calls is the order on the screen.
void BuildSettingsScene(engine::Scene& scene) {
    engine::Node& root = scene.CreateNode("Settings");
    SettingsController& controller = root.AddComponent<SettingsController>();
    engine::Ref<SettingsController> ref = &controller;
    ScreenChrome chrome = ScreenChrome::Build(scene, root, "settings_title");
    controller.backButton = chrome.backButton;
    // The listener holds a Ref, not the bare pointer, and does nothing once the controller is
    // gone.
    chrome.backButton->AddListener([ref] {
        if (ref) ref->OnClickBackButton();
    });

    ScrollList list = ScreenChrome::AddScrollList(*chrome.canvas, "ScrollArea");
    // Stretched over the canvas height less 136 and lowered by 44, so more is left free above than
    // below. The width is only a start: Awake replaces it with one that suits the screen.
    engine::RectTransform::Of(*list.root)
        .Anchor({0.5f, 0}, {0.5f, 1})
        .Size({SettingsController::kMinScrollWidth, -136})
        .Position({0, -44});
    // The controller resizes this node and also looks for the ScrollView on it, so it must be the
    // list's root and not its content.
    controller.scrollArea = &engine::RectTransform::Of(*list.root);
    controller.autoFadeScrollbar = list.scrollbar;

    RowStack rows(*list.content);
    SectionHeading(rows, "settings_section_sound");
    controller.bgmSlider = &SliderRow(rows, "settings_bgm", 1, false);
    controller.seSlider = &SliderRow(rows, "settings_se", 1, false);
    controller.voiceSlider = &SliderRow(rows, "settings_voice", 1, false);

    SectionHeading(rows, "settings_section_display");
    // Whole steps from 0 to 4; the value is the resolution step itself, as stored in the record.
    engine::Slider& resolution = SliderRow(rows, "settings_resolution", 4, true, "settings_resolution_low",
                                           "settings_resolution_high");
    // SliderRow hands back the slider only, so the row is reached as its parent. The label moves
    // up to 13 to make room for the size text at -18.
    engine::Node& resolutionRow = *resolution.GetNode().Parent();
    engine::RectTransform::Of(*resolutionRow.Find("Label")).Position({28, 13});
    // Starts empty; Awake writes the size for the stored step.
    controller.resolutionText = &LeftLabel(resolutionRow, "Size", "", kSmallSize, kMuted, -18, 360);
    controller.resolutionSlider = &resolution;
    controller.fullscreen = &SwitchRow(rows, "settings_fullscreen", "settings_fullscreen_desc");
    controller.animationSpeedSlider =
        &SliderRow(rows, "settings_animation_speed", 8, true, "settings_speed_slow", "settings_speed_fast");
    controller.guide = &SwitchRow(rows, "settings_guide", "settings_guide_desc");
    controller.hint = &SwitchRow(rows, "settings_hint", "settings_hint_desc");

    SectionHeading(rows, "settings_section_opponent");
    // The slider with the chosen opponent's name beside it, a line about that opponent below both.
    engine::Node& opponentRow = rows.Row("settings_opponent", 112, true);
    // Built by hand because three lines go at the left, at 30, -2 and -34, in a row 112 high
    // instead of SliderRow's 80.
    LeftLabel(opponentRow, "Label", Text("settings_opponent"), kLabelSize, UiKit::kLight, 30, 300);
    engine::Text& choice = LeftLabel(opponentRow, "Choice", "", kLabelSize, kGold, -2, 300);
    choice.bold = true;
    // The range must match the steps that OpponentAt accepts, 0 to 2.
    controller.opponentSlider =
        &AddSlider(opponentRow, 0, 2, true, "settings_opponent_gentle", "settings_opponent_master");
    // Raises the slider and its end texts together, keeping the x that AddSlider gave them. They
    // are found by the names used there, and both end keys must be non-empty, since the result of
    // Find is dereferenced.
    for (const char* name : {"Slider", "Low", "High"}) {
        engine::RectTransform& rect = engine::RectTransform::Of(*opponentRow.Find(name));
        rect.Position({rect.AnchoredPosition().x, 14});
    }
    controller.opponentText = &choice;
    controller.opponentDesc = &LeftLabel(opponentRow, "Description", "", kSmallSize, kMuted, -34, 780);
    controller.advice = &SwitchRow(rows, "settings_advice", "settings_advice_desc");

    SectionHeading(rows, "settings_section_rules");
    controller.tsukiHana = &SwitchRow(rows, "settings_tsukihana", "settings_tsukihana_desc");
    controller.kuttukiTeshi = &SwitchRow(rows, "settings_kuttuki_teshi", "settings_kuttuki_teshi_desc");
    engine::Node& note = rows.Row("settings_rules_note", 34, false);  // the opponent's too
    LeftLabel(note, "Note", Text("settings_rules_note"), kSmallSize, kGold, 0, 900);
    // Called once the list has been added to the chrome's canvas, since the back button was made
    // before it.
    chrome.RaiseBackButton();
}

}  // namespace koikoi

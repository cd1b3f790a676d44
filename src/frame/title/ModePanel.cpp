/*
 * Builds and runs a panel over the title with two pages, one to choose between two modes and one
 * to set up a classic match. Create makes both pages a single time and leaves the panel hidden;
 * ShowChoice opens it. Edits on the classic page go to _rules, a working copy taken from the save
 * record by ChooseClassic, and Refresh redraws the labels from it. Leaving by a choice hides the
 * panel, stores the mode through Remember and then calls the owner's callback, so the record is up
 * to date when the owner acts.
 */
#include "frame/title/ModePanel.h"

#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/UiKit.h"

namespace koikoi {

using engine::Button;
using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

namespace {

constexpr Color kIndigo = Color::FromBytes(34, 48, 92);
constexpr Color kChosen = Color::FromBytes(240, 204, 110);
constexpr Color kNotChosen{1, 1, 1, 0.55f};
// The order must match the cases of RuleOf: the same number picks the label here and the field
// there.
constexpr const char* kRuleKeys[ModePanel::kRuleCount] = {"classic_rule_winner_deals", "classic_rule_double_seven",
                                                           "classic_rule_double_koikoi", "classic_rule_privilege"};

Node& Place(Node& parent, std::string name, Vec2 position, Vec2 size) {
    Node& node = parent.CreateChild(std::move(name));
    RectTransform::Of(node).Size(size).Position(position);
    return node;
}

Text& Caption(Node& parent, std::string name, std::string text, float size, Color color, Vec2 position,
              Vec2 box) {
    Node& node = Place(parent, std::move(name), position, box);
    Text& t = node.AddComponent<Text>(std::move(text), size);
    t.color = color;
    // Texts lie over buttons and panels and must not catch the presses meant for them.
    t.raycastTarget = false;
    return t;
}

template <class F>
Button& Choice(Node& parent, std::string name, UiKit::ButtonLook look, Vec2 position, Vec2 size, std::string label,
               Text** labelOut, engine::Ref<ModePanel> panel, F action) {
    // The button sits in a holder that carries its position, so anything added to the holder moves
    // and hides with it. The holder's name is made first, because the button's call moves the
    // string away.
    Node& holder = Place(parent, name + "Holder", position, size);
    Button& button = UiKit::AddButton(holder, std::move(name), look, size, std::move(label), labelOut);
    // The action gets the panel only while it still exists.
    button.AddListener([panel, action] {
        if (panel) action(*panel.Get());
    });
    return button;
}

// Returns a reference, so reading in Refresh and flipping in ToggleRule share one mapping. Numbers
// outside 0 to 2 give the last rule, so callers keep to the valid range.
bool& RuleOf(ClassicSaveData::Rules& rules, int rule) {
    switch (rule) {
        case 0:
            return rules.winnerDeals;
        case 1:
            return rules.doubleAtSeven;
        case 2:
            return rules.doubleOnKoikoi;
        default:
            return rules.dealerPrivilege;
    }
}

}  // namespace

ModePanel& ModePanel::Create(Node& canvas, TextSource text) {
    Node& root = canvas.CreateChild("ModePanel");
    RectTransform::Of(root).Fill();
    // Overrides the sorting so that the panel's place in front or behind is set by its own order
    // and not by where it hangs in the canvas.
    engine::Canvas& sorting = root.AddComponent<engine::Canvas>(kSortOrder);
    sorting.SetOverrideSorting(true);
    auto& panel = root.AddComponent<ModePanel>(text);
    engine::Ref<ModePanel> ref = &panel;

    Node& veil = root.CreateChild("Veil");
    RectTransform::Of(veil).Fill();
    veil.AddComponent<engine::Image>().color = Color{0, 0, 0, 0.35f};  // and no presses reach the title

    // The choice of mode.
    Node& choice = Place(root, "Choice", {0, 0}, {720, 520});
    UiKit::AddImage(choice, "Sprites/UI/Panels/panel_washi").raycastTarget = true;
    Caption(choice, "Title", text("mode_title"), 36, kIndigo, {0, 200}, {640, 54}).bold = true;
    const char* names[2] = {"Endless", "Classic"};
    const char* labels[2] = {"mode_endless", "mode_classic"};
    const char* lines[2] = {"mode_endless_desc", "mode_classic_desc"};
    for (int m = 0; m < 2; ++m) {
        // The index m is also the number stored as LastMode, 0 for endless and 1 for classic. The
        // position is a placeholder, as ShowChoice sets it on each opening.
        Button& button = Choice(choice, names[m], UiKit::ButtonLook::Primary, {0, 0}, {480, 100}, text(labels[m]),
                                nullptr, ref, [m](ModePanel& p) { m == 0 ? p.ChooseEndless() : p.ChooseClassic(); });
        Node& holder = *button.GetNode().Parent();
        // Hung on the holder so that it follows the button. The button reaches down to -50 and
        // this line's box begins at -52.
        Caption(holder, "Line", text(lines[m]), 20, UiKit::kInk, {0, -66}, {640, 28});
        panel.modeButtons[m] = &holder;
    }
    Choice(choice, "Back", UiKit::ButtonLook::Secondary, {0, -205}, {220, 70}, text("mode_back"), nullptr, ref,
           [](ModePanel& p) { p.Back(); });
    panel.choice = &choice;

    // The classic start panel.
    // Raised a little, so that its buttons keep clear of the banner at the bottom left.
    Node& classic = Place(root, "Classic", {0, 30}, {760, 560});
    UiKit::AddImage(classic, "Sprites/UI/Panels/panel_washi").raycastTarget = true;
    Caption(classic, "Title", text("classic_start_title"), 36, kIndigo, {0, 222}, {640, 54}).bold = true;
    // Centres at -210, 0 and 210 with a width of 190 leave 20 between the buttons. The labels stay
    // empty until Refresh fills them.
    for (int i = 0; i < 3; ++i)
        Choice(classic, "Length" + std::to_string(ClassicSaveData::kLengths[i]), UiKit::ButtonLook::Secondary,
               {-210.0f + 210.0f * static_cast<float>(i), 142}, {190, 72}, "", &panel.lengthLabels[i], ref,
               [i](ModePanel& p) { p.ChooseLength(i); });
    // The rules' labels are set as large as the lengths' (a slim button's own would be small).
    for (int r = 0; r < kRuleCount; ++r) {
        // Rows 62 apart and 56 high: the centres are at 54, -8, -70 and -132.
        Choice(classic, "Rule" + std::to_string(r), UiKit::ButtonLook::Secondary,
               {0, 54.0f - 62.0f * static_cast<float>(r)}, {560, 56}, "", &panel.ruleLabels[r], ref,
               [r](ModePanel& p) { p.ToggleRule(r); });
        // Needs the length buttons to exist already, so the loop above must come first.
        panel.ruleLabels[r]->fontSize = panel.lengthLabels[0]->fontSize;
    }
    Choice(classic, "Back", UiKit::ButtonLook::Secondary, {-250, -214}, {200, 76}, text("mode_back"), nullptr, ref,
           [](ModePanel& p) { p.Back(); });
    Choice(classic, "Start", UiKit::ButtonLook::Primary, {0, -214}, {240, 76}, text("classic_start"), nullptr, ref,
           [](ModePanel& p) { p.StartClassic(false); });
    Button& resume = Choice(classic, "Resume", UiKit::ButtonLook::Primary, {250, -214}, {240, 76},
                            text("classic_resume"), nullptr, ref, [](ModePanel& p) { p.StartClassic(true); });
    // The holder and not the button, so that hiding it takes the whole entry away.
    panel.resumeButton = resume.GetNode().Parent();
    panel.classic = &classic;
    root.SetActive(false);
    return panel;
}

bool ModePanel::IsShowing() const {
    return GetNode().ActiveSelf();
}

void ModePanel::ShowChoice() {
    // The mode chosen last comes first.
    const bool classicFirst = SaveDataManager::Instance().ClassicData().LastMode == 1;
    // Puts the last mode at 80 and the other at -60. With classic last, m = 1 matches and goes on
    // top; otherwise m = 0 does.
    for (int m = 0; m < 2; ++m)
        if (Node* button = modeButtons[m])
            RectTransform::Of(*button).Position({0, (m == 1) == classicFirst ? 80.0f : -60.0f});
    if (choice) choice->SetActive(true);
    if (classic) classic->SetActive(false);
    GetNode().SetActive(true);
}

// Goes back one level and tells whether there was anything to close, so a caller can pass the key
// on when it gets false. The classic page returns to the choice; onClosed is called only when the
// choice itself is closed.
bool ModePanel::Back() {
    if (!IsShowing()) return false;
    if (classic && classic->ActiveSelf()) {
        classic->SetActive(false);
        if (choice) choice->SetActive(true);
        return true;
    }
    GetNode().SetActive(false);
    if (onClosed) onClosed();
    return true;
}

void ModePanel::Remember(int mode) {
    ClassicSaveData& record = SaveDataManager::Instance().ClassicData();
    record.LastMode = mode;
    // The rules are stored only while no match is suspended. Otherwise the edits on the page would
    // replace the rules that the suspended match is to be resumed with.
    if (mode == 1 && !record.Enabled) record.MatchRules = _rules;
    try {
        SaveDataManager::Instance().SaveAllData();
    } catch (const std::exception& e) {
        // A failed save is only logged, so the chosen mode still starts; its choice is then in
        // memory but not in storage.
        Log::Warning(std::string("Title: the chosen mode was not stored: ") + e.what());
    }
}

void ModePanel::ChooseEndless() {
    GetNode().SetActive(false);
    Remember(0);
    if (onEndless) onEndless();
}

void ModePanel::ChooseClassic() {
    const ClassicSaveData& record = SaveDataManager::Instance().ClassicData();
    _rules = record.MatchRules;
    // A stored length that has no button would leave none marked, so it becomes 12 months.
    if (ClassicSaveData::LengthIndex(_rules.months) < 0) _rules.months = 12;
    if (choice) choice->SetActive(false);
    if (classic) classic->SetActive(true);
    // Resuming is offered only while the record holds a suspended match.
    if (resumeButton) resumeButton->SetActive(record.Enabled);
    Refresh();
}

void ModePanel::ChooseLength(int index) {
    if (index < 0 || index >= static_cast<int>(ClassicSaveData::kLengths.size())) return;
    _rules.months = ClassicSaveData::kLengths[index];
    Refresh();
}

void ModePanel::ToggleRule(int rule) {
    if (rule < 0 || rule >= kRuleCount) return;
    bool& value = RuleOf(_rules, rule);
    value = !value;
    Refresh();
}

// Redraws the labels from _rules, so it has to follow any change to them. Labels that are missing
// are skipped.
void ModePanel::Refresh() {
    // What is chosen shows in gold, the rest dimmed; each rule also says whether it is on.
    auto mark = [](Text& label, bool on) { label.color = on ? kChosen : kNotChosen; };
    for (size_t i = 0; i < lengthLabels.size(); ++i) {
        if (!lengthLabels[i]) continue;
        const int months = ClassicSaveData::kLengths[i];
        lengthLabels[i]->SetText(Format(_text("classic_length_format"), months));
        mark(*lengthLabels[i], months == _rules.months);
    }
    for (int r = 0; r < kRuleCount; ++r) {
        if (!ruleLabels[r]) continue;
        const bool on = RuleOf(_rules, r);
        // The rule's name is put into a format that differs for on and off, so the state can be
        // read without the colour.
        ruleLabels[r]->SetText(Format(_text(on ? "classic_rule_on_format" : "classic_rule_off_format"), _text(kRuleKeys[r])));
        mark(*ruleLabels[r], on);
    }
}

void ModePanel::StartClassic(bool resume) {
    ClassicSaveData& record = SaveDataManager::Instance().ClassicData();
    // Must come before Remember, which stores the newly chosen rules only when Enabled is false.
    if (!resume) record.Enabled = false;  // a new match instead: the suspended one is given up
    GetNode().SetActive(false);
    Remember(1);
    // Passes true only if a suspended match is really there; asking to resume without one starts a
    // new match.
    if (onClassic) onClassic(resume && record.Enabled);
}

}  // namespace koikoi

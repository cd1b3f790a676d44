// The title's choice of what to play, opened by Play: the endless run or the classic match, the mode
// chosen last first. The classic match goes on to its start panel: the match length (3, 6 or 12 months)
// and the rules, a new match, or the suspended match when there is one. The choices are kept in the
// classic record (temp6): the mode chosen last and the rules of the next match.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/ClassicSaveData.h"
#include "engine/Component.h"

namespace koikoi {

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class ModePanel : public engine::Component {
public:
    static constexpr int kSortOrder = 610;  // above the title's dialogs' veil
    static constexpr int kRuleCount = 4;

    using TextSource = std::function<std::string(std::string_view)>;
    explicit ModePanel(TextSource text) : _text(std::move(text)) {}

    // Builds the (hidden) panel on the title's canvas.
    static ModePanel& Create(engine::Node& canvas, TextSource text);

    // Scene references.
    engine::Node* choice = nullptr;   // the two modes
    engine::Node* classic = nullptr;  // the classic start panel
    std::array<engine::Node*, 2> modeButtons{};  // endless, classic (placed by the mode chosen last)
    std::array<engine::Text*, 3> lengthLabels{};
    std::array<engine::Text*, kRuleCount> ruleLabels{};
    engine::Node* resumeButton = nullptr;

    // The endless run was chosen (the title goes on as before: resume dialog or a new game).
    std::function<void()> onEndless;
    // A classic match: `resume` the suspended one, else a new one by the rules now in the record.
    std::function<void(bool resume)> onClassic;
    // The panel was closed without a choice.
    std::function<void()> onClosed;

    void ShowChoice();
    bool IsShowing() const;
    // The back key: from the start panel back to the choice, from the choice out. False when hidden.
    bool Back();

    // The clicks.
    void ChooseEndless();
    void ChooseClassic();
    void ChooseLength(int index);
    void ToggleRule(int rule);
    void StartClassic(bool resume);

private:
    void Refresh();
    void Remember(int mode);

    TextSource _text;
    ClassicSaveData::Rules _rules;
};

}  // namespace koikoi

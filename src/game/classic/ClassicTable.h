// The classic match's month-by-month table: shown after each month's result (the months so far, then a
// button to the next month) and at the match's end (the winner, the totals and the margin, then a button
// to the title). Also the classic lines of the round frame: the month and both totals.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace koikoi {

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class ClassicMatch;
class KoikoiUi;
struct GameSceneServices;

class ClassicTable : public engine::Component {
public:
    static constexpr int kRows = 12;

    explicit ClassicTable(const GameSceneServices& services) : _services(services) {}

    // Scene references.
    engine::Node* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Text* margin = nullptr;
    std::array<std::array<engine::Text*, 4>, kRows> rows{};  // month, dealer, player, opponent
    std::array<engine::Text*, 2> totals{};
    engine::Button* button = nullptr;
    engine::Text* buttonLabel = nullptr;

    // The table of `match` so far; `final` at the match's end. `done` runs once, when the button is
    // pressed (or Space, Enter or the back key).
    void Show(const ClassicMatch& match, bool final, std::function<void()> done);
    bool IsShowing() const;
    // Whether the table showing is the match's end.
    bool IsFinal() const { return _final; }
    // The button, or what the back key, Space and Enter do while the table shows.
    void OnClick();

    // The month of round `round` as the board names it ("1月", "January").
    static std::string MonthName(const GameSceneServices& services, int round);
    // The round frame in a classic match: the month and both totals in place of lives and score.
    static void ShowStatus(KoikoiUi& ui, const GameSceneServices& services, const ClassicMatch& match, int round);

private:
    const GameSceneServices& _services;
    std::function<void()> _done;
    bool _final = false;
};

// Builds the table's panel in the dialog canvas (hidden).
ClassicTable& BuildClassicTable(engine::Node& canvas, const GameSceneServices& services);

}  // namespace koikoi

/*
 * Fills and shows one reusable table panel. BuildClassicTable creates the whole tree once, hidden
 * and mostly blank, and stores pointers to its parts in the ClassicTable. Show then writes the
 * match into those parts, keeps the caller's callback and turns the panel on; a press reaches
 * OnClick, which hides the panel and runs the callback. ShowStatus is separate: it writes to the
 * round frame and needs no table.
 */
#include "game/classic/ClassicTable.h"

#include "core/CountKey.h"
#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/UiKit.h"
#include "game/FitToScreen.h"
#include "game/GameSceneLayout.h"
#include "game/GameSceneServices.h"
#include "game/KoikoiUi.h"
#include "match/classic/ClassicMatch.h"

namespace koikoi {

using engine::Color;
using engine::Node;
using engine::Text;
using engine::TextAlign;

namespace {

constexpr Color kIndigo = Color::FromBytes(34, 48, 92);
// Row r lies at 166 - 30 * r, so the twelfth is at -164 and the headers, one row and 4 units above
// the first, are at 200.
constexpr float kRowHeight = 30;
constexpr float kFirstRowY = 166;
constexpr float kColumns[4] = {-250, -90, 90, 250};

void MoveToY(Node& node, float y) {
    auto& rect = engine::RectTransform::Of(node);
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

// The count goes into the key as well as into the text, so the wording can depend on the number.
std::string Points(const GameSceneServices& services, int points) {
    return Format(services.Text(CountKey("game_score_format", points)), points);
}

// Side 0 is the player and side 1 the opponent, the same numbering as the dealer, winner and
// points in the match's table.
std::string SideName(const GameSceneServices& services, int side) {
    return services.Text(side == 0 ? "classic_you" : "classic_opponent");
}

}  // namespace

// Rounds count from 1; the key takes the month that MonthOfRound gives, not the round number
// itself.
std::string ClassicTable::MonthName(const GameSceneServices& services, int round) {
    return services.Text("classic_month_" + std::to_string(ClassicMatch::MonthOfRound(round)));
}

void ClassicTable::ShowStatus(KoikoiUi& ui, const GameSceneServices& services, const ClassicMatch& match,
                              int round) {
    ui.SetRoundsText(Format(services.Text("classic_month_format"), MonthName(services, round), round,
                            match.Rules().months));
    // The opponent's name and total go first here, the reverse of the table's columns.
    ui.ShowTotals(SideName(services, 1), match.Total(1), SideName(services, 0), match.Total(0));
}

bool ClassicTable::IsShowing() const {
    return GetNode().ActiveSelf();
}

void ClassicTable::Show(const ClassicMatch& match, bool final, std::function<void()> done) {
    _done = std::move(done);
    _final = final;
    const auto& table = match.Table();
    for (int r = 0; r < kRows; ++r) {
        // In a match of 6 months with 2 played, rows 0 and 1 get results, rows 2 to 5 show dashes
        // and rows 6 to 11 are hidden.
        const bool inMatch = r < match.Rules().months;
        const bool played = r < static_cast<int>(table.size());
        for (Text* cell : rows[r])
            if (cell) cell->GetNode().SetActive(inMatch);
        if (!inMatch) continue;
        rows[r][0]->SetText(MonthName(_services, r + 1));
        rows[r][1]->SetText(played ? SideName(_services, table[r].dealer) : "");
        for (int side = 0; side < 2; ++side) {
            Text& cell = *rows[r][2 + side];
            if (!played) {
                cell.SetText("-");
                // The panel is reused, so the colour is set back too: an earlier Show may have
                // left this cell in the winner's vermilion.
                cell.color = UiKit::kInk;
                continue;
            }
            cell.SetText(Points(_services, table[r].points[side]));
            // When the month's winner is neither 0 nor 1, both cells stay in ink.
            cell.color = table[r].winner == side ? GameSceneLayout::kVermilion : UiKit::kInk;
        }
    }
    // Twelve months take every row; shorter matches sit higher, with the totals just below them.
    const float totalY = kFirstRowY - kRowHeight * static_cast<float>(match.Rules().months) - 8;
    // With 12 months totalY is 166 - 360 - 8 = -202; with 6 it is -22.
    for (int side = 0; side < 2; ++side) {
        totals[side]->SetText(Points(_services, match.Total(side)));
        MoveToY(totals[side]->GetNode(), totalY);
    }
    // The label has no field of its own and is found by the name BuildClassicTable gives it, so
    // the two strings must stay the same.
    if (Node* label = panel ? panel->Find("TotalLabel") : nullptr) MoveToY(*label, totalY);
    if (final) {
        const int winner = match.Winner();
        title->SetText(_services.Text(winner == 0   ? "classic_result_win"
                                      : winner == 1 ? "classic_result_lose"
                                                    : "classic_result_draw"));
        // The sign is dropped because the title already tells who won: a margin of -35 is shown as
        // 35.
        const int lead = match.Margin() < 0 ? -match.Margin() : match.Margin();
        margin->SetText(winner == 2 ? "" : Format(_services.Text(CountKey("classic_margin_format", lead)), lead));
    } else {
        title->SetText(_services.Text("classic_table_title"));
        margin->SetText("");
    }
    if (buttonLabel) buttonLabel->SetText(_services.Text(final ? "classic_to_title" : "classic_next"));
    GetNode().SetActive(true);
}

// A second press after the table has closed does nothing. The panel is hidden and the callback
// moved out of _done before it runs, so the callback may call Show again without overwriting the
// function being executed.
void ClassicTable::OnClick() {
    if (!IsShowing()) return;
    GetNode().SetActive(false);
    if (auto done = std::move(_done)) done();
}

ClassicTable& BuildClassicTable(Node& canvas, const GameSceneServices& services) {
    using namespace GameSceneLayout;
    Node& root = canvas.CreateChild("ClassicTable");
    engine::RectTransform::Of(root).Fill();
    auto& table = root.AddComponent<ClassicTable>(services);

    Node& fade = root.CreateChild("Fade");
    engine::RectTransform::Of(fade).Fill();
    Picture(fade, "Sprites/UI/Panels/result_backdrop").raycastTarget = true;  // the board takes no touches

    Node& panel = Child(root, "Panel", {0, 0}, {820, 680});
    panel.AddComponent<FitToScreen>(12.0f);
    UiKit::AddImage(panel, "Sprites/UI/Panels/panel_washi").raycastTarget = false;
    table.panel = &panel;
    Text& title = Label(panel, "Title", "", 38, kIndigo, {0, 290}, {700, 54});
    title.bold = true;
    table.title = &title;
    Text& margin = Label(panel, "Margin", "", 28, kVermilion, {0, 246}, {700, 40});
    margin.bold = true;
    table.margin = &margin;

    // The order matches kColumns and the cells Show fills: month, dealer, then side 0 and side 1
    // at index 2 + side.
    const char* headers[4] = {"classic_col_month", "classic_col_dealer", "classic_you", "classic_opponent"};
    for (int c = 0; c < 4; ++c) {
        Text& head = Label(panel, std::string("Head") + std::to_string(c), services.Text(headers[c]), 22,
                           kIndigo, {kColumns[c], kFirstRowY + kRowHeight + 4}, {150, 30});
        head.bold = true;
    }
    for (int r = 0; r < ClassicTable::kRows; ++r) {
        const float y = kFirstRowY - kRowHeight * static_cast<float>(r);
        for (int c = 0; c < 4; ++c)
            table.rows[r][c] = &Label(panel, "Row" + std::to_string(r) + "_" + std::to_string(c), "", 22,
                                      UiKit::kInk, {kColumns[c], y}, {150, kRowHeight});
    }
    // The height of 0 is only provisional, here and for the totals below; Show moves all three
    // once it knows the number of months.
    Text& totalLabel = Label(panel, "TotalLabel", services.Text("classic_total"), 26, kIndigo,
                             {kColumns[0], 0}, {150, 36});
    totalLabel.bold = true;
    for (int side = 0; side < 2; ++side) {
        Text& total = Label(panel, "Total" + std::to_string(side), "", 26, kVermilion, {kColumns[2 + side], 0},
                            {150, 36});
        total.bold = true;
        table.totals[side] = &total;
    }

    Node& buttonPanel = Child(panel, "ButtonPanel", {0, -282}, {320, 96});
    // The label's address is passed along so that Show can later switch the text between the next
    // month and the title.
    engine::Button& button = UiKit::AddButton(buttonPanel, "Button", UiKit::ButtonLook::Primary, {300, 90},
                                              services.Text("classic_next"), &table.buttonLabel);
    // The listener holds a Ref and tests it, so a press after the table is gone does nothing.
    engine::Ref<ClassicTable> ref = &table;
    button.AddListener([ref] {
        if (ref) ref->OnClick();
    });
    table.button = &button;
    root.SetActive(false);
    return table;
}

}  // namespace koikoi

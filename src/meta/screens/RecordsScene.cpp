// The "Records" scene: the chrome and four pages in a paging view. Page 1 is a table of the ten
// best games, page 2 the twenty statistics in two columns, page 3 the fifteen yaku counts in three,
// page 4 the classic matches.
#include <string>

#include "core/CountKey.h"
#include "core/Format.h"
#include "data/SaveDataManager.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/UiKit.h"
#include "frame/help/FitWidth.h"
#include "frame/help/ScreenChrome.h"
#include "meta/screens/RecordsController.h"

namespace koikoi {

namespace {

constexpr engine::Color kGold = engine::Color::FromBytes(226, 190, 104);
constexpr engine::Color kMuted{0.8f, 0.83f, 0.9f, 1};
constexpr float kPageTitleSize = 28;
constexpr float kCellSize = 21;
constexpr float kArrowMargin = 88;  // keeps the tables clear of the page arrows
constexpr float kTableTop = 64;     // below the page title
constexpr float kTableBottom = 30;

std::string Text(std::string_view key) {
    return MessageManager::Instance().Get(key);
}

// Creates one page as the next child of the content and puts its title at the top. The order of
// these calls decides the page indexes, since the scene later adds the children in order.
engine::Node& Page(engine::Node& content, std::string name, std::string_view titleKey) {
    engine::Node& page = content.CreateChild(std::move(name));
    engine::RectTransform::Of(page).Fill();
    engine::Text& title = ScreenChrome::AddLabel(page, "Title", Text(titleKey), kPageTitleSize, kGold);
    title.bold = true;
    title.shadow = true;
    engine::RectTransform::Of(title.GetNode())
        .Anchor({0.5f, 1})
        .Pivot({0.5f, 1})
        .Size({900, 44})
        .Position({0, -6});
    return page;
}

// The table area of a page: centred, at most `maxWidth` wide, between the title and the bottom.
engine::Node& Area(engine::Node& page, float maxWidth) {
    engine::Node& area = page.CreateChild("Area");
    // The height is the page's less 94 (64 + 30) and the centre moves down 17, so the edges lie 47
    // + 17 = 64 below the top and 47 - 17 = 30 above the bottom.
    engine::RectTransform::Of(area)
        .Anchor({0.5f, 0}, {0.5f, 1})
        .Size({maxWidth, -(kTableTop + kTableBottom)})
        .Position({0, (kTableBottom - kTableTop) / 2});
    area.AddComponent<FitWidth>(maxWidth, kArrowMargin);
    return area;
}

// Column `index` of `count` side by side in `parent`, `gap` units apart: an indigo panel; answers
// the area inside its border that holds the rows.
engine::Node& Column(engine::Node& parent, int index, int count, float gap) {
    engine::Node& column = parent.CreateChild("Column" + std::to_string(index));
    engine::RectTransform& rect = engine::RectTransform::Of(column);
    // The anchors divide the parent's width evenly: column 1 of 3 runs from 1/3 to 2/3, whatever
    // width the area has.
    rect.anchorMin = {static_cast<float>(index) / count, 0};
    rect.anchorMax = {static_cast<float>(index + 1) / count, 1};
    // Half the gap is taken on each side that has a neighbour, none at the outer edges. With 3
    // columns and a gap of 20 the outer ones lose 10 units and the middle one 20.
    const float left = index == 0 ? 0 : gap / 2;
    const float right = index == count - 1 ? 0 : gap / 2;
    rect.sizeDelta = {-(left + right), 0};
    // Moves the centre to match the uneven trim: column 0 loses 10 on the right, so it is 10
    // narrower and shifts by -5, which keeps its left edge in place.
    rect.SetAnchoredPosition({(left - right) / 2, 0});
    // The panel is a backdrop and does not take part in pointer hits.
    UiKit::AddImage(column, "Sprites/UI/Panels/panel_indigo").raycastTarget = false;
    engine::Node& inner = column.CreateChild("Rows");
    engine::RectTransform::Of(inner).Fill(14, 12, 14, 12);
    return inner;
}

// Row `index` of `count` equal rows of a column.
engine::Node& Row(engine::Node& rows, int index, int count) {
    engine::Node& row = rows.CreateChild("Row" + std::to_string(index));
    engine::RectTransform& rect = engine::RectTransform::Of(row);
    // Rows count from the top while anchors count from the bottom, hence the subtraction: row 0 of
    // 11 spans 10/11 to 1. Both are fractions, so the rows share any height evenly.
    rect.anchorMin = {0, 1.0f - static_cast<float>(index + 1) / count};
    rect.anchorMax = {1, 1.0f - static_cast<float>(index) / count};
    rect.sizeDelta = {0, 0};
    return row;
}

// A text in a row between the fractions `from` and `to` of its width.
engine::Text& Cell(engine::Node& row, std::string name, std::string text, float from, float to,
                   engine::TextAlign align, engine::Color color = UiKit::kLight) {
    engine::Text& cell = ScreenChrome::AddLabel(row, std::move(name), std::move(text), kCellSize, color);
    cell.alignment = align;
    // The pivot sits on the edge the text is aligned to, so that a squeezed label keeps that edge
    // and gives way on the other side. An alignment other than MiddleLeft is treated as
    // right-aligned.
    const bool left = align == engine::TextAlign::MiddleLeft;
    engine::RectTransform::Of(cell.GetNode())
        .Anchor({from, 0}, {to, 1})
        .Pivot({left ? 0.0f : 1.0f, 0.5f})
        .Size({0, 0});
    // A label too long for its room (English on a narrow screen) is squeezed rather than overlapped.
    cell.GetNode().AddComponent<SqueezeToWidth>();
    return cell;
}

void BestGamesPage(engine::Node& content, RecordsController& controller) {
    engine::Node& page = Page(content, "BestGames", "records_page_1_title");
    engine::Node& area = Area(page, 680);
    engine::Node& table = Column(area, 0, 1, 0);
    // One row more than the games, for the header; the games therefore start at row 1.
    const int rows = RecordsFigures::kBestGameCount + 1;
    engine::Node& header = Row(table, 0, rows);
    Cell(header, "Score", Text("records_best_score"), 0.3f, 0.62f, engine::TextAlign::MiddleRight, kMuted);
    Cell(header, "Rounds", Text("records_best_rounds"), 0.62f, 0.92f, engine::TextAlign::MiddleRight, kMuted);
    for (int j = 0; j < RecordsFigures::kBestGameCount; ++j) {
        engine::Node& row = Row(table, j + 1, rows);
        // Slot j holds place j + 1, so slot 0 is shown as the first place.
        Cell(row, "Place", Format(Text("records_best_rank_format"), j + 1), 0.06f, 0.3f,
             engine::TextAlign::MiddleLeft, kGold);
        // The value cells start empty and are handed to the controller by slot; its FillPages
        // writes the texts in Start.
        controller.score[static_cast<size_t>(j)] =
            &Cell(row, "Score", "", 0.3f, 0.62f, engine::TextAlign::MiddleRight);
        controller.round[static_cast<size_t>(j)] =
            &Cell(row, "Rounds", "", 0.62f, 0.92f, engine::TextAlign::MiddleRight);
    }
}

void StatisticsPage(engine::Node& content, RecordsController& controller) {
    engine::Node& page = Page(content, "Statistics", "records_page_2_title");
    engine::Node& area = Area(page, RecordsController::kTableWidth);
    // Half of the twenty fields per column. The count has to stay even, or the last field would
    // get no row.
    constexpr int kPerColumn = RecordsFigures::kStatisticCount / 2;
    for (int c = 0; c < 2; ++c) {
        engine::Node& column = Column(area, c, 2, 20);
        for (int r = 0; r < kPerColumn; ++r) {
            // Fields run down the first column and then the second: column 1, row 3 is field 10 +
            // 3 = 13.
            const int field = c * kPerColumn + r;
            engine::Node& row = Row(column, r, kPerColumn);
            // The same number selects the label here and the figure in
            // RecordsFigures::StatisticText.
            Cell(row, "Label", Text("records_stat_" + std::to_string(field)), 0.02f, 0.7f,
                 engine::TextAlign::MiddleLeft, kMuted);
            controller.records[static_cast<size_t>(field)] =
                &Cell(row, "Value", "", 0.7f, 0.98f, engine::TextAlign::MiddleRight);
        }
    }
}

void YakuPage(engine::Node& content, RecordsController& controller) {
    engine::Node& page = Page(content, "Yaku", "records_page_3_title");
    engine::Node& area = Area(page, RecordsController::kTableWidth);
    constexpr int kColumns = 3;
    // 15 / 3 = 5 rows per column; the count has to divide by three for each field to get a cell.
    constexpr int kPerColumn = RecordsFigures::kYakuCount / kColumns;
    for (int c = 0; c < kColumns; ++c) {
        engine::Node& column = Column(area, c, kColumns, 20);
        for (int r = 0; r < kPerColumn; ++r) {
            // Numbered down the columns as on the statistics page: column 2, row 1 is field 2 * 5
            // + 1 = 11.
            const int field = c * kPerColumn + r;
            engine::Node& row = Row(column, r, kPerColumn);
            // YakuLabelKey maps the field to its text, because the numbers in the keys do not
            // follow the field order.
            Cell(row, "Label", Text(RecordsFigures::YakuLabelKey(field)), 0.04f, 0.72f,
                 engine::TextAlign::MiddleLeft, kMuted);
            controller.yaku[static_cast<size_t>(field)] =
                &Cell(row, "Value", "", 0.6f, 0.96f, engine::TextAlign::MiddleRight);
        }
    }
}

// Page 4: the classic matches played, won, drawn and lost by length, the best margin and the longest
// winning streak, from the classic record as it stands when the screen opens.
void ClassicPage(engine::Node& content) {
    engine::Node& page = Page(content, "Classic", "records_classic_title");
    engine::Node& area = Area(page, 680);
    engine::Node& table = Column(area, 0, 1, 0);
    const ClassicSaveData& classic = SaveDataManager::Instance().ClassicData();
    // One row for each match length and two more for the best margin and the streak.
    const int rows = static_cast<int>(ClassicSaveData::kLengths.size()) + 2;
    for (size_t i = 0; i < ClassicSaveData::kLengths.size(); ++i) {
        engine::Node& row = Row(table, static_cast<int>(i), rows);
        // ByLength runs parallel to kLengths, so index i is the tally of the length shown in the
        // same row.
        const ClassicSaveData::Tally& tally = classic.ByLength[i];
        Cell(row, "Length", Format(Text("records_classic_length_format"), ClassicSaveData::kLengths[i]), 0.04f,
             0.3f, engine::TextAlign::MiddleLeft, kGold);
        Cell(row, "Counts",
             Format(Text("records_classic_counts_format"), tally.played, tally.won, tally.drawn, tally.lost), 0.3f,
             0.96f, engine::TextAlign::MiddleRight);
    }
    // The values are made into strings here, as the controller keeps no reference to this page.
    // The margin's format is chosen by its value, as for the points on the statistics page.
    const std::pair<const char*, std::string> lines[] = {
        {"records_classic_best_margin",
         Format(Text(CountKey("game_score_format", classic.BestMargin)), classic.BestMargin)},
        {"records_classic_streak", std::to_string(classic.MaxStraightWin)},
    };
    for (int j = 0; j < 2; ++j) {
        // The last two rows, directly below the lengths: j = 0 gives rows - 2 and j = 1 gives rows
        // - 1.
        engine::Node& row = Row(table, rows - 2 + j, rows);
        Cell(row, "Label", Text(lines[j].first), 0.04f, 0.7f, engine::TextAlign::MiddleLeft, kMuted);
        Cell(row, "Value", lines[j].second, 0.7f, 0.96f, engine::TextAlign::MiddleRight);
    }
}

}  // namespace

// Builds the chrome, the paging view and the four pages, and stores in the controller what it
// works on later. The pages have to be complete before the controller's Start, which counts them
// and writes into their cells.
void BuildRecordsScene(engine::Scene& scene) {
    engine::Node& root = scene.CreateNode("Records");
    RecordsController& controller = root.AddComponent<RecordsController>();
    engine::Ref<RecordsController> ref = &controller;
    ScreenChrome chrome = ScreenChrome::Build(scene, root, "records_title");
    controller.backButton = chrome.backButton;
    chrome.backButton->AddListener([ref] {
        if (ref) ref->OnClickBackButton();
    });

    // The controller's dots build the paging view too and answer its content node and the two
    // arrows, which are connected below.
    PageDots::Paged paged = controller.dots.Build(*chrome.canvas);
    BestGamesPage(*paged.content, controller);
    StatisticsPage(*paged.content, controller);
    YakuPage(*paged.content, controller);
    ClassicPage(*paged.content);
    // Child order becomes page order. ScalePages relies on it, taking index 1 for the statistics
    // and 2 for the yaku counts, so a page inserted before them would shift the scaling to the
    // wrong tables.
    for (size_t i = 0; i < paged.content->ChildCount(); ++i) paged.pages->AddPage(paged.content->Child(i));
    controller.scrollSnap = paged.pages;
    // The arrows go through the controller, which finds the view by scrollSnap; the captured Ref
    // is tested as for the back button.
    paged.left->AddListener([ref] {
        if (ref) ref->OnClickPrev();
    });
    paged.right->AddListener([ref] {
        if (ref) ref->OnClickNext();
    });
    // Done after the paging view has been added to the canvas.
    chrome.RaiseBackButton();
}

}  // namespace koikoi

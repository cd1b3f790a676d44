/*
 * Draws the leaderboard panel and keeps it in step with the chosen board. The nodes are built
 * once, when the view awakes; choosing a board then reads its scores again and rewrites the
 * existing texts and tab sprites. Tabs, arrow keys and the pad all go through the same board
 * switch. One shared reference tracks the open view, so a second opening returns the first. A
 * small installer component connects the view to the local games service.
 */
#include "services/leaderboard/LeaderboardView.h"

#include <SDL_keycode.h>

#include <string>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/BackKeyManager.h"
#include "frame/MessageManager.h"
#include "frame/PostProcessManager.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "frame/UiKit.h"
#include "frame/help/FitWidth.h"
#include "frame/help/ScreenChrome.h"
#include "services/LocalGamesService.h"
#include "services/SocialManager.h"

namespace koikoi {

namespace {

constexpr engine::Color kMuted{0.8f, 0.83f, 0.9f, 1};
constexpr engine::Color kGold = engine::Color::FromBytes(226, 190, 104);
// The bands inside are placed by hand from the panel's top: title 30 to 78, tabs 92 to 150, table
// 158 to 558, player 566 to 606. A change to one band's height has to be carried through those
// below it and fit in this total.
constexpr float kPanelHeight = 628;
constexpr float kRowSize = 21;

// The one place that records which view is open: Awake sets it, OnDestroy clears it, and Current
// reads it.
engine::Ref<LeaderboardView>& OpenView() {
    static engine::Ref<LeaderboardView> view;
    return view;
}

std::string Text(std::string_view key) {
    return MessageManager::Instance().Get(key);
}

// `from` and `to` are fractions of the row's width. With the anchors apart and a size of zero, the
// cell fills exactly that span, so columns keep their proportions when the row's width changes.
engine::Text& Cell(engine::Node& row, std::string name, float from, float to, engine::TextAlign align,
                   engine::Color color, float size = kRowSize) {
    engine::Text& cell = ScreenChrome::AddLabel(row, std::move(name), "", size, color);
    cell.alignment = align;
    engine::RectTransform::Of(cell.GetNode()).Anchor({from, 0}, {to, 1}).Size({0, 0});
    return cell;
}

// A strip over the parent's full width, hung from its top edge. `top` is measured downwards, hence
// the minus sign: top 92 and height 58 cover 92 to 150 below the edge.
engine::Node& Band(engine::Node& parent, std::string name, float top, float height) {
    engine::Node& band = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(band)
        .Anchor({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Size({0, height})
        .Position({0, -top});
    return band;
}

std::optional<engine::Sprite> TabSprite(bool on) {
    return ResourceManager::LoadSprite(on ? "Sprites/UI/Panels/tab_on" : "Sprites/UI/Panels/tab_off");
}

// Installs the view on the local games service once the resident managers have set it up.
class LeaderboardViewInstaller : public engine::Component {
protected:
    void Update() override {
        // The cast gives null while there is no service, and also for a service of another kind;
        // in both cases the component tries again on its next update. Once the handler is set it
        // removes its own node.
        auto* local = dynamic_cast<LocalGamesService*>(SocialManager::Instance().Service());
        if (!local) return;
        local->SetViewHandler([] { LeaderboardView::Open(engine::Runtime::Current()); });
        GetNode().Destroy();
    }
};

}  // namespace

// The installer's node goes into the persistent scene, not the current screen's, because it may
// have to wait for the service.
void LeaderboardView::Install(engine::Runtime& runtime) {
    runtime.Scenes()
        .Persistent()
        .CreateNode("LeaderboardViewInstaller")
        .AddComponent<LeaderboardViewInstaller>();
}

LeaderboardView* LeaderboardView::Current() {
    return OpenView().Get();
}

LeaderboardView& LeaderboardView::Open(engine::Runtime& runtime) {
    // The view already open is returned as it is, with its board unchanged and no second opening
    // sound.
    if (LeaderboardView* open = Current()) return *open;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::PopupOpen);
    engine::Node& node = runtime.CreateNode("LeaderboardView");
    return node.AddComponent<LeaderboardView>();
}

void LeaderboardView::Awake() {
    OpenView() = this;
    // Build has to come before ShowBoard, which writes into the texts and images that Build
    // creates.
    Build();
    ShowBoard(0);
    PostProcessManager::Instance().FadeInBlur(kBlurStrength);
}

void LeaderboardView::OnDestroy() {
    // Clears the shared reference only if it still points to this view, so it cannot wipe out a
    // reference to another one.
    if (OpenView().Get() == this) OpenView().Reset();
}

void LeaderboardView::Build() {
    engine::Node& root = GetNode();
    root.AddComponent<engine::Canvas>(kSortOrder);
    // The listeners below capture this reference instead of a bare `this`, and test it before use,
    // since a click or key may reach them after the view has gone.
    engine::Ref<LeaderboardView> self = this;
    root.AddComponent<BackKeyObserver>([self] {
        if (self) self->Close();
    });

    // The dim over the screen below takes every touch that misses the panel.
    engine::Node& dim = root.CreateChild("Dim");
    engine::RectTransform::Of(dim).Fill();
    UiKit::AddImage(dim, "Sprites/UI/Panels/result_backdrop");

    engine::Node& panel = root.CreateChild("Panel");
    engine::RectTransform::Of(panel).Size({1000, kPanelHeight}).Position({0, -8});
    panel.AddComponent<FitWidth>(1000, 24);
    UiKit::AddImage(panel, "Sprites/UI/Panels/panel_washi");

    engine::Text& title = ScreenChrome::AddLabel(Band(panel, "Title", 30, 48), "Text",
                                                 Text("leaderboard_title"), 32, UiKit::kInk);
    title.bold = true;
    engine::RectTransform::Of(title.GetNode()).Fill();

    engine::Button& close = ScreenChrome::AddIconButton(panel, "CloseButton", "close", 72);
    engine::RectTransform::Of(close.GetNode()).Anchor({1, 1}).Position({-52, -52});
    close.AddListener([self] {
        if (self) self->Close();
    });
    auto& closeKey = close.GetNode().AddComponent<BackKeyButtonObserver>();
    if (auto* observer = root.GetComponent<BackKeyObserver>()) observer->buttons.push_back(&closeKey);

    engine::Node& tabs = Band(panel, "Tabs", 92, 58);
    // The band is stretched across the panel, so its width is the panel's plus this value: 1000
    // less 80 is 920, with 40 left free on each side.
    engine::RectTransform::Of(tabs).sizeDelta.x = -80;
    for (int kind = 0; kind < LeaderboardTable::kBoardCount; ++kind) {
        engine::Node& tab = tabs.CreateChild("Tab" + std::to_string(kind));
        engine::RectTransform& rect = engine::RectTransform::Of(tab);
        constexpr float kTabs = LeaderboardTable::kBoardCount;
        // Each tab takes an equal share of the band: with five boards, tab 1 spans 0.2 to 0.4 of
        // the width. The size of -10 then leaves a gap of 10 between neighbours.
        rect.anchorMin = {static_cast<float>(kind) / kTabs, 0};
        rect.anchorMax = {static_cast<float>(kind + 1) / kTabs, 1};
        rect.sizeDelta = {-10, 0};
        // Every tab starts with the unselected art; the first Refresh lights the chosen one.
        _tabs[static_cast<size_t>(kind)] = &UiKit::AddImage(tab, "Sprites/UI/Panels/tab_off");
        engine::Text& label = ScreenChrome::AddLabel(
            tab, "Label", Text("leaderboard_board_" + std::to_string(kind)), 19, UiKit::kLight);
        engine::RectTransform::Of(label.GetNode()).Fill(8, 6, 8, 2);
        label.bold = true;
        label.GetNode().AddComponent<SqueezeToWidth>();
        _tabLabels[static_cast<size_t>(kind)] = &label;
        engine::Button& button = tab.AddComponent<engine::Button>();
        // The tab's sprite shows the board chosen; the button's press look goes to its label.
        button.SetTargetGraphic(&label);
        button.AddListener([self, kind] {
            if (!self) return;
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::IconTouch);
            self->ShowBoard(kind);
        });
    }

    engine::Node& table = Band(panel, "Table", 158, 400);
    engine::RectTransform::Of(table).sizeDelta.x = -80;
    UiKit::AddImage(table, "Sprites/UI/Panels/panel_indigo").raycastTarget = false;
    engine::Node& rows = table.CreateChild("Rows");
    engine::RectTransform::Of(rows).Fill(24, 12, 24, 12);
    const int count = LeaderboardTable::kRows + 1;
    for (int i = 0; i < count; ++i) {
        engine::Node& row = rows.CreateChild("Row" + std::to_string(i));
        engine::RectTransform& rect = engine::RectTransform::Of(row);
        rect.anchorMin = {0, 1.0f - static_cast<float>(i + 1) / count};
        rect.anchorMax = {1, 1.0f - static_cast<float>(i) / count};
        rect.sizeDelta = {0, 0};
        const engine::Color color = i == 0 ? kMuted : UiKit::kLight;
        RowTexts texts;
        texts.place =
            &Cell(row, "Place", 0.02f, 0.22f, engine::TextAlign::MiddleLeft, i == 0 ? kMuted : kGold);
        texts.score = &Cell(row, "Score", 0.22f, 0.55f, engine::TextAlign::MiddleRight, color);
        texts.date = &Cell(row, "Date", 0.62f, 0.98f, engine::TextAlign::MiddleRight, color);
        if (i == 0) {
            texts.place->SetText(Text("leaderboard_rank_header"));
            texts.score->SetText(Text("leaderboard_score_header"));
            texts.date->SetText(Text("leaderboard_date_header"));
        } else {
            // The header's texts are not stored, so `_rows[0]` is the node "Row1" and the indices
            // match those of the scores in `_shown`.
            _rows.push_back(texts);
        }
    }
    engine::Text& empty =
        ScreenChrome::AddLabel(table, "NoScores", Text("leaderboard_no_scores"), 24, kMuted);
    engine::RectTransform::Of(empty.GetNode()).Fill(0, 0, 0, 40);
    _empty = &empty;

    engine::Text& player =
        ScreenChrome::AddLabel(Band(panel, "Player", 566, 40), "Text", "", 24, UiKit::kInk);
    engine::RectTransform::Of(player.GetNode()).Fill();
    player.bold = true;
    _player = &player;
}

void LeaderboardView::ShowBoard(int kind) {
    // `_board` is used to pick the tab to light and the board to read, so a number out of range is
    // ignored and the current board stays.
    if (kind < 0 || kind >= LeaderboardTable::kBoardCount) return;
    _board = kind;
    Refresh();
}

void LeaderboardView::Refresh() {
    SocialManager& social = SocialManager::Instance();
    auto* local = dynamic_cast<LocalGamesService*>(social.Service());
    // The scores are read from storage on each refresh. If the service is not the local one, Read
    // receives null and returns an empty board, and the view still draws its tabs and title.
    _shown =
        LeaderboardTable::Read(local ? local->Leaderboards() : nullptr, _board, social.LeaderboardId(_board),
                               [](std::string_view key) { return MessageManager::Instance().Get(key); });
    for (int kind = 0; kind < LeaderboardTable::kBoardCount; ++kind) {
        const bool on = kind == _board;
        // If a sprite cannot be loaded, the tab keeps the picture it had.
        if (engine::Image* tab = _tabs[static_cast<size_t>(kind)].Get())
            if (auto sprite = TabSprite(on)) tab->SetSprite(*sprite);
        if (engine::Text* label = _tabLabels[static_cast<size_t>(kind)].Get())
            label->color = on ? UiKit::kLight : kMuted;
    }
    // Walks the lines of the table and not the scores, so leftovers are blanked: after a board
    // with ten scores, one with three clears the last seven lines.
    for (size_t i = 0; i < _rows.size(); ++i) {
        const LeaderboardTable::Row* row = i < _shown.rows.size() ? &_shown.rows[i] : nullptr;
        if (engine::Text* t = _rows[i].place.Get()) t->SetText(row ? row->placeText : "");
        if (engine::Text* t = _rows[i].score.Get()) t->SetText(row ? row->scoreText : "");
        // A game against another opponent than the Standard one: its mark before the date.
        if (engine::Text* t = _rows[i].date.Get())
            t->SetText(!row ? "" : row->markText.empty() ? row->dateText : row->markText + "  " + row->dateText);
    }
    // Read fills the player's text with the no-scores message for an empty board; the table
    // already shows that message, so the player's line is left blank.
    if (engine::Text* empty = _empty.Get()) empty->GetNode().SetActive(_shown.rows.empty());
    if (engine::Text* player = _player.Get()) player->SetText(_shown.rows.empty() ? "" : _shown.playerText);
}

void LeaderboardView::Update() {
    const engine::Input& input = GetRuntime().GetInput();
    // Closing has begun or input is switched off: the keys must not change the board, nor be
    // claimed.
    if (_closing || !input.IsInputEnabled()) return;
    engine::Focus::ClaimKeys(GetRuntime(), {SDLK_LEFT, SDLK_RIGHT});  // they switch the boards
    const int pad = engine::PadPageStep(GetRuntime());
    // The count is added before subtracting so the remainder cannot be negative: from board 0, (0
    // + 5 - 1) % 5 gives 4, and from board 3 it gives 2. To the right, board 4 wraps to 0.
    if (input.KeyPressedOrRepeated(SDLK_LEFT) || pad < 0)
        ShowBoard((_board + LeaderboardTable::kBoardCount - 1) % LeaderboardTable::kBoardCount);
    if (input.KeyPressedOrRepeated(SDLK_RIGHT) || pad > 0) ShowBoard((_board + 1) % LeaderboardTable::kBoardCount);
}

void LeaderboardView::Close() {
    if (_closing) return;
    // The close button and the back key both lead here, so the flag keeps a second call from
    // repeating the sound and the fade. It also stops Update from handling keys.
    _closing = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::OkButton);
    // Undoes the blur that Awake faded in.
    PostProcessManager::Instance().FadeOutBlur();
    GetNode().Destroy();
}

}  // namespace koikoi

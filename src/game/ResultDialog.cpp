/*
 * Shows the result of a round as a timed sequence: the scoring yaku one after another with their
 * cards, then the total, then a prompt to close. Initialize builds a fixed pool of card and line
 * nodes once; Show resets it, fills in the texts and works out layout and scale. Update then moves
 * _state from FadeIn through ShowYaku, or ShowNone without a yaku, to Finish, while ShowYaku takes
 * nodes from the pool by running indices. OnClick ends the sequence and runs the callback, and
 * Hide fades the panel out. Achievement banners are held back from Show until either of these.
 */
#include "game/ResultDialog.h"

#include <algorithm>

#include "core/CountKey.h"
#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/ResourceManager.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"
#include "game/GameSceneServices.h"
#include "game/GameView.h"
#include "game/YakuPoint.h"
#include "game/YakuText.h"

namespace koikoi {

using engine::Vec3;

namespace {

constexpr float kFewFrameWidth = 950, kManyFrameWidth = 1260;
constexpr float kFewLineWidth = 900, kManyLineWidth = 1210;
// Widest yaku name: in two columns the second column's names, centred at x 516, end clear of the
// frame's gold border (at x 615).
constexpr float kFewNameWidth = 320, kManyNameWidth = 180;

// The frame's middle, and its height with room for every row.
constexpr float kFrameY = 4, kFullFrameHeight = 650;
// From the frame's top edge to the title and to the first row, from its bottom edge to the total,
// and from there to the cue.
constexpr float kTitleDrop = 55, kFirstRowDrop = 151, kFooterRise = 49, kPromptDrop = 36;
// The separators sit half a row under each row.
constexpr float kLineBelowRow = 61;
// Free at each side of the safe area: a one-column panel keeps clear of a narrow screen's edges,
// the two-column one only just fits at 16:9.
constexpr float kFewMargin = 60, kManyMargin = 10;

// Takes a reference, so callers test their optional parts first; the SetY helpers accept null
// instead. Both keep the other coordinate and set z to 0.
void SetX(engine::Node& node, float x) {
    const Vec3 p = node.LocalPosition();
    node.SetLocalPosition({x, p.y, 0});
}

void SetY(engine::Node* node, float y) {
    if (!node) return;
    const Vec3 p = node->LocalPosition();
    node->SetLocalPosition({p.x, y, 0});
}

void SetY(engine::Text* text, float y) {
    if (text) SetY(&text->GetNode(), y);
}

// The picture of a card: its sprite of the small card sheet, or the card's face when the sheet
// cannot be read (tried once).
std::optional<engine::Sprite> CardSprite(int id) {
    // Shared by all calls. One missing sprite does not turn the sheet off: only when the sheet
    // itself fails to load do later calls go straight to the card faces.
    static bool sheetReadable = true;
    if (sheetReadable) {
        if (auto sprite = ResourceManager::LoadSprite("Sprites/fuda", "fuda_" + std::to_string(id)))
            return sprite;
        sheetReadable = ResourceManager::LoadSpriteSheet("Sprites/fuda") != nullptr;
    }
    if (id < 0 || id >= 48) return std::nullopt;
    // Four cards to a month, numbered from 1 in the file name: id 17 is month entry 4, card 2. The
    // range check above keeps the table index within 0 to 11.
    return ResourceManager::LoadSprite(std::string("Cards/") +
                                       GameView::_monthTable[static_cast<size_t>(id / 4)] +
                                       std::to_string(id % 4 + 1));
}

void SetActive(engine::Text* text, bool active) {
    if (text) text->GetNode().SetActive(active);
}

}  // namespace

// Show calls this too, so an earlier call only moves the loading forward. The nodes are attached
// to `content` if it is set by then, and later results reuse them.
void ResultDialog::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // The small card sheet is read now, with the scene, not in the frame the first result opens.
    CardSprite(0);
    engine::Node& parent = content ? *content : GetNode();
    for (int i = 0; i < kFudaObjects; ++i) {
        engine::Node& card = parent.CreateChild("Fuda" + std::to_string(i));
        engine::RectTransform::Of(card).Size({kCardWidth, kCardHeight});
        card.AddComponent<engine::Image>().raycastTarget = false;
        card.SetActive(false);
        _fudaObjects[static_cast<size_t>(i)] = &card;
    }
    for (int i = 0; i < kYakuObjects; ++i) {
        engine::Node& line = parent.CreateChild("YakuPoint" + std::to_string(i));
        engine::RectTransform::Of(line).Size({320, 110});
        engine::Node& nameNode = line.CreateChild("Yaku");
        engine::RectTransform::Of(nameNode).Size({320, 44}).Position({0, 22});
        auto& name = nameNode.AddComponent<engine::Text>("", 32);
        name.wrap = false;
        name.bold = true;
        name.color = UiKit::kInk;
        name.raycastTarget = false;
        engine::Node& pointNode = line.CreateChild("Point");
        engine::RectTransform::Of(pointNode).Size({320, 40}).Position({0, -24});
        auto& point = pointNode.AddComponent<engine::Text>("", 28);
        point.wrap = false;
        point.color = engine::Color::FromBytes(150, 40, 30);
        point.raycastTarget = false;
        _yakuObjects[static_cast<size_t>(i)] = &line.AddComponent<YakuPoint>(&name, &point);
        line.SetActive(false);
    }
}

// Without a yaku the round is shown as having none. `winner` is 0 for a win, 1 for a loss and
// anything else for a draw. A second Show restarts the sequence from the beginning.
void ResultDialog::Show(std::optional<Yaku> yaku, int winner, bool opponentKoikoi,
                        std::function<void()> callback) {
    Initialize();
    _yaku = std::move(yaku);
    _callback = std::move(callback);
    // The indices go back to 0 together with the hiding of the pooled nodes below; otherwise a new
    // result would continue behind the cards and lines of the last one.
    _fudaIndex = _yakuCount = _yakuIndex = _maxYakuCount = 0;
    _timer = 0;
    _state = State::FadeIn;
    for (engine::Node* card : _fudaObjects) card->SetActive(false);
    for (YakuPoint* line : _yakuObjects) line->GetNode().SetActive(false);
    if (tapPrompt) tapPrompt->GetNode().SetActive(false);
    FadeShow();
    HoldBanners(true);

    const bool japanese = _services.IsJapanese();
    if (_yaku) {
        const int m = _yaku->monsuu;
        if (total) {
            // From 7 points on the score doubles, and once more if the other side had called
            // koi-koi: 7 gives 14 or 28, 6 gives 6 or 12. The text key is picked by this final
            // number, not by the yaku points.
            const int points = m * (m >= 7 ? 2 : 1) * (opponentKoikoi ? 2 : 1);
            total->SetText(Format(_services.Text(CountKey("total", points)), points));
            if (auto* fit = total->GetNode().GetComponent<TextResize>()) fit->Check();
            // The total and both notes are filled in now but stay hidden until ShowTotal, after
            // the last yaku line.
            total->GetNode().SetActive(false);
        }
        // The note names the side that called koi-koi: the loser, so the player when the player lost.
        if (opKoikoi) opKoikoi->SetText(_services.Text(winner == 1 ? "player_koikoi" : "opponent_koikoi"));
        if (moreThan7Pts) moreThan7Pts->SetText(_services.Text("more_than_7pts"));
        SetActive(opKoikoi, false);
        SetActive(moreThan7Pts, false);
        const float a = japanese ? 0.5f : 0.4f;
        // Only the width of the two notes depends on the language. Both get the height scale of
        // opKoikoi, and nothing is touched when the width already fits.
        if (opKoikoi && moreThan7Pts && opKoikoi->GetNode().LocalScale().x != a) {
            const float sy = opKoikoi->GetNode().LocalScale().y;
            opKoikoi->GetNode().SetLocalScale({a, sy, 1});
            moreThan7Pts->GetNode().SetLocalScale({a, sy, 1});
        }
        _opponentKoikoi = opponentKoikoi;
        // The number of scoring kinds has to be known before the first line appears, since it
        // decides between one column (up to 4) and two (5 or more).
        for (int k = 0; k < Yaku::MaxKind; ++k)
            if (_yaku->GetYakuInfo(k).monsuu > 0) ++_maxYakuCount;
        const bool few = _maxYakuCount < 5;
        if (frame) engine::RectTransform::Of(*frame).sizeDelta.x = few ? kFewFrameWidth : kManyFrameWidth;
        const int shownLines = ShownLineCount(_maxYakuCount);
        for (size_t i = 0; i < lines.size(); ++i) {
            engine::RectTransform::Of(*lines[i]).sizeDelta.x = few ? kFewLineWidth : kManyLineWidth;
            lines[i]->SetActive(static_cast<int>(i) < shownLines);
        }
        // In one column the total stands at 372 with the koi-koi note and at 342 without it; in
        // two columns it stands at 530 either way.
        if (total) SetX(total->GetNode(), few ? 372.0f - (opponentKoikoi ? 0.0f : 30.0f) : 530.0f);
        if (opKoikoi) SetX(opKoikoi->GetNode(), (japanese ? -280.0f : -300.0f) - (few ? 0.0f : 160.0f));
        if (moreThan7Pts)
            SetX(moreThan7Pts->GetNode(), (japanese ? 80.0f : 10.0f) +
                                              (few && !opponentKoikoi ? -30.0f : 0.0f) +
                                              (few ? 0.0f : -160.0f));
        if (noYaku) noYaku->GetNode().SetActive(false);
    } else {
        SetActive(opKoikoi, false);
        SetActive(moreThan7Pts, false);
        // A drawn round shows no total (its "no yaku" line says it all), whatever an earlier result
        // left shown.
        if (total) {
            total->SetText(Format(_services.Text("total"), 0));
            total->GetNode().SetActive(false);
        }
        if (frame) engine::RectTransform::Of(*frame).sizeDelta.x = kFewFrameWidth;
        for (engine::Node* line : lines) line->SetActive(false);
        if (noYaku) {
            noYaku->SetText(_services.Text("result_no_yaku"));
            noYaku->GetNode().SetActive(true);
        }
    }

    // A narrow screen shrinks the panel to fit its safe area; the backdrop grows back to cover it.
    const bool few = _maxYakuCount < 5;
    // A round without yaku needs one row for its message. Two columns use the full number of rows,
    // however few stand in the second. PlaceParts reads _layout, so it has to follow.
    _layout = LayoutFor(_yaku ? (few ? _maxYakuCount : kMaxRows) : 1);
    PlaceParts();
    float scale = 1;
    // Without a main camera the scale stays 1.
    if (engine::Camera::Main(GetRuntime())) {
        const engine::ScreenInfo& info = GetRuntime().Screen();
        // The canvas is 720 units high, so this is the number of units per pixel, used to bring
        // the safe-area insets to canvas size. A 1024 by 768 screen without insets is 960 units
        // wide.
        const float units = 720.0f / static_cast<float>(std::max(info.height, 1));
        const float safeWidth =
            info.Aspect() * 720.0f - static_cast<float>(info.safeArea.left + info.safeArea.right) * units;
        const float width = frame ? engine::RectTransform::Of(*frame).sizeDelta.x : kFewFrameWidth;
        scale = ScaleFor(width, safeWidth, few ? kFewMargin : kManyMargin);
    }
    GetNode().SetLocalScale({scale, scale, 1});
    if (screen) screen->SetLocalScale({1 / scale, 1 / scale, 1});

    if (result) result->SetText(_services.Text(winner == 0 ? "win" : winner == 1 ? "lose" : "draw"));
}

void ResultDialog::Hide() {
    HoldBanners(false);
    FadeHide();
}

// The fade-out is not started here; that is left to Hide. The state changes before the callback
// runs, so a callback that shows the dialog again does not have its new state overwritten.
void ResultDialog::OnClick() {
    if (!CanClose()) return;
    _state = State::Hide;
    if (tapPrompt) tapPrompt->GetNode().SetActive(false);
    HoldBanners(false);
    if (_callback) _callback();
}

// Passes on changes only, so a click followed by Hide releases the banners once, and a repeated
// Show does not hold them twice.
void ResultDialog::HoldBanners(bool hold) {
    if (_holdingBanners == hold) return;
    _holdingBanners = hold;
    _services.HoldAchievementBanners(hold);
}

// The frame shrinks by one row height for each unused row, but not below kMinRows. With all rows
// in use it is 650 high around y 4, from 329 down to -321, which puts the title at 274, the first
// row at 178 and the total at -272.
ResultDialog::PanelLayout ResultDialog::LayoutFor(int rows) {
    const int shown = std::clamp(rows, 1, kMaxRows);
    const int room = std::max(shown, kMinRows);
    PanelLayout l;
    l.height = kFullFrameHeight - static_cast<float>(kMaxRows - room) * kRowHeight;
    const float top = kFrameY + l.height / 2, bottom = kFrameY - l.height / 2;
    l.titleY = top - kTitleDrop;
    // When fewer rows are shown than the frame has room for, half of the spare height goes above
    // them, which centres them.
    l.firstRowY = top - kFirstRowDrop - static_cast<float>(room - shown) * kRowHeight / 2;
    l.footerY = bottom + kFooterRise;
    // The prompt follows the frame's lower edge but is not placed lower than kTapPromptY.
    l.promptY = std::max(bottom - kPromptDrop, kTapPromptY);
    return l;
}

// Shrinks but does not enlarge. With 960 units free, the wide frame gets (960 - 20) / 1260, about
// 0.75, and the narrow one (960 - 120) / 950, about 0.88. The lower bound also keeps the 1 / scale
// in Show finite.
float ResultDialog::ScaleFor(float frameWidth, float safeWidth, float margin) {
    if (frameWidth <= 0) return 1;
    return std::clamp((safeWidth - 2 * margin) / frameWidth, 0.1f, 1.0f);
}

// Sets heights only; the horizontal places depend on language and columns and are set in Show.
void ResultDialog::PlaceParts() {
    if (frame) {
        engine::RectTransform::Of(*frame).sizeDelta.y = _layout.height;
        SetY(frame, kFrameY);
    }
    SetY(result, _layout.titleY);
    for (size_t i = 0; i < lines.size(); ++i)
        SetY(lines[i], _layout.firstRowY - kLineBelowRow - kRowHeight * static_cast<float>(i));
    for (engine::Text* text : {total, opKoikoi, moreThan7Pts}) SetY(text, _layout.footerY);
    SetY(noYaku, _layout.firstRowY);
}

// Separators stand between rows, so there is one fewer than rows: 1 yaku gives 0, 3 give 2, and 4
// or more give 3 because the second column shares them.
int ResultDialog::ShownLineCount(int yakuCount) {
    return std::clamp(yakuCount, 1, 4) - 1;
}

// The timer restarts after the fade and after each line, so the first line comes about 0.8 seconds
// after Show and the others half a second apart.
void ResultDialog::Update() {
    _timer += GetRuntime().Time().deltaTime;
    switch (_state) {
        case State::FadeIn:
            if (_timer >= 0.3f) {
                _timer = 0;
                _state = _yaku ? State::ShowYaku : State::ShowNone;
            }
            break;
        case State::ShowYaku: {
            if (_timer < 0.5f) break;
            // The next kind with points gets its line; after the last one (or with kind 11 at once)
            // the total follows.
            while (_yakuIndex < Yaku::MaxKind) {
                const int k = _yakuIndex++;
                if (_yaku->GetYakuInfo(k).monsuu <= 0) continue;
                _services.PlaySe(SoundParam::SeType::Don1);
                ShowYaku(k);
                _timer = 0;
                // Raised only after ShowYaku, which uses the count as the slot of the line it is
                // placing.
                ++_yakuCount;
                // Returning makes the next kind wait its own half second. The last kind has no
                // successor to look for, so the total follows in the same frame.
                if (k != Yaku::MaxKind - 1) return;
                break;
            }
            ShowTotal();
            break;
        }
        case State::ShowNone:
            if (_timer >= 0.5f) _state = State::Finish;
            break;
        case State::Finish:
            // The timer is not reset on entering Finish, so the second counts from the last yaku
            // line, or from the end of the fade without a yaku. A total shown after 0.5 seconds is
            // thus followed by the prompt about half a second later. The ActiveSelf test makes
            // this happen once.
            if (tapPrompt && _timer > 1 && !tapPrompt->GetNode().ActiveSelf()) {
                tapPrompt->SetText(_services.Text("result_tap_to_close"));
                const engine::ScreenInfo& screen = GetRuntime().Screen();
                const float scale = std::max(GetNode().LocalScale().y, 1e-3f);
                // The bottom inset in the panel's own units, divided by the scale because the
                // panel may be shrunk: 60 pixels on a 1080 high screen are 40 units, or 50 at
                // scale 0.8.
                const float inset = static_cast<float>(screen.safeArea.bottom) * 720.0f /
                                    static_cast<float>(std::max(screen.height, 1)) / scale;
                engine::RectTransform::Of(tapPrompt->GetNode())
                    .SetAnchoredPosition({0, std::max(_layout.promptY, kTapPromptY + inset)});
                tapPrompt->GetNode().SetActive(true);
            }
            break;
        case State::Hide:
            break;
    }
}

// Reached only from the ShowYaku state, which requires a yaku, so _yaku can be read without a
// test.
void ResultDialog::ShowTotal() {
    _services.PlaySe(SoundParam::SeType::Don2);  // the total lands with a bigger stroke than the lines
    if (total) total->GetNode().SetActive(true);
    if (moreThan7Pts && _yaku->monsuu > 6) moreThan7Pts->GetNode().SetActive(true);
    if (opKoikoi && _opponentKoikoi) opKoikoi->GetNode().SetActive(true);
    _state = State::Finish;
}

// Horizontal offsets of a yaku's n cards from the left end of its row. Larger sets are squeezed so
// that the last card starts at about 320 at most, and cards beyond the basic set are moved apart
// from it. A negative n gives an empty list.
std::vector<float> ResultDialog::CardOffsets(int kind, int n) {
    std::vector<float> x(static_cast<size_t>(std::max(n, 0)));
    auto base = [kind]() -> int {
        switch (kind) {
            case Yaku::AkaAotan:
                return 6;
            case Yaku::Tan:
            case Yaku::Tane:
                return 5;
            case Yaku::Kasu:
                return 10;
            default:
                return 0;
        }
    }();
    if (kind == Yaku::Akatan || kind == Yaku::Aotan || kind == Yaku::Inoshika) {
        for (int l = 0; l < n; ++l) {
            float v = 80.0f * static_cast<float>(l);
            // The three basic cards stand at 0, 80 and 160. A fourth alone goes to 320; more share
            // the stretch from 258 to 320, so 6 cards end with 258, 289 and 320.
            if (l >= 3)
                v = n <= 4 ? 320.0f : 258.0f + 62.0f / static_cast<float>(n - 4) * static_cast<float>(l - 3);
            x[static_cast<size_t>(l)] = v;
        }
    } else if (base > 0 && n > base) {
        const float fn = static_cast<float>(n);
        const float step = 391.0f / fn;
        // This works out to 240 / (n - 2), which puts the last card at 320 and leaves a gap of 80
        // after the basic set. Six cards with base 5 give 60: 0, 60, 120, 180, 240, then 320.
        // Since n is above 5 here, the divisor is not zero.
        const float o = step + (391.0f - (step * (fn - 1) + (80.0f - step) + 71.0f)) / (fn - 2);
        for (int l = 0; l < n; ++l)
            x[static_cast<size_t>(l)] = o * static_cast<float>(l) + (l >= base ? 80.0f - o : 0.0f);
    } else {
        // Up to 5 cards keep the full spacing of 80; 10 cards get 35.55 each, ending just under
        // 320.
        const float step = n >= 6 ? 355.5f / static_cast<float>(n) : 80.0f;
        for (int l = 0; l < n; ++l) x[static_cast<size_t>(l)] = step * static_cast<float>(l);
    }
    return x;
}

// Points beyond the basic yaku are appended, as in "+2". The light group is left out of this and
// is told apart by its name key alone.
std::string ResultDialog::GetYakuName(int kind, int monsuu) const {
    std::string name = _services.Text(YakuNameKey(kind, monsuu));
    if (kind != Yaku::Hikari) {
        const int surplus = YakuSurplus(kind, monsuu);
        if (surplus > 0) name += "+" + std::to_string(surplus);
    }
    return name;
}

void ResultDialog::ShowYaku(int k) {
    const Yaku::YakuInfo& info = _yaku->GetYakuInfo(k);
    const int p = info.monsuu;
    if (p <= 0) return;
    const bool few = _maxYakuCount < 5;
    // `f` is where the row's cards begin and `d` the centre of its name and points. With two
    // columns the first four yaku go left and the rest right, and the modulo below starts the
    // right column at the top again.
    float f = -340, d = 240;
    if (!few) {
        const bool firstColumn = _yakuCount < 4;
        f = firstColumn ? -580.0f : 50.0f;
        d = firstColumn ? -114.0f : 516.0f;
    }
    const float y = _layout.firstRowY - kRowHeight * static_cast<float>(_yakuCount % kMaxRows);
    const std::vector<float> offsets = CardOffsets(k, info.fuda.size());
    // _fudaIndex runs on across the yaku of one result, so a card that belongs to two of them
    // takes two nodes. Once the pool is used up, further cards are left out.
    for (int l = 0; l < info.fuda.size() && _fudaIndex < kFudaObjects; ++l) {
        engine::Node* card = _fudaObjects[static_cast<size_t>(_fudaIndex++)];
        const int id = info.fuda[l];
        if (auto sprite = CardSprite(id)) card->GetComponent<engine::Image>()->SetSprite(*sprite);
        card->SetLocalPosition({f + offsets[static_cast<size_t>(l)], y, 0});
        // Moves the card in front of those placed before it, so squeezed cards overlap from left
        // to right.
        card->SetAsLastSibling();
        card->SetActive(true);
    }
    if (_yakuCount >= kYakuObjects) return;
    YakuPoint* line = _yakuObjects[static_cast<size_t>(_yakuCount)];
    line->SetYaku(GetYakuName(k, p));
    line->SetPoint(Format(_services.Text(CountKey("point_format", p)), p));
    line->GetNode().SetLocalPosition({d, y, 0});
    line->GetNode().SetActive(true);
    line->SetMaxTextSize(few ? kFewNameWidth : kManyNameWidth);
}

}  // namespace koikoi

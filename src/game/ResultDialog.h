// The round result: win, loss or draw, each scored yaku with its cards and points, one line every
// 0.5 s, then the round total with its doublings; a tap closes it once the total has been shown
// for at least 0.5 s. The dialog reaches the top of the screen: achievement banners wait until it
// closes.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "game/FadePanel.h"
#include "rules/Yaku.h"

namespace koikoi {

namespace engine {
class Image;
class Text;
}  // namespace engine

class YakuPoint;
struct GameSceneServices;

class ResultDialog : public FadePanel {
public:
    enum class State { FadeIn = 0, ShowYaku = 1, ShowNone = 2, Finish = 3, Hide = 4 };
    static constexpr int kFudaObjects = 48;
    static constexpr int kYakuObjects = 8;
    static constexpr float kCardWidth = 72, kCardHeight = 118;
    // The lowest the "tap to continue" cue goes (raised by a bottom inset).
    static constexpr float kTapPromptY = -342;
    // Rows of yaku lines the panel has room for, and the fewest it keeps room for.
    static constexpr int kMaxRows = 4, kMinRows = 2;
    static constexpr float kRowHeight = 122;

    // The panel sized to its rows: its height and where its parts go (canvas units from the
    // screen's centre).
    struct PanelLayout {
        float height = 0;     // the frame's height
        float titleY = 0;     // "Win", "Lose" or "Draw"
        float firstRowY = 0;  // the first row of yaku lines (a drawn round's note)
        float footerY = 0;    // the total and its notes
        float promptY = 0;    // the "tap to continue" cue, under the frame
    };
    // For `rows` rows of yaku lines (a drawn round has one, its note); the rows sit in the middle
    // of the room between the title and the total.
    static PanelLayout LayoutFor(int rows);
    // The dialog's scale: the frame `frameWidth` wide with `margin` free at each side of a safe
    // area `safeWidth` wide, never above 1.
    static float ScaleFor(float frameWidth, float safeWidth, float margin);

    explicit ResultDialog(const GameSceneServices& services) : _services(services) {}

    // Scene references.
    engine::Text* result = nullptr;
    engine::Text* total = nullptr;
    engine::Text* opKoikoi = nullptr;
    engine::Text* moreThan7Pts = nullptr;
    engine::Node* screen = nullptr;
    engine::Node* frame = nullptr;
    std::vector<engine::Node*> lines;
    engine::Node* content = nullptr;    // parent of the card pictures and the yaku lines
    engine::Text* noYaku = nullptr;     // shown for a drawn round
    engine::Text* tapPrompt = nullptr;  // shown once a tap closes the dialog

    // Creates the 48 card pictures and the 8 yaku lines, hidden.
    void Initialize();
    void Show(std::optional<Yaku> yaku, int winner, bool opponentKoikoi, std::function<void()> callback);
    void Hide();
    // A tap on the dialog (also the back key and the desktop keys).
    void OnClick();

    State GetState() const { return _state; }
    float Timer() const { return _timer; }
    int YakuCount() const { return _yakuCount; }
    bool CanClose() const { return _state == State::Finish && _timer > 1; }
    const std::array<engine::Node*, kFudaObjects>& FudaObjects() const { return _fudaObjects; }
    const std::array<YakuPoint*, kYakuObjects>& YakuObjects() const { return _yakuObjects; }

    // The x offsets (from the line's start) of the cards of one yaku line.
    static std::vector<float> CardOffsets(int kind, int cardCount);
    // The name of a yaku line: its text, with "+" and the surplus for the growing yaku.
    std::string GetYakuName(int kind, int monsuu) const;

    // The separator lines shown for a round with `yakuCount` yaku lines: the ones between the rows
    // of the first column (a second column only ever sits beside full rows).
    static int ShownLineCount(int yakuCount);

protected:
    void Update() override;
    void OnDestroy() override { HoldBanners(false); }

private:
    void ShowYaku(int yakuIndex);
    void ShowTotal();
    void PlaceParts();
    void HoldBanners(bool hold);

    const GameSceneServices& _services;
    std::array<engine::Node*, kFudaObjects> _fudaObjects{};
    std::array<YakuPoint*, kYakuObjects> _yakuObjects{};
    std::function<void()> _callback;
    float _timer = 0;
    int _yakuIndex = 0;
    int _yakuCount = 0;
    int _maxYakuCount = 0;
    int _fudaIndex = 0;
    PanelLayout _layout = LayoutFor(kMaxRows);
    bool _opponentKoikoi = false;
    std::optional<Yaku> _yaku;
    State _state = State::Hide;
    bool _initialized = false;
    bool _holdingBanners = false;
};

}  // namespace koikoi

// The Koi-Koi table: the 48 cards as flat objects on a table plane under a camera straight above,
// the draw pile, both hands, the field and both sides' captured rows. The view decides nothing
// about the game: it places and moves what the match engine's actions tell it, and it knows the
// screen rectangle of every hand and field slot for the board input.
//
// Building the board (a scene builder, after the scene's UI canvas exists or not):
//
//     BoardServices services = ...;           // sounds, texts, banner, save record, pointer
//     GameView& view = BuildBoard(root, services);  // camera, felt, cards' parent, hint panel,
//                                                   // capture effect, and the GameView component
//     root.AddComponent<GameInputController>(services);   // on the controller's object
//     ... at scene start:  view.Initialize();  view.SetActiveHint(option Hint);
//
// `services` must outlive the board. The controller then calls the operations below for each game
// action (ApplyAction does the board's share of the dispatch for a whole action). The layout follows
// the screen's aspect ratio and safe area; when the window changes size mid-round every card is
// placed at its slot's new place at once (the view remembers where each card belongs).
//
// Screen rectangles are in screen pixels with y from the BOTTOM of the screen.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FittedHeight.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "game/BoardLayout.h"
#include "game/BoardServices.h"
#include "game/FudaObject.h"
#include "match/GameAction.h"

namespace koikoi {

namespace engine {
class Camera;
class QuadRenderer;
}  // namespace engine

class HintCanvas;
class KoikoiMain;
class TakeEffect;

class GameView : public engine::Component {
public:
    // Where a card belongs now, as the actions so far have placed it.
    struct Placement {
        enum class Area { Hidden, Pile, Turned, Opened, Hand, Field, OnField, FieldStack, Captured };
        Area area = Area::Hidden;
        int player = 0;
        int slot = 0;        // pile stack index, hand or field slot, opened index, stack index
        int ref = -1;        // the field card it lies on (OnField, FieldStack)
        bool first = false;  // Opened: list entry 0
        bool faceUp = false;
        bool lifted = false;    // a selected hand card
        engine::Vec3 position;  // Captured: the computed place

        static Placement At(Area area, int player = 0, int slot = 0) {
            Placement p;
            p.area = area;
            p.player = player;
            p.slot = slot;
            return p;
        }
    };

    struct Parts {
        engine::Node* fudaParent = nullptr;
        engine::Node* table = nullptr;  // felt quad
        HintCanvas* hintCanvas = nullptr;
        TakeEffect* takeEffect = nullptr;
        GuideFrameModel guideFrame;
    };

    GameView(const BoardServices& services, Parts parts) : _services(services), _parts(std::move(parts)) {}

    static constexpr std::array<const char*, 12> _monthTable{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    // Creates the 48 cards (inactive) and computes the screen rectangles and free widths.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    void SetActiveHint(bool active);
    const std::array<engine::Rect, 16>& GetScreenBafudaRects() const { return _screenBafudaRects; }
    const std::array<engine::Rect, 8>& GetScreenTefudaRects() const { return _screenTefudaRects; }
    FudaObject* GetFudaObject(int index) const;
    // Calls `action` after `waitTime` seconds.
    void DelayMethod(float waitTime, std::function<void()> action);
    void PlayDealSe();

    // ---- card motion (one per game action kind) ----
    void StackingYama(std::span<const int> fudaList);
    void MoveFormYamaToTefuda(int fuda, int player, int teIndex);
    void MoveFormYamaToBa(int fuda, int baIndex);
    void MoveToBa(int tefudaIndex, int baIndex, bool turn);
    void MoveToBafuda(int fudaIndex, int bafudaIndex, bool turn, bool agari);
    void MoveToBafudaThree(int bafudaIndex, std::span<const int> bafudaList);
    void TurnOver(int fuda);
    void SlideTefuda(int player, std::span<const int> tefudaList);
    void LineupBafuda(std::span<const int> bafudaList, std::span<const int> bafudaDstList);
    void ShowBafuda(std::span<const int> bafudaList);
    void ShowTefuda(std::span<const int> tefudaList, int player);
    void OpenCpuTefuda(std::span<const int> tefudaList);
    void OpenYamafuda(std::span<const int> yamafudaList);
    void SetSelected(int fuda, int tefudaIndex, bool selected);
    void LineupTorifuda(int player, int tefudaCount, int emptyBafuda, std::span<const int> hikariList,
                        std::span<const int> tansatsuList, std::span<const int> taneList,
                        std::span<const int> kasuList, int hintAgari, int hintReach);
    void LineupTorifudaKasu(int player, int emptyBafuda, std::span<const int> kasuList, int hintReach);
    void ShowTorifuda(int player, int tefudaCount, int emptyBafuda, std::span<const int> hikariList,
                      std::span<const int> tansatsuList, std::span<const int> taneList,
                      std::span<const int> kasuList, int hintAgari, int hintReach);
    void ShowTorifudaKasu(int player, int emptyBafuda, std::span<const int> kasuList, int hintReach);

    // ---- guides ----
    void ShowGuide(std::span<const int> fudaList);
    void ShowGuide(int fuda);
    void HideGuide(int fuda);
    void DestoryGuide(std::span<const int> fudaList);
    void DestoryGuide(int fuda);
    void ShowAllGuide(bool show);

    // The board's share of the game scene's dispatch: performs the view operation of a board action
    // (deal, moves, captures, line-ups, placements on resume, turn-over, pile stacking, guides, hand
    // slide, reveals). False for the kinds the view has no part in.
    bool ApplyAction(const GameAction& action);
    static std::span<const int> List(const GameAction::List& list) {
        return list ? std::span<const int>(*list) : std::span<const int>();
    }

    // ---- checks ----
    // Whether every card has finished its motion.
    bool IsIdle() const;
    // Compares the board with the engine: every card in the slot, pile or captured row where the
    // engine has it, at that place's position and face; nothing, or the first mismatch. Meant for
    // moments when the view is idle.
    std::optional<std::string> VerifyAgainst(const KoikoiMain& main) const;
    const Placement& GetPlacement(int index) const { return _placement[static_cast<size_t>(index)]; }
    engine::Vec3 PlacementPosition(const Placement& placement) const;

    const BoardLayout& Layout() const { return _layout; }
    // The free band between the opponent's hand and the field's upper row: its middle's height from
    // the screen's centre and its height, in 720-high canvas units. False without a camera.
    bool TopBand(float& middle, float& height) const;
    HintCanvas* GetHintCanvas() const { return _parts.hintCanvas; }
    const GuideFrameModel& GetGuideFrameModel() const { return _parts.guideFrame; }
    TakeEffect* GetTakeEffect() const { return _parts.takeEffect; }
    float CalcScreenWidth() const { return _calcScreenWidth; }
    // Lays the board out again for the current screen (called on its own when the size changes).
    void Relayout();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct TorifudaArgs {
        bool valid = false;
        int tefudaCount = 0;
        int emptyBafuda = 0;
        std::vector<int> hikari, tansatsu, tane, kasu;
        int hintAgari = 0;
        int hintReach = 0;
    };
    struct KasuArgs {
        bool valid = false;
        int emptyBafuda = 0;
        std::vector<int> kasu;
        int hintReach = 0;
    };

    void AdaptLayout();
    void CalcScreenRect();
    void PlaceTable();
    engine::Camera* MainCamera() const;
    engine::Vec3 TowardsCamera(engine::Vec3 from, engine::Vec3 position, float distance) const;
    engine::Vec3 SelectedPosition(int tefudaIndex) const;
    void Show(FudaObject& fuda, engine::Vec3 position, bool faceUp);
    void SetPlacement(int fuda, Placement placement);
    void UpdateHints(int player, const BoardLayout::CapturedRow& row, int hintAgari, int hintReach,
                     int taneCount);
    // Gives the hint panel the sides of a captured group's cards across the screen.
    void SetHintSpan(int player, const BoardLayout::CapturedRow& row, int group);
    void UpdateKasuHint(int player, const BoardLayout::CapturedRow& row, int hintReach);
    void PlaceCaptured(int player, const TorifudaArgs& args, bool instant, bool animate);
    void PlaceKasu(int player, const KasuArgs& args, bool instant, bool animate);
    // Records a captured card's place and brings it there: at once, or by a slide, or by a jump when it
    // comes from another height (or, with `jumpFromLeft`, from well left of its place). Each jump
    // waits 0.05 s longer than the one before; `jumped` counts them.
    void BringToCaptured(int player, const BoardLayout::CapturedCard& c, bool animate, bool jumpFromLeft,
                         int& jumped);
    // Keeps a side's captured rows (a new layout places them again) and places them: moving there when
    // `animate`, else at once.
    void PlaceTorifuda(int player, int tefudaCount, int emptyBafuda, std::span<const int> hikariList,
                       std::span<const int> tansatsuList, std::span<const int> taneList,
                       std::span<const int> kasuList, int hintAgari, int hintReach, bool animate);
    void PlaceTorifudaKasu(int player, int emptyBafuda, std::span<const int> kasuList, int hintReach,
                           bool animate);
    void ResetCaptured(int player);
    // Holds the achievement banners back while the opponent's captured row (`row`, none: emptied)
    // reaches into their place over its hand, and lets them go once it leaves them room.
    void KeepBannersClear(const BoardLayout::CapturedRow* row);

    const BoardServices& _services;
    Parts _parts;
    BoardLayout _layout;
    std::array<FudaObject*, 48> _fudaObjects{};
    std::array<Placement, 48> _placement{};
    std::array<TorifudaArgs, 2> _torifudaArgs;
    std::array<KasuArgs, 2> _kasuArgs;
    std::array<engine::Rect, 16> _screenBafudaRects{};
    std::array<engine::Rect, 8> _screenTefudaRects{};
    float _calcScreenWidth = 0;
    int _layoutWidth = 0, _layoutHeight = 0;
    engine::FittedHeight _feltHeight;
    engine::SafeAreaInsets _layoutSafeArea;
    std::int64_t _frameCount = -1;
    bool _initialized = false;
    std::optional<float> _bannersLeft;  // the achievement banners' left edge, canvas units from the middle
    bool _bannersHeld = false;
};

// Creates the board under `root`: the main camera straight above the table, the felt, the cards'
// parent, the hint panel (its own canvas), the capture effect and the GameView component (on
// `root`). The card models, felt, guide frame and streak come from the packaged assets.
GameView& BuildBoard(engine::Node& root, const BoardServices& services);

}  // namespace koikoi

/*
 * Shows the 48 cards on the table and turns the match engine's actions into motions. Initialize
 * makes one node per card, and ApplyAction then hands each GameAction to the method that moves the
 * cards it names. Those methods also note in _placement where a card is to rest, and the captured
 * rows keep the arguments they were laid out with. When the screen changes, Update lays the board
 * out anew and puts the cards back from these records, so a method that moves a card without
 * updating its record would see it jump back.
 */
#include "game/GameView.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include "core/Log.h"

#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "game/HintCanvas.h"
#include "game/TakeEffect.h"

namespace koikoi {

using namespace engine;
using Area = GameView::Placement::Area;

namespace {
constexpr float kSlideTefudaTime = 0.26666668f;
// Room kept between the achievement banners and the opponent's captured row (canvas units).
constexpr float kBannerClearance = 4;

// Copies a list without the entries that are no card, such as the negative ones of empty slots:
// {5, -1, 48, 12} gives {5, 12}. The copy is also what lets the captured rows be laid out again
// after the action that brought the list is gone.
std::vector<int> Cards(std::span<const int> list) {
    std::vector<int> out;
    for (const int c : list)
        if (c >= 0 && c < 48) out.push_back(c);
    return out;
}
}  // namespace

// ---------------------------------------------------------------- set-up and layout

void GameView::Awake() {
    // The layout has to be there before Initialize and the motions, which take their positions
    // from it.
    AdaptLayout();
}

// Looked up on each use and null when the scene has no main camera, so callers test the result
// before projecting anything.
Camera* GameView::MainCamera() const {
    return Camera::Main(GetRuntime());
}

// Measures the free strip between the lower edge of the opponent's hand and the upper edge of the
// field's first row, in units of the 720-high canvas from its centre. Without a camera or a screen
// height the outputs are left untouched; when the two rows overlap they are written, but the
// result is false.
bool GameView::TopBand(float& middle, float& height) const {
    Camera* camera = MainCamera();
    const ScreenInfo& screen = GetRuntime().Screen();
    if (!camera || screen.height <= 0) return false;
    const auto unitsFromCentre = [&](float z) {
        const float py = camera->WorldToPixel({0, _layout.fudaY, z}).y;
        // Pixel rows count downwards, so the subtraction makes up positive: on a 1080-high screen,
        // pixel row 270 gives (540 - 270) * 720 / 1080 = 180.
        return (static_cast<float>(screen.height) * 0.5f - py) * 720.0f / static_cast<float>(screen.height);
    };
    const float top = unitsFromCentre(_layout.tefudaZ[1] - BoardLayout::FudaSizeZ * 0.5f);
    const float bottom = unitsFromCentre(_layout.bafudaZ[0] + BoardLayout::FudaSizeZ * 0.5f);
    middle = (top + bottom) * 0.5f;
    height = top - bottom;
    return height > 0;
}

// Works out the layout for the present screen, then moves on what depends on it: the camera, the
// hint labels, the achievement banners and the table. Without a camera the screen's own aspect is
// used and the steps that project points are skipped. The cards are not moved here; that is
// Relayout's part.
void GameView::AdaptLayout() {
    const ScreenInfo& screen = GetRuntime().Screen();
    Camera* camera = MainCamera();
    BoardLayout::Screen s;
    s.aspect = camera ? camera->Aspect() : screen.Aspect();
    s.pixelHeight = static_cast<float>(screen.height);
    const Rect safe = screen.SafeAreaFromBottomLeft();
    s.safeX = safe.x;
    s.safeY = safe.y;
    s.hasCamera = camera != nullptr;
    if (camera) s.fieldOfView = camera->FieldOfView();
    _layout = BoardLayout::Adapt(s);
    // The camera is moved before the projections below, since they must see the board from its
    // final height.
    if (camera) camera->GetNode().SetPosition({0, BoardLayout::CameraHeight + _layout.cameraLift, 0});
    if (_parts.hintCanvas) {
        _parts.hintCanvas->SetScallAll(_layout.hintScale, _layout.hintScale, _layout.hintScale);
        // The labels keep to the captured rows: no further right than the rows' right edge, no
        // further left than the safe area.
        if (camera && screen.height > 0) {
            // Canvas units per screen pixel: on a 1440-high screen a pixel is 0.5 units. Positions
            // across are then counted from the screen's centre.
            const float units = 720.0f / static_cast<float>(screen.height);
            const float centre = static_cast<float>(screen.width) * 0.5f;
            const float rowsRight =
                camera->WorldToPixel({_layout.boardWidth - _layout.torifudaSubX, _layout.fudaY, 0}).x;
            _parts.hintCanvas->SetLabelArea((static_cast<float>(screen.safeArea.left) - centre) * units,
                                            (rowsRight - centre) * units);
        }
    }
    // The achievement banners over the opponent's face-down hand, from its left edge: its captured
    // row grows from the right.
    if (camera && screen.height > 0) {
        const float units = 720.0f / static_cast<float>(screen.width > 0 ? screen.height : 1);
        const float handLeft =
            camera->WorldToPixel({_layout.tefudaX - BoardLayout::HalfX, _layout.fudaY, _layout.tefudaZ[1]}).x;
        // Kept as well as passed on, because KeepBannersClear compares the captured cards with it
        // later.
        _bannersLeft = (handLeft - static_cast<float>(screen.width) * 0.5f) * units;
        if (_services.placeAchievementBanners) _services.placeAchievementBanners(_bannersLeft);
    }
    // Update compares the screen with these values, so they must be stored on each pass; otherwise
    // the board would be laid out again every frame.
    _layoutWidth = screen.width;
    _layoutHeight = screen.height;
    _layoutSafeArea = screen.safeArea;
    PlaceTable();
}

void GameView::OnDestroy() {
    // An empty position withdraws the one given in AdaptLayout, and the null row below releases a
    // hold that is still on, so neither outlives the board.
    if (_services.placeAchievementBanners) _services.placeAchievementBanners(std::nullopt);
    KeepBannersClear(nullptr);
}

// Holds the achievement banners back while a card of the given row reaches into their place, and
// releases them when none does. A null row means no cards, which releases a hold.
void GameView::KeepBannersClear(const BoardLayout::CapturedRow* row) {
    bool reaches = false;
    Camera* camera = row ? MainCamera() : nullptr;
    const ScreenInfo& screen = GetRuntime().Screen();
    if (camera && _bannersLeft && screen.height > 0) {
        const float units = 720.0f / static_cast<float>(screen.height);
        // The limit is the banners' right edge plus the clearance. With the left edge at -300 and
        // a width of 200 it is -300 + 200 + 4 = -96: a card edge at -100 holds the banners, one at
        // -90 does not.
        const float right = *_bannersLeft + _services.achievementBannersWidth + kBannerClearance;
        for (const BoardLayout::CapturedCard& c : row->cards)
            for (const float dz : {-0.5f, 0.5f}) {  // the card's far and near edges (the view's perspective)
                const Vec3 corner{c.position.x - BoardLayout::HalfX, c.position.y,
                                  c.position.z + dz * BoardLayout::FudaSizeZ};
                const float x = (camera->WorldToPixel(corner).x - static_cast<float>(screen.width) * 0.5f) * units;
                reaches = reaches || x < right;
            }
    }
    // The service is told of changes only, so that each hold is followed by one release however
    // often the row is laid out.
    if (reaches == _bannersHeld) return;
    _bannersHeld = reaches;
    if (_services.holdAchievementBanners) _services.holdAchievementBanners(reaches);
}

void GameView::PlaceTable() {
    Node* table = _parts.table;
    if (!table) return;
    auto* quad = table->GetComponent<QuadRenderer>();
    if (!quad) return;
    // Cover the visible area (with a margin) keeping the felt's 16:9 shape.
    const float w = 2 * _layout.screenWidth * 1.04f;
    const float h = 2 * _layout.screenHeight * 1.04f;
    const float feltAspect = 16.0f / 9.0f;
    // The side that is short for 16:9 decides. A view of 2 x 1 is wider than the felt, so the
    // width is kept and the height becomes 1.125; a view of 1.5 x 1 keeps the height and gets a
    // width of about 1.78. Either way nothing is left uncovered.
    const Vec2 size = w / h > feltAspect ? Vec2{w, w / feltAspect} : Vec2{h * feltAspect, h};
    quad->SetSize(size);
    table->SetPosition({0, 0, 0});
    // The felt covers the screen: its picture is kept at the height it is drawn at.
    const int drawn = static_cast<int>(
        std::ceil(size.y / (2 * _layout.screenHeight) * static_cast<float>(GetRuntime().Screen().height)));
    // A zero answer means that the picture in use will do. For a 16:9 view 1080 pixels high, the
    // margin makes the drawn height 1080 * 1.04 = 1123.2, rounded up to 1124. A failed load is
    // reported as height 0, and the quad keeps the front it had.
    if (const int wanted = _feltHeight.Wanted(drawn)) {
        constexpr const char* kFelt = "Sprites/Table/table_felt";
        auto texture = GetRuntime().Assets().LoadTextureAtHeight(kFelt, wanted);
        _feltHeight.Loaded(wanted, texture ? texture->Height() : 0);
        if (texture) quad->SetFront(Sprite::Whole(std::move(texture), "table_felt"));
        else Log::Warning(std::string("board: no felt ") + kFelt);
    }
}

// Makes the 48 cards once; later calls return at once. Each card gets its pictures, its FudaObject
// and a place in _fudaObjects under its own number, and waits face down and switched off until a
// motion or Show brings it up.
void GameView::Initialize() {
    if (_initialized) return;
    Node* parent = _parts.fudaParent ? _parts.fudaParent : &GetNode();
    AssetCache& assets = GetRuntime().Assets();
    // Cards are drawn well below 3/10 of the screen's height: levels larger than that needs are left out.
    const int cardPixels = GetRuntime().Screen().displayHeight * 3 / 10;
    Sprite back;
    if (auto texture = assets.LoadTexture("Cards/Back", true, cardPixels)) back = Sprite::Whole(texture, "Back");
    for (int i = 0; i < 48; ++i) {
        // Cards are numbered month by month, four to a month: card 5 is in month entry 5 / 4 = 1
        // and is number 5 % 4 + 1 = 2 of it.
        const std::string name =
            std::string(_monthTable[static_cast<size_t>(i / 4)]) + std::to_string(i % 4 + 1);
        Node& node = parent->CreateChild(name);
        auto& quad = node.AddComponent<QuadRenderer>(Vec2{BoardLayout::FudaSizeX, BoardLayout::FudaSizeZ});
        if (auto texture = assets.LoadTexture("Cards/" + name, true, cardPixels)) {
            quad.SetFront(Sprite::Whole(texture, name));
        } else {
            // A card without its picture is still made, so that its number stays valid for the
            // motions.
            Log::Warning("board: no card model Cards/" + name);
        }
        quad.SetBack(back);
        // Face up is a half turn about the vertical axis from the model's rest: turn the pictures with it.
        quad.SetFrontFlip(true, true);
        quad.SetBackFlip(true, false);
        quad.SetSubdivision(4, 6);
        auto& fuda = node.AddComponent<FudaObject>();
        fuda.index = i;
        node.SetLocalEulerAngles(FudaObject::FaceDown);
        node.SetActive(false);
        _fudaObjects[static_cast<size_t>(i)] = &fuda;
    }
    // Called directly because Update leaves the rectangles alone until _initialized is set.
    CalcScreenRect();
    _layout.ComputeTorifudaSpaces();
    _initialized = true;
}

// Finds where the field and hand slots lie on the screen. The size comes from one card projected
// at the board's centre and is used for all the slots; only the corner is projected slot by slot.
void GameView::CalcScreenRect() {
    const ScreenInfo& screen = GetRuntime().Screen();
    Camera* camera = MainCamera();
    if (camera) {
        const float y = _layout.fudaY;
        const Vec3 a = camera->WorldToScreenPoint({-BoardLayout::HalfX, y, -BoardLayout::HalfZ});
        const Vec3 b = camera->WorldToScreenPoint({BoardLayout::HalfX, y, BoardLayout::HalfZ});
        const float w = b.x - a.x;
        const float h = b.y - a.y;
        for (int i = 0; i < 16; ++i) {
            // Field slots run down the columns, two rows to each: slot 5 is in column 5 / 2 = 2
            // and row 5 % 2 = 1.
            const Vec3 p = camera->WorldToScreenPoint(
                {_layout.bafudaX - BoardLayout::HalfX + _layout.PitchF() * static_cast<float>(i / 2), y,
                 _layout.bafudaZ[static_cast<size_t>(i % 2)] - BoardLayout::HalfZ});
            _screenBafudaRects[static_cast<size_t>(i)] = {p.x, p.y, w, h};
        }
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = camera->WorldToScreenPoint(
                {_layout.tefudaX - BoardLayout::HalfX + _layout.PitchT() * static_cast<float>(i), y,
                 _layout.tefudaZ[0] - BoardLayout::HalfZ});
            _screenTefudaRects[static_cast<size_t>(i)] = {p.x, p.y, w, h};
        }
    }
    // Stored even when there is no camera, so that Update doesn't try again each frame.
    _calcScreenWidth = static_cast<float>(screen.width);
}

// The screen is polled each frame. A new size or safe area lays out the whole board again, while a
// width that differs only from the one the rectangles were made for renews just those.
void GameView::Update() {
    const ScreenInfo& screen = GetRuntime().Screen();
    if (screen.width != _layoutWidth || screen.height != _layoutHeight ||
        screen.safeArea != _layoutSafeArea) {
        Relayout();
    } else if (static_cast<float>(screen.width) != _calcScreenWidth && _initialized) {
        CalcScreenRect();
    }
}

// Puts the cards where their records say, without motion, so a card caught on its way lands at its
// goal. Before Initialize there are no cards yet and only the layout is renewed.
void GameView::Relayout() {
    AdaptLayout();
    if (!_initialized) return;
    CalcScreenRect();
    // The captured rows go first: laying them out writes new positions into the cards' records,
    // and the loop below places the captured cards from those.
    for (int p = 0; p < 2; ++p) {
        if (_torifudaArgs[static_cast<size_t>(p)].valid)
            PlaceCaptured(p, _torifudaArgs[static_cast<size_t>(p)], false, false);
        if (_kasuArgs[static_cast<size_t>(p)].valid)
            PlaceKasu(p, _kasuArgs[static_cast<size_t>(p)], false, false);
    }
    // Cards resting on others follow after the ones they rest on.
    for (const bool dependent : {false, true}) {
        for (int i = 0; i < 48; ++i) {
            const Placement& placement = _placement[static_cast<size_t>(i)];
            if (placement.area == Area::Hidden) continue;
            const bool rests = placement.area == Area::OnField || placement.area == Area::FieldStack;
            if (rests != dependent) continue;
            _fudaObjects[static_cast<size_t>(i)]->Place(PlacementPosition(placement), placement.faceUp);
        }
    }
}

void GameView::SetActiveHint(bool active) {
    if (!_parts.hintCanvas) return;
    // Only the drawing is switched. The node stays active, and what the hint canvas holds is left
    // as it is.
    if (auto* drawable = _parts.hintCanvas->GetNode().GetComponent<Drawable>()) drawable->SetEnabled(active);
}

// Gives null for a number outside 0 to 47, which lets the motions pass list entries straight in
// and skip the empty ones.
FudaObject* GameView::GetFudaObject(int index) const {
    if (index < 0 || index >= 48) return nullptr;
    return _fudaObjects[static_cast<size_t>(index)];
}

// With no time to wait the action runs inside this call, not a frame later, so callers must have
// their state ready before they call.
void GameView::DelayMethod(float waitTime, std::function<void()> action) {
    if (waitTime <= 0) {
        action();
        return;
    }
    DelayedCall(waitTime, std::move(action));
}

// Gives one pair of sounds per frame, however many cards are dealt in it: of eight cards dealt
// together, the first plays the sounds and the other seven return at the frame test.
void GameView::PlayDealSe() {
    const std::int64_t frame = GetRuntime().Time().frameCount;
    if (frame == _frameCount) return;
    _frameCount = frame;
    _services.PlaySe(BoardSe::Shu6);
    DelayMethod(0.3f, [this] { _services.PlaySe(BoardSe::Tan3); });
}

// ---------------------------------------------------------------- placements

Vec3 GameView::TowardsCamera(Vec3 from, Vec3 position, float distance) const {
    Camera* camera = MainCamera();
    if (!camera) return position;
    const Vec3 towards = camera->GetNode().Position() - from;
    if (towards.Length() <= 0.00001f) return position;
    return position + towards.Normalized() * distance;
}

// Lifts the card 0.03 towards the camera, so that it grows in view rather than drifting sideways.
// The small extra in z rises with the slot, from 0.003 for slot 0 to 0.0037 for slot 7.
Vec3 GameView::SelectedPosition(int tefudaIndex) const {
    const Vec3 target = _layout.TefudaPosition(0, tefudaIndex);
    Vec3 lifted = TowardsCamera(target, target, 0.03f);
    lifted.z += 0.003f + 0.0001f * static_cast<float>(tefudaIndex);
    return lifted;
}

// Turns a record into a position under the present layout, which is what makes records outlast a
// change of screen. Hidden and captured cards are the exception and return the position stored
// with them, so captured ones must be laid out again first.
Vec3 GameView::PlacementPosition(const Placement& placement) const {
    switch (placement.area) {
        case Area::Hidden:
        case Area::Captured:
            return placement.position;
        case Area::Pile:
            return _layout.YamafudaStack(placement.slot);
        case Area::Turned:
            return _layout.TurnedPosition();
        case Area::Opened:
            return _layout.OpenedPosition(placement.slot, placement.first);
        case Area::Hand:
            // The lift counts for player 0 only; the opponent's cards stay in their slots.
            if (placement.lifted && placement.player == 0) return SelectedPosition(placement.slot);
            return _layout.TefudaPosition(placement.player, placement.slot);
        case Area::Field:
            return _layout.BafudaPosition(placement.slot);
        case Area::OnField:
        case Area::FieldStack: {
            Vec3 base = _layout.BafudaPosition(0);
            if (placement.ref >= 0 && placement.ref < 48) {
                const Placement& under = _placement[static_cast<size_t>(placement.ref)];
                // A card that itself rests on another is not followed, so two records that name
                // each other can't recurse without end. The base is then field slot 0, as it is
                // when there is no valid card underneath.
                if (under.area != Area::OnField && under.area != Area::FieldStack)
                    base = PlacementPosition(under);
            }
            // The same offset as in MoveToBafuda, and the one below is the same as in
            // MoveToBafudaThree. Change them together, or a card would shift at the next relayout.
            if (placement.area == Area::OnField)
                return {base.x + 0.004f, _layout.fudaY + 0.001f, base.z - 0.004f};
            // The slot is the card's level in the stack. Level 3 comes to 0.004 across and 0.001
            // up, the same offset as a single card on the field.
            const float k = static_cast<float>(placement.slot);
            return {base.x + 0.0013333334f * k, _layout.fudaY + 0.00033333336f * k,
                    base.z - 0.0013333334f * k};
        }
    }
    return placement.position;
}

void GameView::SetPlacement(int fuda, Placement placement) {
    if (fuda < 0 || fuda >= 48) return;
    _placement[static_cast<size_t>(fuda)] = placement;
}

void GameView::Show(FudaObject& fuda, Vec3 position, bool faceUp) {
    fuda.Place(position, faceUp);
    fuda.GetNode().SetActive(true);
}

// ---------------------------------------------------------------- motions

void GameView::StackingYama(std::span<const int> fudaList) {
    for (int i = 0; i < 48; ++i) {
        FudaObject* fuda = _fudaObjects[static_cast<size_t>(i)];
        if (!fuda) continue;
        // Stopped before it is hidden, so that no motion left from the last round goes on moving
        // the card once it is in the pile.
        fuda->StopMotion();
        if (fuda->HasGuide()) fuda->GuideFrame()->Destroy();
        fuda->GetNode().SetActive(false);
        _placement[static_cast<size_t>(i)] = {};
    }
    for (int p = 0; p < 2; ++p) ResetCaptured(p);
    int k = 0;
    for (const int card : fudaList) {
        if (FudaObject* fuda = GetFudaObject(card)) {
            Placement placement = Placement::At(Area::Pile);
            placement.slot = k;
            SetPlacement(card, placement);
            Show(*fuda, _layout.YamafudaStack(k), false);
        }
        // Counted for entries that are no card too, so each card keeps the level of its place in
        // the list: in {3, -1, 7}, card 7 lies at level 2.
        ++k;
    }
    if (_parts.hintCanvas) _parts.hintCanvas->SetActiveAll(false);
}

// Clearing the arguments marks them as not valid, so a relayout won't bring the old rows back. The
// banner hold depends on player 1's row alone and ends with it.
void GameView::ResetCaptured(int player) {
    _torifudaArgs[static_cast<size_t>(player)] = {};
    _kasuArgs[static_cast<size_t>(player)] = {};
    if (player == 1) KeepBannersClear(nullptr);
}

// Deals a card from the pile to a hand. It is set down on the pile first, because the height of
// the jump, a third of the way to go, is measured from there. Only a card for player 0's side
// turns face up on the way.
void GameView::MoveFormYamaToTefuda(int fuda, int player, int teIndex) {
    FudaObject* object = GetFudaObject(fuda);
    if (!object) return;
    PlayDealSe();
    Show(*object, {_layout.yamafudaX, 0.005f, _layout.yamafudaZ}, false);
    // The opponent's hand is dealt from the other end: its card 0 goes to slot 7 and its card 7 to
    // slot 0.
    const int slot = player == 1 ? 7 - teIndex : teIndex;
    const Vec3 target = _layout.TefudaPosition(player, slot);
    const float dist = Distance(object->GetNode().Position(), target);
    Placement placement = Placement::At(Area::Hand, player == 1 ? 1 : 0, slot);
    placement.faceUp = player != 1;
    // Recorded before the motion starts, here and in the other motions, so that a relayout during
    // the jump already finds the goal.
    SetPlacement(fuda, placement);
    object->Jump(target, dist / 3, 0.5f, player != 1);
}

void GameView::MoveFormYamaToBa(int fuda, int baIndex) {
    FudaObject* object = GetFudaObject(fuda);
    if (!object) return;
    PlayDealSe();
    Show(*object, {_layout.yamafudaX, 0.005f, _layout.yamafudaZ}, false);
    const Vec3 target = _layout.BafudaPosition(baIndex);
    const float dist = Distance(object->GetNode().Position(), target);
    Placement placement = Placement::At(Area::Field, 0, baIndex);
    placement.faceUp = true;
    SetPlacement(fuda, placement);
    object->Jump(target, dist / 3, 0.5f, true);
}

// Puts a card on an empty place of the field. In spite of its name, tefudaIndex is used as the
// card's number, not as a slot of the hand.
void GameView::MoveToBa(int tefudaIndex, int baIndex, bool turn) {
    FudaObject* object = GetFudaObject(tefudaIndex);
    if (!object) return;
    _services.PlaySe(BoardSe::Shu6);
    const Vec3 current = object->GetNode().Position();
    const Vec3 target = _layout.BafudaPosition(baIndex);
    float power = 0.25f * Distance(current, target);
    // Between points of equal height a short way would give too flat a jump: over a distance of
    // 0.1 the quarter is 0.025, which is raised to 0.04 when the card turns and to 0.03 when it
    // doesn't.
    if (std::fabs(current.y - target.y) < 0.0001f) power = std::max(power, turn ? 0.04f : 0.03f);
    Placement placement = Placement::At(Area::Field, 0, baIndex);
    placement.faceUp = true;
    SetPlacement(tefudaIndex, placement);
    object->GetNode().SetActive(true);
    object->Jump(target, power, 0.5f, turn);
    DelayMethod(0.4f, [this] { _services.PlaySe(BoardSe::Tan1); });
}

// Slams a card onto another one on the field. Both arguments are card numbers, and if either is no
// card nothing happens, not even the sound. The card rises to a point near the camera and comes
// down slightly beside the one below, so that both can be seen.
void GameView::MoveToBafuda(int fudaIndex, int bafudaIndex, bool turn, bool agari) {
    FudaObject* object = GetFudaObject(fudaIndex);
    FudaObject* target = GetFudaObject(bafudaIndex);
    if (!object || !target) return;
    _services.PlaySe(BoardSe::Shu6);
    const Vec3 under = target->GetNode().Position();
    const Vec3 end{under.x + 0.004f, _layout.fudaY + 0.001f, under.z - 0.004f};
    const Vec3 hi = TowardsCamera(end, under, 0.1f);
    Placement placement = Placement::At(Area::OnField);
    placement.ref = bafudaIndex;
    placement.faceUp = true;
    SetPlacement(fudaIndex, placement);
    object->GetNode().SetActive(true);
    object->MoveTake(hi, end, 0.5f, 0.05f, turn);
    // The wait goes through AdjustSpeed like the game's other motion times, so that the slam and
    // the effect come as the card lands. The end point is captured by value, since this function
    // has returned by then.
    DelayMethod(FudaObject::AdjustSpeed(0.5f), [this, end, agari] {
        _services.PlaySe(agari ? BoardSe::Slam3 : BoardSe::Slam1);
        if (_parts.takeEffect)
            _parts.takeEffect->Show(end, agari ? TakeEffect::Type::Agari : TakeEffect::Type::Normal);
    });
}

// Gathers the listed cards on the chosen one, each a step further across and up. Only real cards
// are counted, so an empty entry leaves no gap in the stack.
void GameView::MoveToBafudaThree(int bafudaIndex, std::span<const int> bafudaList) {
    FudaObject* chosen = GetFudaObject(bafudaIndex);
    if (!chosen) return;
    _services.PlaySe(BoardSe::Shu6);
    const Vec3 pos = chosen->GetNode().Position();
    int k = 0;
    for (const int card : bafudaList) {
        FudaObject* object = GetFudaObject(card);
        if (!object) continue;
        ++k;
        const float fk = static_cast<float>(k);
        Placement placement = Placement::At(Area::FieldStack, 0, k);
        placement.ref = bafudaIndex;
        placement.faceUp = true;
        SetPlacement(card, placement);
        object->Jump(
            {pos.x + 0.0013333334f * fk, _layout.fudaY + 0.00033333336f * fk, pos.z - 0.0013333334f * fk},
            0.01f, 0.5f, false);
    }
}

// The card is shown face down on top of the pile and turns over as it jumps beside it. Its record
// says face up from the start, so a relayout midway shows the picture.
void GameView::TurnOver(int fuda) {
    FudaObject* object = GetFudaObject(fuda);
    if (!object) return;
    DelayMethod(0.2f, [this] { _services.PlaySe(BoardSe::Shu3); });
    Show(*object, _layout.YamafudaTop(), false);
    Placement placement = Placement::At(Area::Turned);
    placement.faceUp = true;
    SetPlacement(fuda, placement);
    object->Jump(_layout.TurnedPosition(), 0.03f, 0.5f, true);
}

// Closes the gap that a played card leaves: each card after the first empty entry moves one slot
// down. From {4, -1, 9, 12}, card 9 goes from slot 2 to 1 and card 12 from 3 to 2. The step is one
// slot even if the list has two gaps.
void GameView::SlideTefuda(int player, std::span<const int> tefudaList) {
    const int side = player == 1 ? 1 : 0;
    bool passedEmpty = false;
    for (size_t t = 0; t < tefudaList.size(); ++t) {
        const int card = tefudaList[t];
        if (card < 0) {
            passedEmpty = true;
            continue;
        }
        if (!passedEmpty || t == 0) continue;
        FudaObject* object = GetFudaObject(card);
        if (!object) continue;
        const int slot = static_cast<int>(t) - 1;
        // The old record is copied rather than made anew, so that the card keeps the side it
        // shows.
        Placement placement = _placement[static_cast<size_t>(card)];
        placement.area = Area::Hand;
        placement.player = side;
        placement.slot = slot;
        placement.lifted = false;
        SetPlacement(card, placement);
        object->Move(_layout.TefudaPosition(side, slot), kSlideTefudaTime, false);
    }
}

// Brings the field from the order of the first list to that of the second. A card that keeps its
// slot isn't touched, and one that is missing from the first list is treated as coming from
// elsewhere and jumps.
void GameView::LineupBafuda(std::span<const int> bafudaList, std::span<const int> bafudaDstList) {
    for (size_t i = 0; i < bafudaDstList.size(); ++i) {
        const int card = bafudaDstList[i];
        FudaObject* object = GetFudaObject(card);
        if (!object) continue;
        int j = -1;
        for (size_t k = 0; k < bafudaList.size(); ++k)
            if (bafudaList[k] == card) j = static_cast<int>(k);
        const int slot = static_cast<int>(i);
        if (j == slot) continue;
        Placement placement = Placement::At(Area::Field, 0, slot);
        placement.faceUp = true;
        SetPlacement(card, placement);
        const Vec3 target = _layout.BafudaPosition(slot);
        // Odd and even slots are the two rows. A card that stays in its row, such as from slot 4
        // to 2, slides; one that changes rows, such as from 3 to 2, jumps, at most 0.05 high.
        if (j >= 0 && slot % 2 == j % 2) {
            object->Move(target, 0.5f, false);
        } else {
            const float dist = Distance(object->GetNode().Position(), target);
            object->Jump(target, std::min(0.25f * dist, 0.05f), 0.5f, false);
        }
    }
}

void GameView::ShowBafuda(std::span<const int> bafudaList) {
    for (size_t s = 0; s < bafudaList.size(); ++s) {
        FudaObject* object = GetFudaObject(bafudaList[s]);
        if (!object) continue;
        Placement placement = Placement::At(Area::Field, 0, static_cast<int>(s));
        placement.faceUp = true;
        SetPlacement(bafudaList[s], placement);
        Show(*object, _layout.BafudaPosition(static_cast<int>(s)), true);
    }
}

// Sets a whole hand down at once without motion, in list order for both players. Only player 0's
// cards lie face up.
void GameView::ShowTefuda(std::span<const int> tefudaList, int player) {
    const int side = player == 1 ? 1 : 0;
    for (size_t t = 0; t < tefudaList.size(); ++t) {
        FudaObject* object = GetFudaObject(tefudaList[t]);
        if (!object) continue;
        Placement placement = Placement::At(Area::Hand, side, static_cast<int>(t));
        placement.faceUp = side == 0;
        SetPlacement(tefudaList[t], placement);
        Show(*object, _layout.TefudaPosition(side, static_cast<int>(t)), side == 0);
    }
}

void GameView::OpenCpuTefuda(std::span<const int> tefudaList) {
    for (const int card : tefudaList) {
        FudaObject* object = GetFudaObject(card);
        if (!object) continue;
        // Only the side changes. The card jumps on the spot, so its area and slot must stay as
        // they are for the next relayout.
        _placement[static_cast<size_t>(card)].faceUp = true;
        object->Jump(object->GetNode().Position(), 0.05f, 0.5f, true);
    }
}

void GameView::OpenYamafuda(std::span<const int> yamafudaList) {
    DelayMethod(0.2f, [this] { _services.PlaySe(BoardSe::Shu3); });
    int k = 0;
    for (size_t i = 0; i < yamafudaList.size(); ++i) {
        FudaObject* object = GetFudaObject(yamafudaList[i]);
        if (!object) continue;
        Placement placement = Placement::At(Area::Opened, 0, k);
        // The mark belongs to the first entry of the list, not to the first card found: if that
        // entry is no card, none is marked. The places themselves are counted over real cards.
        placement.first = i == 0;
        placement.faceUp = true;
        SetPlacement(yamafudaList[i], placement);
        Show(*object, _layout.YamafudaTop(), false);
        object->Jump(_layout.OpenedPosition(k, i == 0), 0.03f, 0.5f, true);
        ++k;
    }
}

void GameView::SetSelected(int fuda, int tefudaIndex, bool selected) {
    FudaObject* object = GetFudaObject(fuda);
    if (!object) return;
    Placement& placement = _placement[static_cast<size_t>(fuda)];
    // A card that has left this slot of the player's hand is not marked as lifted, so a late
    // selection can't disturb its new record.
    if (placement.area == Area::Hand && placement.player == 0 && placement.slot == tefudaIndex)
        placement.lifted = selected;
    const Vec3 target = selected ? SelectedPosition(tefudaIndex) : _layout.TefudaPosition(0, tefudaIndex);
    object->Move(target, 0.1f, false);
}

// ---------------------------------------------------------------- captured rows

void GameView::UpdateHints(int player, const BoardLayout::CapturedRow& row, int hintAgari, int hintReach,
                           int taneCount) {
    HintCanvas* hints = _parts.hintCanvas;
    if (!hints) return;
    // Cards per group of the row: 0 lights, 1 ribbons, 2 animals. The ribbons and animals are
    // judged by these counts.
    int counts[3] = {0, 0, 0};
    for (const auto& c : row.cards)
        if (c.group < 3) ++counts[c.group];
    for (int group = 0; group < 3; ++group) SetHintSpan(player, row, group);
    for (const auto& c : row.cards) {
        // The first card of a group stands for the whole group, so each group is checked once, at
        // that card's position, and an empty one not at all.
        if (c.k != 0) continue;
        switch (c.group) {
            case 1:
                hints->CheckTansatsu(c.position, player, counts[1], hintAgari, hintReach);
                break;
            case 2:
                hints->CheckTane(c.position, player, counts[2], hintAgari, hintReach);
                break;
            case 0:
                // Unlike the other two, this check is given the number of animals, not the group's
                // own count.
                hints->CheckHikari(c.position, player, taneCount, hintAgari, hintReach);
                break;
            default:
                break;
        }
    }
}

// Tells the hint canvas how far a group of captured cards reaches across the screen, from the left
// edge of its leftmost card to the right edge of its rightmost. The cards may come in any order;
// the depth is taken from the last one seen.
void GameView::SetHintSpan(int player, const BoardLayout::CapturedRow& row, int group) {
    Camera* camera = MainCamera();
    const ScreenInfo& screen = GetRuntime().Screen();
    if (!camera || screen.height <= 0 || !_parts.hintCanvas) return;
    float left = 0, right = 0, z = 0;
    bool any = false;
    for (const auto& c : row.cards) {
        if (c.group != group) continue;
        left = any ? std::min(left, c.position.x) : c.position.x;
        right = any ? std::max(right, c.position.x) : c.position.x;
        z = c.position.z;
        any = true;
    }
    if (!any) {
        _parts.hintCanvas->SetGroupSpan(player, group, 0, 0);  // no cards: no bounds
        return;
    }
    const float units = 720.0f / static_cast<float>(screen.height);
    const float centre = static_cast<float>(screen.width) * 0.5f;
    auto canvasX = [&](float x) { return (camera->WorldToPixel({x, _layout.fudaY, z}).x - centre) * units; };
    _parts.hintCanvas->SetGroupSpan(player, group, canvasX(left - BoardLayout::HalfX),
                                    canvasX(right + BoardLayout::HalfX));
}

// Checks the kasu group once, at its first card. The count handed over is the size of the whole
// row, so the row must hold nothing but kasu.
void GameView::UpdateKasuHint(int player, const BoardLayout::CapturedRow& row, int hintReach) {
    if (!_parts.hintCanvas) return;
    SetHintSpan(player, row, 3);
    for (const auto& c : row.cards)
        if (c.group == 3 && c.k == 0) {
            _parts.hintCanvas->CheckKasu(c.position, player, static_cast<int>(row.cards.size()), hintReach);
            break;
        }
}

// Lays out the lights, ribbons and animals of one player from stored arguments, for a new capture
// as well as for a relayout. It brings the cards there, then updates the hints, and for player 1
// also the banners.
void GameView::PlaceCaptured(int player, const TorifudaArgs& args, bool instant, bool animate) {
    BoardLayout::CapturedRow row;
    _layout.LineupTorifuda(player, args.tefudaCount, args.hikari, args.tansatsu, args.tane, instant, row);
    int jumped[3] = {0, 0, 0};  // lights, ribbons and animals jump one after another, each group on its own
    // The group number picks the counter, so this row may hold groups 0 to 2 only; kasu go through
    // PlaceKasu with a counter of their own.
    for (const auto& c : row.cards) BringToCaptured(player, c, animate, false, jumped[c.group]);
    UpdateHints(player, row, args.hintAgari, args.hintReach, static_cast<int>(args.tane.size()));
    // The advertising banner gives way only to a row that grows in play, not to one set down again
    // by a relayout.
    if (animate && player == 1 && row.endX < _layout.bannerX && _services.hideBanner) _services.hideBanner();
    if (player == 1) KeepBannersClear(&row);
}

void GameView::PlaceKasu(int player, const KasuArgs& args, bool instant, bool animate) {
    BoardLayout::CapturedRow row;
    _layout.LineupKasu(player, args.emptyBafuda, args.kasu, instant, row);
    int jumped = 0;
    for (const auto& c : row.cards) BringToCaptured(player, c, animate, true, jumped);
    UpdateKasuHint(player, row, args.hintReach);
}

// Moves one card to its place in a captured row, or sets it there at once. `jumped` is shared by
// the cards of a group and counts those that jumped so far.
void GameView::BringToCaptured(int player, const BoardLayout::CapturedCard& c, bool animate,
                               bool jumpFromLeft, int& jumped) {
    FudaObject* object = GetFudaObject(c.card);
    if (!object) return;
    Placement placement = Placement::At(Area::Captured, player);
    placement.faceUp = true;
    // The record holds the position itself, since a captured card has no slot from which it could
    // be worked out.
    placement.position = c.position;
    SetPlacement(c.card, placement);
    if (!animate) {
        Show(*object, c.position, true);
        return;
    }
    object->GetNode().SetActive(true);
    const Vec3 current = object->GetNode().Position();
    // A card that comes from another row has to jump over what lies between. Within its row it
    // slides, unless it is kasu that moves more than 0.066 to the right.
    if (std::fabs(current.z - c.position.z) > 0.001f || (jumpFromLeft && c.position.x > current.x + 0.066f)) {
        const float dist = Distance(current, c.position);
        // Each jump starts 0.05 seconds after the one before: the third one, with jumped = 2,
        // waits 0.1. Cards that slide don't add to the wait.
        object->Jump(c.position, std::min(0.25f * dist, 0.05f), 0.5f, false,
                     0.05f * static_cast<float>(jumped));
        ++jumped;
    } else {
        object->Move(c.position, 0.5f, false);
    }
}

void GameView::LineupTorifuda(int player, int tefudaCount, int emptyBafuda, std::span<const int> hikariList,
                              std::span<const int> tansatsuList, std::span<const int> taneList,
                              std::span<const int> kasuList, int hintAgari, int hintReach) {
    DelayMethod(0.4f, [this] { _services.PlaySe(BoardSe::Tan3); });
    PlaceTorifuda(player, tefudaCount, emptyBafuda, hikariList, tansatsuList, taneList, kasuList, hintAgari,
                  hintReach, true);
}

void GameView::LineupTorifudaKasu(int player, int emptyBafuda, std::span<const int> kasuList, int hintReach) {
    PlaceTorifudaKasu(player, emptyBafuda, kasuList, hintReach, true);
}

void GameView::ShowTorifuda(int player, int tefudaCount, int emptyBafuda, std::span<const int> hikariList,
                            std::span<const int> tansatsuList, std::span<const int> taneList,
                            std::span<const int> kasuList, int hintAgari, int hintReach) {
    PlaceTorifuda(player, tefudaCount, emptyBafuda, hikariList, tansatsuList, taneList, kasuList, hintAgari,
                  hintReach, false);
}

void GameView::ShowTorifudaKasu(int player, int emptyBafuda, std::span<const int> kasuList, int hintReach) {
    PlaceTorifudaKasu(player, emptyBafuda, kasuList, hintReach, false);
}

// Stores the arguments and lays out the captured cards of one player, the kasu included. Any
// player number other than 1 counts as 0.
void GameView::PlaceTorifuda(int player, int tefudaCount, int emptyBafuda, std::span<const int> hikariList,
                             std::span<const int> tansatsuList, std::span<const int> taneList,
                             std::span<const int> kasuList, int hintAgari, int hintReach, bool animate) {
    const int side = player == 1 ? 1 : 0;
    TorifudaArgs& args = _torifudaArgs[static_cast<size_t>(side)];
    // The lists are copied because the spans belong to the action being applied, while a relayout
    // needs them much later.
    args = {true,
            tefudaCount,
            emptyBafuda,
            Cards(hikariList),
            Cards(tansatsuList),
            Cards(taneList),
            Cards(kasuList),
            hintAgari,
            hintReach};
    PlaceCaptured(side, args, !animate, animate);
    // The kasu keep arguments of their own, so that LineupTorifudaKasu can renew them later
    // without touching the other groups.
    PlaceTorifudaKasu(side, emptyBafuda, kasuList, hintReach, animate);
}

void GameView::PlaceTorifudaKasu(int player, int emptyBafuda, std::span<const int> kasuList, int hintReach,
                                 bool animate) {
    const int side = player == 1 ? 1 : 0;
    KasuArgs& args = _kasuArgs[static_cast<size_t>(side)];
    args = {true, emptyBafuda, Cards(kasuList), hintReach};
    PlaceKasu(side, args, !animate, animate);
}

// ---------------------------------------------------------------- guides

void GameView::ShowGuide(std::span<const int> fudaList) {
    // A card whose outline was faded earlier (its frame kept) is outlined again too: the list names
    // the cards the player must see now, such as the two candidates of a drawn card.
    for (const int card : fudaList)
        if (FudaObject* object = GetFudaObject(card); object && !object->IsGuideShown())
            object->ShowGuide(_parts.guideFrame, 0.1f);
}

void GameView::ShowGuide(int fuda) {
    if (FudaObject* object = GetFudaObject(fuda)) object->ShowGuide(_parts.guideFrame, 0.1f);
}

// Fades the outline but keeps its frame, so it can be shown again; DestoryGuide fades it in the
// same time and gives the frame up.
void GameView::HideGuide(int fuda) {
    if (FudaObject* object = GetFudaObject(fuda)) object->HideGuide(0.1f, false);
}

void GameView::DestoryGuide(std::span<const int> fudaList) {
    for (const int card : fudaList) DestoryGuide(card);
}

void GameView::DestoryGuide(int fuda) {
    if (FudaObject* object = GetFudaObject(fuda); object && object->HasGuide()) object->HideGuide(0.1f, true);
}

// Switches the frames that exist and makes no new ones, so cards without a guide stay without.
void GameView::ShowAllGuide(bool show) {
    for (FudaObject* object : _fudaObjects)
        if (object)
            if (Node* frame = object->GuideFrame()) frame->SetActive(show);
}

// ---------------------------------------------------------------- dispatch

bool GameView::ApplyAction(const GameAction& a) {
    switch (a.Kind) {
        case GameActionKind::MoveFormYamaToTefuda:
            MoveFormYamaToTefuda(a.ValueInt0, a.ValueInt1, a.ValueInt2);
            return true;
        case GameActionKind::MoveFormYamaToBa:
            MoveFormYamaToBa(a.ValueInt0, a.ValueInt1);
            return true;
        case GameActionKind::MoveToBa:
            MoveToBa(a.ValueInt0, a.ValueInt1, a.ValueBool0);
            return true;
        case GameActionKind::MoveToBafuda:
            MoveToBafuda(a.ValueInt0, a.ValueInt1, a.ValueBool0, a.ValueBool1);
            return true;
        case GameActionKind::MoveToBafudaThree:
            MoveToBafudaThree(a.ValueInt0, List(a.ValueList0));
            return true;
        case GameActionKind::LineupTorifuda:
            LineupTorifuda(a.ValueInt0, a.ValueInt1, a.ValueInt2, List(a.ValueList0), List(a.ValueList1),
                           List(a.ValueList2), List(a.ValueList3), a.ValueInt3, a.ValueInt4);
            return true;
        case GameActionKind::LineupTorifudaKasu:
            LineupTorifudaKasu(a.ValueInt0, a.ValueInt1, List(a.ValueList0), a.ValueInt2);
            return true;
        case GameActionKind::ShowTorifuda:
            ShowTorifuda(a.ValueInt0, a.ValueInt1, a.ValueInt2, List(a.ValueList0), List(a.ValueList1),
                         List(a.ValueList2), List(a.ValueList3), a.ValueInt3, a.ValueInt4);
            return true;
        case GameActionKind::LineupBafuda:
            LineupBafuda(List(a.ValueList0), List(a.ValueList1));
            return true;
        case GameActionKind::ShowBafuda:
            ShowBafuda(List(a.ValueList0));
            return true;
        case GameActionKind::ShowTefuda:
            // One action carries both hands: the first list is player 0's, the second the
            // opponent's.
            ShowTefuda(List(a.ValueList0), 0);
            ShowTefuda(List(a.ValueList1), 1);
            return true;
        case GameActionKind::TurnOver:
            TurnOver(a.ValueInt0);
            return true;
        case GameActionKind::StackingYama:
            StackingYama(List(a.ValueList0));
            return true;
        case GameActionKind::ShowGuide:
            ShowGuide(List(a.ValueList0));
            return true;
        case GameActionKind::SlideTefuda:
            SlideTefuda(a.ValueInt0, List(a.ValueList0));
            return true;
        case GameActionKind::DestoryGuide:
            DestoryGuide(List(a.ValueList0));
            return true;
        case GameActionKind::OpenCpuTefuda:
            OpenCpuTefuda(List(a.ValueList0));
            return true;
        case GameActionKind::OpenYamafuda:
            OpenYamafuda(List(a.ValueList0));
            return true;
        default:
            return false;
    }
}

}  // namespace koikoi

// Turns the player's touches on the board into choices for the match engine: which hand card to
// play, which of two field cards to take, and the taps between rounds. While a finger rests on a
// hand card the card is lifted and the field cards of its month are outlined. Desktop keys do the
// same: 1 to 8 lift a hand card and Enter plays it; Left/Right or 1/2 choose the left or right of
// two targets; Space or Enter taps between rounds.
//
// Lives on the game controller's object (deactivated while a menu is open, so no input is taken
// then). Pointer positions are screen pixels with y from the top; a touch that begins over the
// UI (a button, a dialog) is not a board touch.
#pragma once

#include <span>

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

class GameView;
class KoikoiMain;
struct BoardServices;
struct BoardTouch;

class GameInputController : public engine::Component {
public:
    explicit GameInputController(const BoardServices& services) : _services(services) {}

    void Initialize(KoikoiMain& koikoiMain) { _koikoiMain = &koikoiMain; }
    // The view; found on this object (or anywhere in the scene) at start when not set.
    void SetGameView(GameView& view) { _gameView = &view; }

    // Outlines the field cards of the month of `tefuda` and fades the others' outlines.
    void ShowTakeBafuda(std::span<const int> bafudaList, int tefuda);
    // Fades the outlines of every field card except the slots in `ignore`.
    void HideTakeBafuda(std::span<const int> bafudaList, std::span<const int> ignore = {});
    // The hand slot under a point (screen pixels, y from the top) that holds a card, or -1.
    int GetSelect(engine::Vec2 position) const;
    // The position in the engine's target list of the target field slot under a point, or -1.
    int GetSelectTarget(engine::Vec2 position) const;

    int Selected() const { return _select; }
    KoikoiMain* Main() const { return _koikoiMain; }
    GameView* View() const { return _gameView; }
    // Outlines the field cards of the month of a hand slot's card, as lifting it does (the focus).
    void PreviewSlot(int slot);
    // Plays the card of a hand slot (the keyboard's and the pad's use; nothing while paused).
    void PlayHandSlot(int slot) {
        if (!_pauseStatus) PlaySlot(slot);
    }
    bool Touching() const { return _touch; }
    bool PauseStatus() const { return _pauseStatus; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { _pauseStatus = paused; }

private:
    void UpdateInput();
    void HandleTouch(engine::Vec2 position);
    void HandleRelease(engine::Vec2 position);
    void LiftSlot(int slot);
    void PlaySlot(int slot);
    void HandleReleaseMulti(engine::Vec2 position);
    bool HandleKeys(int inputState);
    BoardTouch CurrentTouch() const;
    engine::Vec2 ToBottomUp(engine::Vec2 position) const;

    const BoardServices& _services;
    KoikoiMain* _koikoiMain = nullptr;
    GameView* _gameView = nullptr;
    int _select = -1;
    bool _touch = false;
    bool _pauseStatus = false;
};

}  // namespace koikoi

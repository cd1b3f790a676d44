// The board's part of the keyboard and controller focus (engine/ui/Focus.h): the hand cards while
// the player chooses one, the two field cards while the player chooses which to take, and the
// table itself ("go on") between rounds. At the start of each such choice it asks for the focus,
// so that the pad's A (or Enter) plays a hand card at once. While the highlight is shown the field
// cards of the focused hand card's month are outlined, as a resting finger would have them; using
// the card plays it. A card lifted by its number key (or a finger) takes the focus and is what
// Enter plays; Left/Right keep choosing one of two field cards at once. Lives beside the board
// input (off while the menu is open).
#pragma once

#include "engine/ui/Focus.h"

namespace koikoi {

class GameInputController;

class BoardFocus : public engine::FocusSource {
public:
    // Item numbers: hand slots 0-7, field choices kTarget + their place in the target list.
    static constexpr int kTarget = 100, kContinue = 200;

    void CollectFocus(std::vector<engine::FocusItem>& items) override;
    void OnFocusEnter(int id) override { _focused = id; }
    void OnFocusExit(int id) override {
        if (_focused == id) _focused = -1;
    }
    void Activate(int id) override;
    int TakeFocusRequest() override;

protected:
    void LateUpdate() override;
    void OnDisable() override { _previewed = -1; }  // the menu's closing may have cleared the outlines

private:
    GameInputController* Input();

    int _lastState = -1;
    int _focused = -1;
    int _lastHandSlot = 0;
    int _previewed = -1;
    int _follow = -1;  // a lifted hand card the focus should go to
};

}  // namespace koikoi

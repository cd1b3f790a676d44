// Desktop keys of the game scene beyond the board's own: M (or a pad's Start, which also closes
// it again) opens the in-game menu whenever its button is usable, Space or Enter close the round
// result once it can be closed. (Escape and a pad's B are the back key, delivered by the back-key
// manager.)
#pragma once

#include "engine/Component.h"

namespace koikoi {

class GameController;

class GameKeys : public engine::Component {
public:
    explicit GameKeys(GameController& controller) : _controller(&controller) {}

protected:
    void Update() override;

private:
    engine::Ref<GameController> _controller;
};

}  // namespace koikoi

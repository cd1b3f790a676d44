// The board as a stream of game actions leaves it, followed action by action from the start of a
// round (StackingYama): both hands, the field, both captured piles with the hint masks last sent for
// them, and the pile's cards that StackingYama shows. From it, the board rebuild that a game resumed
// at this point sends (KoikoiMain::FinishLoadData): StackingYama, ShowTorifuda for side 0 and 1,
// ShowBafuda and ShowTefuda, exactly as the engine writes them.
#pragma once

#include <array>
#include <vector>

#include "match/GameAction.h"

namespace koikoi {

class ActionBoard {
public:
    ActionBoard();

    void Apply(const GameAction& action);
    std::vector<GameAction> Rebuild() const;

    // Whether the action is one of the rebuild's kinds.
    static bool IsRebuild(const GameAction& action);

private:
    static constexpr int kSlots = 14;
    void Reset();
    struct Captured {
        std::array<GameAction::List, 4> lists;  // lights, ribbons, animals, plain cards
        int agari = 0, reach = 0;
    };

    GameAction::List _shownPile;
    std::array<std::array<int, kSlots>, 2> _hands{};
    std::array<int, kSlots> _field{};
    std::array<Captured, 2> _captured;
    bool _dealing = false;  // since the round's StackingYama, until the first action after the deal
};

}  // namespace koikoi

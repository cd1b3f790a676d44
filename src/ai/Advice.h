// The Master's advice on a side's turn: the hand card it would play, the field card that card would
// take (its choice between two), and a short reason where one is simple to state: the capture makes a
// yaku, it takes the card that would make one for the other side, or it takes a card with a name.
#pragma once

#include "ai/MasterOpponent.h"
#include "ai/SideView.h"

namespace koikoi::ai {

struct Advice {
    enum class Reason { None, Makes, Blocks, Takes };

    int handSlot = -1;
    int handCard = -1;
    int fieldSlot = -1;  // -1: the card is laid on the field
    int fieldCard = -1;
    Reason reason = Reason::None;
    int yakuKind = -1;    // Makes, Blocks: the yaku (Yaku::Kind)
    int yakuMonsuu = 0;   // its points
    int namedCard = -1;   // Takes: the card (see NamedCard)
};

// Whether a card is one the advice names ("the crane"): the lights, the sake cup, the boar, the deer
// and the butterflies.
bool IsNamedCard(int card);

// The advice for a PlayHand view (of either side). Thinks as long as the Master's search does; safe
// from any thread.
Advice Advise(const MasterOpponent& master, const SideView& view);

// The reason alone for playing `handCard` with `fieldCard` (-1: laid) from the view.
void ExplainAdvice(const SideView& view, Advice& advice);

}  // namespace koikoi::ai

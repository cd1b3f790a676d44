/*
 * Keeps a model of the board by applying game actions one at a time, and turns it back into
 * actions on request. Apply changes only what an action carries and ignores kinds it does not
 * know; Rebuild reads the state without changing it. Hands and field are fixed arrays of 14 slots
 * in which -1 means empty.
 */
#include "match/ActionBoard.h"

#include <algorithm>

namespace koikoi {

namespace {

constexpr size_t Side(int side) {
    return side == 1 ? 1 : 0;
}

// Slots past the end of the list become -1 and cards beyond N are dropped; a missing list empties
// them all. {5, 8} gives 5, 8 and twelve times -1.
template <size_t N>
void CopySlots(const GameAction::List& list, std::array<int, N>& slots) {
    slots.fill(-1);
    if (!list) return;
    std::copy_n(list->begin(), std::min(list->size(), N), slots.begin());
}

template <size_t N>
std::vector<int> ToList(const std::array<int, N>& slots) {
    return {slots.begin(), slots.end()};
}

}  // namespace

ActionBoard::ActionBoard() {
    Reset();
}

void ActionBoard::Reset() {
    _shownPile.reset();
    for (auto& hand : _hands) hand.fill(-1);
    _field.fill(-1);
    _captured = {};
    _dealing = false;
}

bool ActionBoard::IsRebuild(const GameAction& a) {
    switch (a.Kind) {
        case GameActionKind::StackingYama:
        case GameActionKind::ShowTorifuda:
        case GameActionKind::ShowBafuda:
        case GameActionKind::ShowTefuda:
            return true;
        default:
            return false;
    }
}

void ActionBoard::Apply(const GameAction& a) {
    auto inSlots = [](int slot) { return slot >= 0 && slot < kSlots; };
    const bool dealt = a.Kind == GameActionKind::MoveFormYamaToTefuda || a.Kind == GameActionKind::MoveFormYamaToBa;
    // The first action that deals no card ends the deal, whatever its kind, so the turn below
    // happens at most once a round.
    if (_dealing && !dealt) {
        _dealing = false;
        // At the end of the deal the engine turns the opponent's slots round (to the way the view shows
        // them) and goes to the first turn, which saves; a hand yaku instead ends the round at once.
        if (a.Kind == GameActionKind::ShowGuide || a.Kind == GameActionKind::SaveData) {
            auto& hand = _hands[1];
            // Cards are moved to the front before the reversal, so empty slots stay at the end: 3,
            // -1, 7, 9 becomes 3, 7, 9, -1 and then 9, 7, 3, -1.
            const auto end = std::stable_partition(hand.begin(), hand.end(), [](int card) { return card >= 0; });
            std::reverse(hand.begin(), end);
        }
    }
    switch (a.Kind) {
        case GameActionKind::StackingYama:
            // Reset must come first, since it clears both the shown pile and _dealing.
            Reset();
            _shownPile = a.ValueList0;
            _dealing = true;
            break;
        case GameActionKind::MoveFormYamaToTefuda:
            // A slot outside 0 to 13 is ignored rather than written past the array.
            if (inSlots(a.ValueInt2)) _hands[Side(a.ValueInt1)][static_cast<size_t>(a.ValueInt2)] = a.ValueInt0;
            break;
        case GameActionKind::MoveFormYamaToBa:
        case GameActionKind::MoveToBa:
            if (inSlots(a.ValueInt1)) _field[static_cast<size_t>(a.ValueInt1)] = a.ValueInt0;
            break;
        case GameActionKind::SlideTefuda: {
            // The played card's slot is empty and the rest close up behind it.
            auto& hand = _hands[Side(a.ValueInt0)];
            // The list may hold -1 where the card was played: 4, -1, 6 becomes 4, 6, -1, with the
            // order of the cards kept.
            CopySlots(a.ValueList0, hand);
            std::stable_partition(hand.begin(), hand.end(), [](int card) { return card >= 0; });
            break;
        }
        case GameActionKind::LineupBafuda:
            // Unlike a hand, the field keeps its gaps, because a card's slot is its place on the
            // table.
            CopySlots(a.ValueList1, _field);
            break;
        case GameActionKind::LineupTorifuda: {
            Captured& pile = _captured[Side(a.ValueInt0)];
            pile.lists = {a.ValueList0, a.ValueList1, a.ValueList2, a.ValueList3};
            pile.agari = a.ValueInt3;
            pile.reach = a.ValueInt4;
            break;
        }
        case GameActionKind::LineupTorifudaKasu: {
            Captured& pile = _captured[Side(a.ValueInt0)];
            // Only the plain cards and the reach mask are replaced; the other three lists and the
            // agari mask stay as last sent.
            pile.lists[3] = a.ValueList0;
            pile.reach = a.ValueInt2;
            break;
        }
        default:
            break;
    }
}

std::vector<GameAction> ActionBoard::Rebuild() const {
    std::vector<GameAction> out;
    GameAction pile;
    pile.Kind = GameActionKind::StackingYama;
    pile.ValueList0 = _shownPile;
    out.push_back(pile);
    // The free field columns beside the captured piles, from the highest field slot in use.
    int highest = 0;
    // The last occupied slot wins; an empty field leaves 0, the same as a card in slot 0 alone.
    for (int s = 0; s < kSlots; ++s)
        if (_field[static_cast<size_t>(s)] >= 0) highest = s;
    for (int side = 0; side < 2; ++side) {
        const Captured& captured = _captured[static_cast<size_t>(side)];
        GameAction a;
        a.Kind = GameActionKind::ShowTorifuda;
        a.ValueInt0 = side;
        const auto& hand = _hands[static_cast<size_t>(side)];
        a.ValueInt1 = static_cast<int>(std::count_if(hand.begin(), hand.end(), [](int c) { return c >= 0; }));
        // Highest slot 13 gives 0, slot 7 gives 3 and slot 0 gives 6.
        a.ValueInt2 = (13 - highest) / 2;
        a.ValueInt3 = captured.agari;
        a.ValueInt4 = captured.reach;
        a.ValueList0 = captured.lists[0];
        a.ValueList1 = captured.lists[1];
        a.ValueList2 = captured.lists[2];
        a.ValueList3 = captured.lists[3];
        out.push_back(std::move(a));
    }
    GameAction field;
    field.Kind = GameActionKind::ShowBafuda;
    // All 14 slots are sent, the -1 ones included, so that each card's position survives; the same
    // holds for the hands.
    field.ValueList0 = ToList(_field);
    out.push_back(std::move(field));
    GameAction hands;
    hands.Kind = GameActionKind::ShowTefuda;
    hands.ValueList0 = ToList(_hands[0]);
    hands.ValueList1 = ToList(_hands[1]);
    out.push_back(std::move(hands));
    return out;
}

}  // namespace koikoi

// KoikoiMain: the actions that describe piles, the field and the player's guides.
#include <span>

#include "match/KoikoiMain.h"
#include "rules/Fuda.h"

namespace koikoi {

namespace {
// The cards of one kind of a pile in capture order, or no list when there are none.
GameAction::List PileList(ActionListPool& lists, const int* cards, int count) {
    // Leaving the list out, rather than sending an empty one, also keeps the member out of the
    // logged line.
    if (count == 0) return std::nullopt;
    return lists.Of(std::span<const int>(cards, static_cast<size_t>(count)));
}

// The order of the four lists is fixed, and a receiver can tell the kinds apart by list number
// alone.
void FillPileLists(ActionListPool& lists, GameAction& a, const Torifuda& pile) {
    a.ValueList0 = PileList(lists, pile.HikariFuda(), pile.HikariCount());
    a.ValueList1 = PileList(lists, pile.TansatsuFuda(), pile.TansatsuCount());
    a.ValueList2 = PileList(lists, pile.TaneFuda(), pile.TaneCount());
    a.ValueList3 = PileList(lists, pile.KasuFuda(), pile.KasuCount());
}
}  // namespace

int KoikoiMain::HighestFieldSlot() const {
    // Turns a number of slots into the last index, 8 into 7, and holds an empty field at 0 so that
    // no negative slot reaches the calculations that use it.
    const int space = _bafuda.GetUseFudaSpace();
    return space > 0 ? space - 1 : 0;
}

void KoikoiMain::SendShowGuideHand() {
    GameAction& a = NewAction(GameActionKind::ShowGuide);
    std::vector<int> cards = _lists.Take();
    unsigned fieldMonths = 0;  // bit m: the field holds a card of month m
    for (int field : _bafuda.Slots())
        if (field != -1) fieldMonths |= 1u << Fuda::GetMonth(field);
    const FudaList& hand = _tefuda[0];
    for (int s = 0; s < hand.GetCount(); ++s) {
        const int card = hand.GetFuda(s);
        // The shift binds tighter than the &, so this tests one bit. With months 3 and 8 on the
        // field the mask is 264: shifted by 8 it gives 1 and the card is listed, shifted by 5 it
        // gives 8, whose lowest bit is 0.
        if (fieldMonths >> Fuda::GetMonth(card) & 1u) cards.push_back(card);
    }
    // Set even when no card matches, so the receiver gets an empty list here and not a missing
    // one.
    a.ValueList0 = std::move(cards);
    Send(a);
}

void KoikoiMain::SendLineupTorifuda(int side) {
    const int m = HighestFieldSlot();
    GameAction& a = NewAction(GameActionKind::LineupTorifuda);
    a.ValueInt0 = side;
    a.ValueInt1 = _tefuda[side].GetCount();
    a.ValueInt2 = EmptyBafudaLineup(m);
    a.ValueInt3 = HintAgari[side];
    a.ValueInt4 = HintReach[side];
    FillPileLists(_lists, a, _torifuda[side]);
    Send(a);
}

// Fills the same fields as SendLineupTorifuda, but ValueInt2 comes from EmptyBafudaShow instead of
// EmptyBafudaLineup; a field added to one belongs in the other as well.
void KoikoiMain::SendShowTorifuda(int side) {
    GameAction& a = NewAction(GameActionKind::ShowTorifuda);
    a.ValueInt0 = side;
    a.ValueInt1 = _tefuda[side].GetCount();
    a.ValueInt2 = EmptyBafudaShow(HighestFieldSlot());
    a.ValueInt3 = HintAgari[side];
    a.ValueInt4 = HintReach[side];
    FillPileLists(_lists, a, _torifuda[side]);
    Send(a);
}

// The caller supplies n, where the other two pile actions work from HighestFieldSlot. The reach
// mask travels in ValueInt2 here, not in ValueInt4.
void KoikoiMain::SendLineupTorifudaKasu(int side, int n) {
    GameAction& a = NewAction(GameActionKind::LineupTorifudaKasu);
    a.ValueInt0 = side;
    a.ValueInt1 = EmptyBafudaKasu(n);
    a.ValueInt2 = HintReach[side];
    const Torifuda& pile = _torifuda[side];
    a.ValueList0 = PileList(_lists, pile.KasuFuda(), pile.KasuCount());
    Send(a);
}

// Reads the pile as it stands, so UpdateInitialize calls it after InitYamafuda and before the
// first card is dealt.
void KoikoiMain::SendStackingYama() {
    GameAction& a = NewAction(GameActionKind::StackingYama);
    std::vector<int> top = _lists.Take();
    for (int p = 47; p >= 42; --p) top.push_back(_yamafuda.GetFudaOrder(p));
    a.ValueList0 = std::move(top);
    Send(a);
}

void KoikoiMain::SendRecords(RecordsState state) {
    GameAction& a = NewAction(GameActionKind::Records);
    a.ValueInt0 = static_cast<int>(state);
    a.ValueInt1 = 0;
    Send(a);
}

}  // namespace koikoi

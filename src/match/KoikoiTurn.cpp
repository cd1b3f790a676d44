// KoikoiMain: one turn (hand card, draw, captures, field re-layout) and the koi-koi decision.
#include <algorithm>
#include <span>
#include <utility>

#include "match/KoikoiMain.h"
#include "rules/Fuda.h"

namespace koikoi {

// Lists the matching field slots in ascending order. `skipSlot` is the slot the hand card has
// claimed this turn: its card stays on the field until TakeCaptures, so the drawn card must not
// match it too. If the hand card claimed one of two cards of its month and the draw is the fourth,
// only the other one is listed. -1 skips nothing.
void KoikoiMain::FindTargets(int card, int skipSlot) {
    _targetList.clear();
    const int month = Fuda::GetMonth(card);
    for (int s = 0; s < FudaList::MaxFuda; ++s) {
        if (s == skipSlot) continue;
        const int f = _bafuda.GetFuda(s);
        if (f != -1 && Fuda::GetMonth(f) == month) _targetList.push_back(s);
    }
    // Two plain cards of the month are interchangeable: take the lower slot without asking.
    if (_targetList.size() == 2 && Fuda::GetAttribute(_bafuda.GetFuda(_targetList[0])) ==
                                       Fuda::GetAttribute(_bafuda.GetFuda(_targetList[1]))) {
        CardVector<FudaList::MaxFuda> one;
        one.push_back(_targetList[0]);
        _targetList = one;
    }
}

std::vector<int> KoikoiMain::TargetCards() {
    std::vector<int> cards = _lists.Take();
    for (int slot : _targetList) cards.push_back(_bafuda.GetFuda(slot));
    return cards;
}

int KoikoiMain::BestTarget() const {
    int best = -1, bestValue = -1;
    for (int slot : _targetList) {
        const int value = Fuda::GetThinkScore(_bafuda.GetFuda(slot), TsukiHana);
        // The strict comparison keeps the lower slot when two cards are worth the same. An empty
        // target list gives -1.
        if (value > bestValue) {
            best = slot;
            bestValue = value;
        }
    }
    return best;
}

// Prepares the move without moving a card: _select is the hand slot, _selectTarget[0] the field
// slot to land on, _torifudaList what will be captured. UpdateMoveTefuda carries it out. With no
// target, _selectTarget[0] stays -1 and the card will be laid on the field.
void KoikoiMain::SetKirifuda(int index, bool action) {
    const int side = Side(CurrentPlayer);
    const int card = _tefuda[side].GetFuda(index);
    if (card == -1) return;  // an empty slot plays nothing
    // The points held before the turn are the baseline CaptureOnField uses to tell whether the
    // drawn card adds a yaku.
    _monsuuWork = _torifuda[side].GetYaku().monsuu;
    FindTargets(card, -1);
    _torifudaList.clear();
    _select = index;
    _selectTarget = {-1, -1};
    const int targets = _targetList.size();
    // Three targets mean the whole month is taken, so there is nothing to choose; BestTarget
    // merely names the card the moving one lands on.
    if (targets == 3) {
        _torifudaList.push_back(card);
        for (int slot : _targetList) _torifudaList.push_back(_bafuda.GetFuda(slot));
        _selectTarget[0] = BestTarget();
    } else if (targets == 2) {
        // _torifudaList stays empty and _selectTarget[0] stays -1 until a choice fills both,
        // through SetSelectTarget for the player or UpdateWaitMulti for the opponent.
        ChangeState(State::WaitMultiTefuda);
        if (side == 0 && action) {
            GameAction& a = NewAction(GameActionKind::ShowThinkMulti);
            a.ValueBool0 = true;
            Send(a);
        }
        return;
    } else if (targets == 1) {
        _selectTarget[0] = _targetList[0];
        _torifudaList.push_back(card);
        _torifudaList.push_back(_bafuda.GetFuda(_targetList[0]));
    }
    ChangeState(State::MoveTefuda);
}

void KoikoiMain::SetSelectTarget(int index) {
    const int k = _state == State::WaitMultiTefuda ? 0 : _state == State::WaitMultiMekuri ? 1 : -1;
    // One choice per prompt, by the player, for one of the listed targets.
    if (k < 0 || CurrentPlayer != 0 || _selectTarget[k] != -1 || index < 0 || index >= _targetList.size())
        return;
    // `index` is a position in the target list, but a field slot is stored: with targets in slots
    // 3 and 8, index 1 stores 8. The state is left alone; UpdateWaitMulti sees the stored slot on
    // its next call and moves on.
    _selectTarget[k] = _targetList[index];
    const int moving = k == 0 ? _tefuda[0].GetFuda(_select) : _yamafuda.PreviousFuda();
    // Appended, not replaced: for a drawn card the list may already hold the hand card's captures.
    // Two whole months, 8 cards, are the most one turn can collect, within the list's 16.
    _torifudaList.push_back(moving);
    _torifudaList.push_back(_bafuda.GetFuda(_selectTarget[k]));
    GameAction& a = NewAction(GameActionKind::ShowThinkMulti);
    a.ValueBool0 = false;
    Send(a);
}

void KoikoiMain::UpdateWaitOpponent() {
    const bool fullHands = _tefuda[0].GetCount() == 8 && _tefuda[1].GetCount() == 8;
    const bool due = fullHands || _timer >= GetAnimationSpeed(0.6f);
    // Ready stands before `due` so that the opponent is asked on each call, even while the delay
    // is still running. With both hands full there is no delay.
    if (_opponent->Ready(*this, 1, due) && due) SetKirifuda(_opponent->SelectTefuda(*this, 1), true);
}

// Waits for a choice between two targets; k is 0 for the hand card and 1 for the drawn card, and
// indexes _selectTarget.
void KoikoiMain::UpdateWaitMulti(int k) {
    const bool opponent = CurrentPlayer == 1;
    if (_counter == 0) {
        // _counter stays 0 until the opponent is ready, so the question is repeated on later calls
        // but SelectTarget is asked once.
        if (opponent && !_opponent->Ready(*this, 1, true)) return;
        _counter = 1;
        if (opponent) {
            _selectTarget[k] = _opponent->SelectTarget(*this, 1);
            const int moving = k == 0 ? _tefuda[1].GetFuda(_select) : _yamafuda.PreviousFuda();
            _torifudaList.push_back(moving);
            _torifudaList.push_back(_bafuda.GetFuda(_selectTarget[k]));
        } else if (k == 1) {
            GameAction& a = NewAction(GameActionKind::ShowGuide);
            a.ValueList0 = TargetCards();
            Send(a);
        }
    }
    if (_selectTarget[k] == -1) return;
    // Both ways of choosing end here. TargetCards can still look the cards up because nothing has
    // left the field since FindTargets.
    GameAction& a = NewAction(GameActionKind::DestoryGuide);
    a.ValueList0 = TargetCards();
    Send(a);
    ChangeState(k == 0 ? State::MoveTefuda : State::MoveMekurifuda);
}

// Tells whether `card` would have to be laid on a field without a free slot. `skipSlot` is ignored
// as a match because the hand card has already claimed the card there, which still occupies its
// slot.
bool KoikoiMain::NeedsFieldSpace(int card, int skipSlot) const {
    if (_bafuda.FindEmptySlot() != -1) return false;
    const int month = Fuda::GetMonth(card);
    for (int s = 0; s < FudaList::MaxFuda; ++s)
        if (s != skipSlot && Fuda::GetMonth(_bafuda.GetFuda(s)) == month) return false;
    return true;
}

void KoikoiMain::DrawRoundForFullField() {
    // A card that matches nothing cannot be laid on a field whose 14 slots are all taken: the
    // round ends drawn. The card stays where it is (hand or pile); a capture the hand card
    // already made this turn is taken first, so every card ends in a hand, the pile, the field
    // or a captured pile.
    if (!_torifudaList.empty()) {
        TakeCaptures();
        // The captured cards must be off the field before it is laid out again, or they would be
        // placed as well.
        if (LineupBafuda()) {
            const int n = _bafuda.GetCount();
            SendLineupTorifudaKasu(Side(CurrentPlayer), n);
            SendLineupTorifudaKasu(Other(), n);
        }
        // The pile's yaku are brought up to date, but the result is not used: the round stays a
        // draw even if this capture completed one.
        _torifuda[Side(CurrentPlayer)].CheckYaku(TsukiHana);
    }
    Winner = 2;
    ChangeState(State::WaitShowResult);
}

void KoikoiMain::TakeCaptures() {
    const int side = Side(CurrentPlayer);
    GameAction& guide = NewAction(GameActionKind::DestoryGuide);
    guide.ValueList0 = ToList(_bafuda.Slots());
    Send(guide);
    // The list also holds the played hand card or drawn card, which CaptureOnField announces but
    // does not put on the field, so DeleteYamaIndex is called for those too.
    for (int card : _torifudaList) {
        _torifuda[side].Add(card);
        _bafuda.DeleteYamaIndex(card);
    }
    // Clearing the list is what keeps UpdateMoveTorifuda from taking the same captures again on
    // its next call.
    _torifudaList.clear();
    CheckHint();
    SendLineupTorifuda(side);
    SendLineupTorifuda(1 - side);
}

// Needs a free slot. Both callers get here without a target, after NeedsFieldSpace has ruled out a
// full field for that card.
void KoikoiMain::LayOnField(int card, bool fromHiddenHand) {
    const int slot = _bafuda.FindEmptySlot();
    GameAction& a = NewAction(GameActionKind::MoveToBa);
    a.ValueInt0 = card;
    a.ValueInt1 = slot;
    a.ValueBool0 = fromHiddenHand;
    Send(a);
    // The card joins the field after MoveToBa is sent, so a receiver querying the field during
    // that action still finds the slot empty.
    _bafuda.Add(slot, card);
    const int n = _bafuda.GetUseFudaSpace();
    SendLineupTorifudaKasu(Side(CurrentPlayer), n);
    SendLineupTorifudaKasu(Other(), n);
}

// Announces the capture but moves no card: the targets stay on the field until TakeCaptures.
// `hand` chooses between the hand card's target and the drawn card's.
void KoikoiMain::CaptureOnField(int card, bool fromHiddenHand, bool hand) {
    const int side = Side(CurrentPlayer);
    const int targetSlot = _selectTarget[hand ? 0 : 1];
    const int target = _bafuda.GetFuda(targetSlot);
    if (_targetList.size() == 3) {
        GameAction& a = NewAction(GameActionKind::MoveToBafudaThree);
        a.ValueInt0 = target;
        std::vector<int> others = _lists.Take();
        for (int slot : _targetList)
            if (slot != targetSlot) others.push_back(_bafuda.GetFuda(slot));
        a.ValueList0 = std::move(others);
        Send(a);
    }
    // _torifudaList covers the turn so far, so for the drawn card the look-ahead includes what the
    // hand card captured.
    const Torifuda::Outlook lookAhead =
        _torifuda[side].LookAhead(std::span<const int>(_torifudaList.begin(), _torifudaList.end()), TsukiHana);
    bool newYaku = lookAhead.newYaku;
    if (hand) {
        // Remembered for the drawn card. If the hand card reaches 5 points and the draw leaves the
        // total at 5, the draw announces no new yaku; at 6 it does.
        if (newYaku) _monsuuWork = lookAhead.monsuu;
    } else {
        // A yaku the hand card already made does not count again.
        newYaku = newYaku && lookAhead.monsuu != _monsuuWork;
    }
    GameAction& a = NewAction(GameActionKind::MoveToBafuda);
    a.ValueInt0 = card;
    a.ValueInt1 = target;
    a.ValueBool0 = fromHiddenHand;
    a.ValueBool1 = newYaku;
    Send(a);
}

void KoikoiMain::UpdateMoveTefuda() {
    if (_counter == 0) {
        _counter = 1;
        const int side = Side(CurrentPlayer);
        FudaList& hand = _tefuda[side];
        const int card = hand.GetFuda(_select);
        // Checked before the card leaves the hand, so that a round drawn for a full field leaves
        // it there.
        if (_selectTarget[0] == -1 && NeedsFieldSpace(card, -1)) {
            DrawRoundForFullField();
            return;
        }
        hand.DeleteIndex(_select);
        GameAction& slide = NewAction(GameActionKind::SlideTefuda);
        slide.ValueInt0 = side;
        // Sent with the gap still open, before the loop below closes it.
        slide.ValueList0 = ToList(hand.Slots());
        Send(slide);
        // One ascending pass closes the gap, since each card moved opens the next one: after slot
        // 3 is played, slot 4 moves to 3, 5 to 4, and so on up to 7.
        for (int s = 1; s < 8; ++s) {
            const int c = hand.GetFuda(s);
            if (c != -1 && hand.GetFuda(s - 1) == -1) {
                hand.DeleteIndex(s);
                hand.Add(s - 1, c);
            }
        }
        if (_selectTarget[0] == -1) {
            // Noted before the card is laid, so its own month is not added by this turn. Field
            // cards of months 1 and 3 set bits 1 and 3, adding 10 to an empty mask; months from
            // earlier turns stay set.
            for (int f : _bafuda.Slots())
                if (f != -1) _laidVoidMonths[side] |= 1 << Fuda::GetMonth(f);
            LayOnField(card, side == 1);
        } else {
            CaptureOnField(card, side == 1, true);
        }
        if (side == 0 && Life > 0 && !_mode) {  // a life per card in the endless run
            --Life;
            GameAction& a = NewAction(GameActionKind::UpdateLife);
            a.ValueInt0 = Life;
            a.ValueInt1 = 0;
            Send(a);
        }
    }
    if (_timer >= GetAnimationSpeed(0.8f)) ChangeState(State::MekuriYamafuda);
}

void KoikoiMain::UpdateMekuriYamafuda() {
    if (_counter == 0) {
        // Comes before the top card is read, since rigging may change the draw. With Rigging off,
        // GetCpuMekurifuda is not called and its random value is not drawn.
        if (Rigging && GetCpuMekurifuda()) CpuMekurifuda();
        // Looks at the next card without taking it: if it cannot be placed, the round ends with
        // the card still in the pile.
        const int top = _yamafuda.GetFudaOrder(_yamafuda.GetFudaIndex());
        if (NeedsFieldSpace(top, _selectTarget[0])) {
            DrawRoundForFullField();
            return;
        }
        _counter = 1;
        GameAction& a = NewAction(GameActionKind::TurnOver);
        a.ValueInt0 = _yamafuda.TakeFuda();
        Send(a);
    }
    // The card stays turned up for a moment before its targets are sought; _counter 2 keeps that
    // search from running twice.
    if (_counter != 1 || _timer < GetAnimationSpeed(0.7f)) return;
    _counter = 2;
    const int drawn = _yamafuda.PreviousFuda();
    // The hand card has been laid by now if it had no target, so the drawn card can capture it. A
    // field card it claimed instead is skipped.
    FindTargets(drawn, _selectTarget[0]);
    const int targets = _targetList.size();
    _selectTarget[1] = -1;
    if (targets == 3) {
        _torifudaList.push_back(drawn);
        for (int slot : _targetList) _torifudaList.push_back(_bafuda.GetFuda(slot));
        _selectTarget[1] = BestTarget();
    } else if (targets == 2) {
        ChangeState(State::WaitMultiMekuri);
        if (CurrentPlayer == 0) {
            GameAction& a = NewAction(GameActionKind::ShowThinkMulti);
            a.ValueBool0 = true;
            Send(a);
        }
        return;
    } else if (targets == 1) {
        _selectTarget[1] = _targetList[0];
        _torifudaList.push_back(drawn);
        _torifudaList.push_back(_bafuda.GetFuda(_targetList[0]));
    }
    ChangeState(State::MoveMekurifuda);
}

void KoikoiMain::UpdateMoveMekurifuda() {
    if (_counter == 0) {
        _counter = 1;
        const int drawn = _yamafuda.PreviousFuda();
        if (_selectTarget[1] == -1)
            LayOnField(drawn, false);
        else
            CaptureOnField(drawn, false, false);
    }
    if (_timer >= GetAnimationSpeed(0.6666667f)) ChangeState(State::MoveTorifuda);
}

void KoikoiMain::UpdateMoveTorifuda() {
    const float step = GetAnimationSpeed(0.16666667f);
    // _counter numbers the steps, and a step is due once that many step lengths have passed: step
    // 2 waits for a third of a second before speed scaling.
    if (static_cast<int>(_timer / step) < _counter) return;
    const int side = Side(CurrentPlayer);
    if (!_torifudaList.empty()) TakeCaptures();
    // While a card still moves, the call returns without counting the step. The next call finds
    // the layout settled, gets false and goes on, so the yaku check waits for the finished field.
    if (LineupBafuda()) {
        const int n = _bafuda.GetCount();
        SendLineupTorifudaKasu(side, n);
        SendLineupTorifudaKasu(1 - side, n);
        return;
    }
    // Without a yaku to show, the turn passes at once; otherwise the steps run on to 4 before
    // ShowYaku, leaving time for the cards to arrive.
    if (_counter == 0 && !_torifuda[side].CheckYaku(TsukiHana)) {
        ChangePlayer();
        return;
    }
    if (_counter >= 4) {
        if (_torifuda[side].GetNewYakuCount() == 0) {
            ChangePlayer();
            return;
        }
        ChangeState(State::ShowYaku);
        GameAction& a = NewAction(GameActionKind::ShowYaku);
        a.ValueList0 = ToList(_torifuda[side].GetYakuList());
        Send(a);
        SendRecords(RecordsState::KoikoiSuccess);
        return;
    }
    ++_counter;
}

// Even slots are row 0 and odd slots row 1, with column s / 2. Cards in slots 0, 2, 4, 6 and 1
// give rows of 4 and 1: slots 4 and 6 are lifted out and refilled from slot 3, so the cards end in
// slots 0 to 4. Running it on a settled layout changes nothing.
bool KoikoiMain::LayoutBafuda(const SlotList& before, SlotList& after) {
    after.fill(-1);
    int rowCount[2] = {0, 0};
    for (int r = 0; r < 2; ++r)
        for (int s = r; s < FudaList::MaxFuda; s += 2)
            if (before[s] != -1) after[r + 2 * rowCount[r]++] = before[s];
    const int a = rowCount[0], b = rowCount[1];
    // Lifted cards are held aside because source and destination slots can overlap, as slot 4 does
    // in that example.
    int moving[FudaList::MaxFuda];
    int movingCount = 0;
    int first = -1;
    if (a < b) {
        // Row 1 overhangs: its cards from column a on fill the slots from column a.
        for (int s = 2 * a + 1; s < FudaList::MaxFuda; s += 2)
            if (after[s] != -1) moving[movingCount++] = std::exchange(after[s], -1);
        first = 2 * a;
    } else if (b + 1 < a) {
        // Row 0 overhangs by two or more: its cards from column b + 1 on fill from column b, row 1.
        for (int s = 2 * b + 2; s < FudaList::MaxFuda; s += 2)
            if (after[s] != -1) moving[movingCount++] = std::exchange(after[s], -1);
        first = 2 * b + 1;
    }
    for (int i = 0; i < movingCount; ++i) after[first + i] = moving[i];
    return before != after;
}

bool KoikoiMain::LineupBafuda() {
    const SlotList before = _bafuda.Slots();
    SlotList after;
    const bool moved = LayoutBafuda(before, after);
    // Sent even when nothing moved, and before _bafuda takes the new layout; the return value
    // alone tells whether a card changed its slot.
    GameAction& action = NewAction(GameActionKind::LineupBafuda);
    action.ValueList0 = ToList(before);
    action.ValueList1 = ToList(after);
    Send(action);
    _bafuda.SetFudaList(after);
    return moved;
}

void KoikoiMain::ChangePlayer() {
    CurrentPlayer = 1 - Side(CurrentPlayer);
    // The side now to move has no card left, so nobody has finished the round and it is a draw.
    if (_tefuda[CurrentPlayer].GetCount() == 0) {
        Winner = 2;
        ChangeState(State::WaitShowResult);
        return;
    }
    ChangeState(CurrentPlayer == 1 ? State::WaitOpponent : State::PreWaitInput);
}

void KoikoiMain::FinishShowYaku() {
    if (_state != State::ShowYaku) return;
    const int count = _tefuda[Side(CurrentPlayer)].GetCount();
    // Koi-koi is offered only with a partly played hand. An empty hand has nothing to play on
    // with, and a full hand of 8 means a yaku from the deal; both win at once.
    if (count != 0 && count != 8) {
        if (CurrentPlayer == 1) {
            GameAction& a = NewAction(GameActionKind::ShowThinkCpu);
            a.ValueBool0 = true;
            Send(a);
            ChangeState(State::WaitKoikoiCpu);
        } else {
            // Sent before the state changes, and SetKoikoi ignores calls outside WaitSelectKoikoi,
            // so the answer has to come after this action has been delivered, not from within its
            // callback.
            Send(NewAction(GameActionKind::ShowKoikoiDialog));
            ChangeState(State::WaitSelectKoikoi);
        }
        return;
    }
    Winner = CurrentPlayer;
    ChangeState(State::ShowAgari);
}

void KoikoiMain::SetKoikoi(bool yesno) {
    if (_state != State::WaitSelectKoikoi) return;
    if (yesno) {
        // Koikoi keeps just the latest call: 1 here replaces a 2 from the opponent, and
        // UpdateShowResult doubles by whichever remains.
        Koikoi = 1;
        ChangeState(State::Koikoi);
        SendRecords(RecordsState::KoikoiOk);
    } else {
        ChangeState(State::Shoubu);
        SendRecords(RecordsState::KoikoiCancel);
    }
}

void KoikoiMain::UpdateWaitKoikoiCpu() {
    // The thinking sign goes at 1.0 s and the decision follows from 1.5 s, both scaled by the
    // speed option.
    if (_counter == 0 && _timer > GetAnimationSpeed(1.0f)) {
        _counter = 1;
        GameAction& a = NewAction(GameActionKind::ShowThinkCpu);
        a.ValueBool0 = false;
        Send(a);
    }
    const int count = _tefuda[Side(CurrentPlayer)].GetCount();
    const bool asks = count != 0 && count != 8;
    const bool due = _timer >= GetAnimationSpeed(1.5f);
    // Ready is asked on each call while a choice is open and told whether the delay is over; a
    // slow opponent holds the state here beyond 1.5 s.
    if (asks && !_opponent->Ready(*this, 1, due)) return;
    if (!due) return;
    if (asks && _opponent->SelectKoikoi(*this, 1)) {
        Koikoi = 2;
        Send(NewAction(GameActionKind::ShowKoikoi));
        SendRecords(RecordsState::KoikoiCountCpu);
        ChangeState(State::ShowKoikoi);
        return;
    }
    // Declining koi-koi, or having no choice to make, ends the round in favour of the side to
    // move.
    Winner = CurrentPlayer;
    ChangeState(State::ShowAgari);
}

}  // namespace koikoi

/*
 * Runs a round as a small state machine that stops in a phase whenever a choice is needed.
 * PlayHand notes the hand card's captures and goes on to Draw, which adds those of the drawn card;
 * FinishTurn then moves them to the pile, scores it and either offers koi-koi, ends the round or
 * passes the turn. Captured cards stay on the field until TakeAll, which is why the searches for a
 * drawn card skip the slot the hand card took. The target phases interrupt this path and
 * TakeTarget resumes it.
 */
#include "ai/LeanRound.h"

#include "match/KoikoiMain.h"
#include "rules/Fuda.h"
#include "rules/Yamafuda.h"

namespace koikoi::ai {

void LeanRound::Clear(bool tsukiHana) {
    *this = LeanRound{};
    // Empty places are -1, since 0 is a valid card id.
    for (auto& h : _hand) h.fill(-1);
    _field.fill(-1);
    _pile48.fill(-1);
    _tsukiHana = tsukiHana;
}

void LeanRound::Start(const std::array<int, 48>& order, int oya, bool tsukiHana, bool kuttukiTeshi) {
    Clear(tsukiHana);
    for (int p = 0; p < 48; ++p) _pile48[p] = static_cast<std::int8_t>(order[p]);
    const int ko = 1 - oya;
    // Twelve steps of two cards: the ko's hand, the field, the oya's hand.
    for (int step = 0; step < 12; ++step) {
        const int group = step % 3;
        for (int i = 0; i < 2; ++i) {
            // Step 7, for example, is group 1 and puts order[14] and order[15] into slots 4 and 5.
            const int slot = 2 * (step / 3) + i;
            const int card = order[2 * step + i];
            if (group == Yamafuda::Field)
                SetField(slot, card);
            else
                SetHand(group == Yamafuda::KoHand ? ko : oya, slot, card);
        }
    }
    // Three groups of eight cards are dealt, so drawing starts at position 24.
    _pileIndex = 24;
    _current = static_cast<std::int8_t>(oya);
    if (kuttukiTeshi) {
        // Side 0 is examined first and wins if both hands qualify.
        for (int side = 0; side < 2; ++side) {
            int months[13] = {};
            for (int s = 0; s < HandSlots; ++s) ++months[Fuda::GetMonth(_hand[side][s])];
            bool four = false, pairs = true;
            for (int m = 1; m <= 12; ++m) {
                four = four || months[m] == 4;
                pairs = pairs && (months[m] == 0 || months[m] == 2);
            }
            if (four || pairs) {
                // A dealt hand yaku (four of a month, or four pairs) wins six points at once.
                _current = static_cast<std::int8_t>(side);
                _winner = static_cast<std::int8_t>(side);
                // Points doubles totals above 6, so this pays exactly six.
                _pile[side].total = 6;
                _phase = Phase::Over;
                return;
            }
        }
    }
    // The opponent's slots run the way the view shows them.
    auto& h = _hand[1];
    for (int i = 0, j = _handCount[1] - 1; i < j; ++i, --j) std::swap(h[i], h[j]);
    _phase = Phase::PlayHand;
}

void LeanRound::SetHand(int side, int slot, int card) {
    // Filling an empty slot raises the count; replacing a card keeps it, and writing -1 does not
    // lower it. RemoveHand is the way to take a card out.
    if (_hand[side][slot] == -1 && card != -1) ++_handCount[side];
    _hand[side][slot] = static_cast<std::int8_t>(card);
}

void LeanRound::SetField(int slot, int card) {
    _field[slot] = static_cast<std::int8_t>(card);
}

void LeanRound::Capture(int side, int card) {
    _pile[side].Add(card);
}

void LeanRound::Rescore() {
    for (auto& p : _pile) p.Check(_tsukiHana);
}

bool LeanRound::Matches(int card) const {
    const int month = Fuda::GetMonth(card);
    for (int s = 0; s < FieldSlots; ++s)
        if (_field[s] != -1 && Fuda::GetMonth(_field[s]) == month) return true;
    return false;
}

// Leaves the matching slots in _found, lowest first, until the next call. A count of 2 means a
// real choice for the player; 1 and 3 are captured without asking, 3 taking the whole month.
void LeanRound::FindTargets(int card, int skipSlot) {
    _foundCount = 0;
    const int month = Fuda::GetMonth(card);
    for (int s = 0; s < FieldSlots && _foundCount < 3; ++s)
        if (s != skipSlot && _field[s] != -1 && Fuda::GetMonth(_field[s]) == month)
            _found[_foundCount++] = static_cast<std::int8_t>(s);
    // Two plain cards of the month are interchangeable: the lower slot without asking.
    if (_foundCount == 2 && Fuda::GetAttribute(_field[_found[0]]) == Fuda::GetAttribute(_field[_found[1]]))
        _foundCount = 1;
}

// Needs the _found of the current card. Ties go to the lowest slot, and -1 means there was no
// match.
int LeanRound::BestTarget() const {
    int best = -1, bestValue = -1;
    for (int i = 0; i < _foundCount; ++i) {
        const int value = Fuda::GetThinkScore(_field[_found[i]], _tsukiHana);
        if (value > bestValue) {
            best = _found[i];
            bestValue = value;
        }
    }
    return best;
}

// True when the field is full and no card outside skipSlot matches. The skipped slot still counts
// as occupied, because its card leaves the field in TakeAll.
bool LeanRound::NeedsFieldSpace(int card, int skipSlot) const {
    const int month = Fuda::GetMonth(card);
    for (int s = 0; s < FieldSlots; ++s) {
        if (_field[s] == -1) return false;
        if (s != skipSlot && Fuda::GetMonth(_field[s]) == month) return false;
    }
    return true;
}

// Closes the gap so that the cards stay in slots 0 to count - 1, which callers picking a slot
// below HandCount rely on. Later slots shift down by one: after slot 2 is played, the card of slot
// 3 is in slot 2.
void LeanRound::RemoveHand(int slot) {
    auto& h = _hand[_current];
    for (int s = slot; s + 1 < HandSlots; ++s) h[s] = h[s + 1];
    h[HandSlots - 1] = -1;
    --_handCount[_current];
}

// Uses the lowest free slot and drops the card silently if there is none, so callers test
// NeedsFieldSpace first.
void LeanRound::LayOnField(int card) {
    for (auto& f : _field) {
        if (f == -1) {
            f = static_cast<std::int8_t>(card);
            return;
        }
    }
}

void LeanRound::Take(int card, int fieldSlot) {
    _takes[_takeCount++] = static_cast<std::int8_t>(card);
    _takes[_takeCount++] = _field[fieldSlot];
}

void LeanRound::PlayHand(int slot) {
    const int card = _hand[_current][slot];
    _takeCount = 0;
    _handTaken = -1;
    FindTargets(card, -1);
    if (_foundCount == 2) {
        // The card stays in the hand while the choice is open; TakeTarget removes it through
        // _movingSlot.
        _moving = static_cast<std::int8_t>(card);
        _movingSlot = static_cast<std::int8_t>(slot);
        _targets = {_found[0], _found[1]};
        _phase = Phase::HandTarget;
        return;
    }
    if (_foundCount == 0) {
        if (NeedsFieldSpace(card, -1)) {
            EndDrawn();
            return;
        }
        RemoveHand(slot);
        LayOnField(card);
    } else {
        RemoveHand(slot);
        // Must come before Draw, whose own FindTargets overwrites _found.
        _handTaken = static_cast<std::int8_t>(BestTarget());
        _takes[_takeCount++] = static_cast<std::int8_t>(card);
        for (int i = 0; i < _foundCount; ++i) _takes[_takeCount++] = _field[_found[i]];
    }
    Draw();
}

void LeanRound::OpenHandTarget(int handSlot) {
    _takeCount = 0;
    _handTaken = -1;
    const int card = _hand[_current][handSlot];
    FindTargets(card, -1);
    _moving = static_cast<std::int8_t>(card);
    _movingSlot = static_cast<std::int8_t>(handSlot);
    _targets = {_found[0], _found[1]};
    _phase = Phase::HandTarget;
}

// Rebuilds the state Draw leaves when it stops for a choice. The drawn card must already be out of
// the pile count, as the index is not moved here.
void LeanRound::OpenDrawTarget(int drawn, const std::int8_t* takes, int takeCount, int handTakenSlot) {
    _takeCount = 0;
    for (int i = 0; i < takeCount; ++i) _takes[_takeCount++] = takes[i];
    _handTaken = static_cast<std::int8_t>(handTakenSlot);
    FindTargets(drawn, handTakenSlot);
    _moving = static_cast<std::int8_t>(drawn);
    _targets = {_found[0], _found[1]};
    _phase = Phase::DrawTarget;
}

void LeanRound::TakeTarget(int fieldSlot) {
    if (_phase == Phase::HandTarget) {
        RemoveHand(_movingSlot);
        _handTaken = static_cast<std::int8_t>(fieldSlot);
        Take(_moving, fieldSlot);
        Draw();
    } else {
        Take(_moving, fieldSlot);
        FinishTurn();
    }
}

// Needs a card left in the pile. A dealt round has 16 hand cards and thus at most 16 draws from a
// pile of 24, so the index stops at 40 or earlier.
void LeanRound::Draw() {
    const int top = _pile48[_pileIndex];
    // Tested before the index moves, so a card that ends the round undrawn still counts in
    // PileLeft.
    if (NeedsFieldSpace(top, _handTaken)) {
        EndDrawn();
        return;
    }
    ++_pileIndex;
    FindTargets(top, _handTaken);
    if (_foundCount == 2) {
        _moving = static_cast<std::int8_t>(top);
        _targets = {_found[0], _found[1]};
        _phase = Phase::DrawTarget;
        return;
    }
    if (_foundCount == 0) {
        LayOnField(top);
    } else {
        // The hand card and the drawn card can each bring three field cards, at most 2 * 4 = 8
        // entries, which is the size of _takes.
        _takes[_takeCount++] = static_cast<std::int8_t>(top);
        for (int i = 0; i < _foundCount; ++i) _takes[_takeCount++] = _field[_found[i]];
    }
    FinishTurn();
}

void LeanRound::TakeAll() {
    LeanPile& pile = _pile[_current];
    for (int i = 0; i < _takeCount; ++i) {
        const int card = _takes[i];
        pile.Add(card);
        // Cards are found by id, not slot. The played or drawn card itself is usually not on the
        // field, and then nothing is cleared for it.
        for (auto& f : _field) {
            if (f == card) {
                f = -1;
                break;
            }
        }
    }
    _takeCount = 0;
    // The engine re-lays the field until no card moves.
    KoikoiMain::SlotList before, after;
    for (int s = 0; s < FieldSlots; ++s) before[s] = _field[s];
    while (KoikoiMain::LayoutBafuda(before, after)) before = after;
    for (int s = 0; s < FieldSlots; ++s) _field[s] = static_cast<std::int8_t>(before[s]);
}

void LeanRound::FinishTurn() {
    TakeAll();
    if (_pile[_current].Check(_tsukiHana)) {
        // With cards left the side must choose; on an empty hand there is nothing to go on with.
        if (_handCount[_current] != 0) {
            _phase = Phase::Koikoi;
        } else {
            _winner = _current;  // the last card made a yaku: the round is won
            _phase = Phase::Over;
        }
        return;
    }
    NextPlayer();
}

void LeanRound::EndDrawn() {
    // A card that matches nothing cannot be laid on a full field: the round is drawn, after the
    // hand card's capture of this turn is taken.
    if (_takeCount > 0) {
        TakeAll();
        _pile[_current].Check(_tsukiHana);
    }
    _winner = 2;
    _phase = Phase::Over;
}

void LeanRound::NextPlayer() {
    _current = static_cast<std::int8_t>(1 - _current);
    // The sides alternate, so an empty hand here means both have played out without a winner.
    if (_handCount[_current] == 0) {
        _winner = 2;
        _phase = Phase::Over;
        return;
    }
    _phase = Phase::PlayHand;
}

void LeanRound::DecideKoikoi(bool koikoi) {
    if (koikoi) {
        // Holds the latest caller (1 for side 0, 2 for side 1) and replaces an earlier call by the
        // other side.
        _koikoi = static_cast<std::int8_t>(_current == 0 ? 1 : 2);
        NextPlayer();
    } else {
        _winner = _current;
        _phase = Phase::Over;
    }
}

int LeanRound::Points() const {
    if (_winner != 0 && _winner != 1) return 0;
    int m = _pile[_winner].total;
    const bool against = (_winner == 1 && _koikoi == 1) || (_winner == 0 && _koikoi == 2);
    // The test uses the total before any doubling: 5 against a caller gives 10, not 20, while 7
    // gives 14, or 28 against a caller.
    if (m > 6) m *= 2;
    if (against) m *= 2;
    return m;
}

int LeanRound::ValueFor(int side) const {
    if (_winner != 0 && _winner != 1) return 0;
    return _winner == side ? Points() : -Points();
}

}  // namespace koikoi::ai

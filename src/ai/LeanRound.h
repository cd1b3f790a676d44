// The rollouts' copy of one round's rules: the deal, a turn (hand card, draw, captures, field
// re-layout), the koi-koi choice, the drawn round and the round's points, with no frame loop, no
// action stream and no allocation. It agrees card for card with the match engine's round (a test
// plays the same rounds through both): same slots, same automatic choices, same results.
// A value type: the search copies it to try a move.
#pragma once

#include <array>
#include <cstdint>

#include "ai/LeanPile.h"

namespace koikoi::ai {

class LeanRound {
public:
    enum class Phase : std::int8_t { PlayHand, HandTarget, DrawTarget, Koikoi, Over };
    static constexpr int HandSlots = 8;
    static constexpr int FieldSlots = 14;

    // Deals positions 0 to 23 of `order` as the engine does, `oya` playing first; with
    // `kuttukiTeshi` a dealt hand yaku ends the round at once.
    void Start(const std::array<int, 48>& order, int oya, bool tsukiHana, bool kuttukiTeshi);

    Phase GetPhase() const { return _phase; }
    int Current() const { return _current; }
    // The choices of the current phase. PlayHand: a hand slot holding a card. HandTarget and
    // DrawTarget: a field slot of Targets(). Koikoi: true to go on.
    void PlayHand(int slot);
    void TakeTarget(int fieldSlot);
    void DecideKoikoi(bool koikoi);

    // ---- state ----
    int Hand(int side, int slot) const { return _hand[side][slot]; }
    int HandCount(int side) const { return _handCount[side]; }
    int Field(int slot) const { return _field[slot]; }
    const LeanPile& Pile(int side) const { return _pile[side]; }
    int PileLeft() const { return 48 - _pileIndex; }
    int Koikoi() const { return _koikoi; }
    // The moving card and its two candidate field slots in a target phase.
    int MovingCard() const { return _moving; }
    const std::array<std::int8_t, 2>& Targets() const { return _targets; }
    // Whether `card` in hand has a field card of its month.
    bool Matches(int card) const;

    // ---- result (phase Over) ----
    int Winner() const { return _winner; }  // 0, 1, or 2 for a drawn round
    // The winner's points with the doublings (7 or more count twice, twice again against a side
    // that called koi-koi); 0 for a drawn round.
    int Points() const;
    // Points() seen from `side`: positive when it won, negative when it lost.
    int ValueFor(int side) const;

    // ---- set-up from a position (the search's worlds) ----
    void Clear(bool tsukiHana);
    void SetHand(int side, int slot, int card);
    void SetField(int slot, int card);
    void Capture(int side, int card);  // adds to a pile without scoring (call Rescore after)
    void Rescore();
    void SetPile(int position, int card) { _pile48[position] = static_cast<std::int8_t>(card); }
    void SetPileLeft(int left) { _pileIndex = static_cast<std::int8_t>(48 - left); }
    void SetTurn(int current, int koikoi) {
        _current = static_cast<std::int8_t>(current);
        _koikoi = static_cast<std::int8_t>(koikoi);
    }
    // Opens a decision at a position: PlayHand or Koikoi need nothing more; HandTarget needs the
    // hand slot; DrawTarget needs the drawn card, the hand card's captures of this turn and the
    // slot the hand card took (or -1).
    void OpenPlayHand() { _phase = Phase::PlayHand; }
    void OpenKoikoi() { _phase = Phase::Koikoi; }
    void OpenHandTarget(int handSlot);
    void OpenDrawTarget(int drawn, const std::int8_t* takes, int takeCount, int handTakenSlot);

private:
    void FindTargets(int card, int skipSlot);
    int BestTarget() const;
    bool NeedsFieldSpace(int card, int skipSlot) const;
    void RemoveHand(int slot);
    void LayOnField(int card);
    void Take(int card, int fieldSlot);
    void Draw();
    void TakeAll();
    void FinishTurn();
    void EndDrawn();
    void NextPlayer();

    std::array<std::array<std::int8_t, HandSlots>, 2> _hand{};
    std::array<std::int8_t, 2> _handCount{};
    std::array<std::int8_t, FieldSlots> _field{};
    std::array<std::int8_t, 48> _pile48{};
    std::int8_t _pileIndex = 48;
    std::array<LeanPile, 2> _pile{};
    // this turn: the cards to capture, the field slot the hand card took, the moving card
    std::array<std::int8_t, 8> _takes{};
    std::int8_t _takeCount = 0;
    std::int8_t _handTaken = -1;
    std::int8_t _moving = -1;
    std::int8_t _movingSlot = -1;
    std::array<std::int8_t, 3> _found{};
    std::int8_t _foundCount = 0;
    std::array<std::int8_t, 2> _targets{-1, -1};
    std::int8_t _current = 0;
    std::int8_t _koikoi = 0;
    std::int8_t _winner = -1;
    Phase _phase = Phase::Over;
    bool _tsukiHana = false;
};

}  // namespace koikoi::ai

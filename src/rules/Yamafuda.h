// The draw pile of one round: the order of all 48 card ids and a read position. It shuffles
// with the game generator, refuses deals with four cards of one month together, and can move
// one strong card out of the opponent's opening hand.
#pragma once

#include <array>
#include <span>
#include <string>

#include "rules/Constant.h"

namespace koikoi {

class Yamafuda {
public:
    // The deal rigging to apply. `Oya`/`Ko` name the opponent's seat in the coming round; the
    // `Sakazuki` bit prefers moving the sake cup over a light.
    enum class Cheat : int { None = 0, Oya = 1, Ko = 2, Sakazuki = 4, OyaSakazuki = 5, KoSakazuki = 6 };

    // Deal groups of positions 0 to 23: group (p % 6) / 2.
    enum DealGroup : int { KoHand = 0, Field = 1, OyaHand = 2 };
    static constexpr std::array<int, 8> KoHandPositions = {0, 1, 6, 7, 12, 13, 18, 19};
    static constexpr std::array<int, 8> OyaHandPositions = {4, 5, 10, 11, 16, 17, 22, 23};
    static constexpr int DealCount = 24;

    // The order starts as 48 zeros; the engine calls Initialize once.
    Yamafuda() { _fudaOrder.fill(0); }

    void Initialize();
    // Prepares the deck for a round. Returns what the rigging moved out of the opponent's hand:
    // 0 nothing, 1 a light, 2 the sake cup (the value the records keep in AdjustCount[2]).
    int InitYamafuda(Cheat cheat, bool kuttukiTeshi) { return Shuffle(cheat, kuttukiTeshi); }
    int Shuffle(Cheat cheat, bool kuttukiTeshi);

    // The card at the read position, advancing it; 0 once the pile is exhausted.
    int TakeFuda();
    // The card taken last; 0 before the first take.
    int PreviousFuda() const;
    int GetFudaOrder(int index) const;
    void SwapFuda(int n, int m);
    void GetFudaOrder(std::span<int> fudaOrder) const;
    void SetFudaOrder(std::span<const int> fudaOrder);
    int GetFudaIndex() const { return _fudaIndex; }
    void SetFudaIndex(int index) { _fudaIndex = index; }
    std::string GetFudaString() const;

    const std::array<int, Constant::FudaNum>& Order() const { return _fudaOrder; }

    // One pass of the shuffle: every element leaves its place (Sattolo's algorithm).
    static void Shuffle(std::span<int> array);
    bool CheckFourCards(bool kuttukiTeshi) const;
    int AdjustDifficulty(Cheat cheat);

private:
    std::array<int, Constant::FudaNum> _fudaOrder;
    int _fudaIndex = 0;
};

}  // namespace koikoi

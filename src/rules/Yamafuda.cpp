/*
 * Builds the card order for a round and hands the cards out one by one. Shuffle restarts from the
 * sorted deck, mixes it until the deal is acceptable, applies the rigging and rewinds the read
 * position; TakeFuda then walks through the order. The first 24 positions are the opening deal,
 * split by position among the two hands and the field, so swapping positions changes who gets a
 * card.
 */
#include "rules/Yamafuda.h"

#include <algorithm>
#include <numeric>

#include "rules/Fuda.h"
#include "rules/GameRandom.h"

namespace koikoi {

void Yamafuda::Initialize() {
    std::iota(_fudaOrder.begin(), _fudaOrder.end(), 0);
}

void Yamafuda::Shuffle(std::span<int> array) {
    GameRandom& random = GameRandom::Instance();
    for (int i = static_cast<int>(array.size()); i >= 2; --i) {
        const int j = random.Range(0, i);
        std::swap(array[j], array[i - 1]);
    }
}

int Yamafuda::Shuffle(Cheat cheat, bool kuttukiTeshi) {
    Initialize();
    do {
        Shuffle(_fudaOrder);
        Shuffle(_fudaOrder);
    } while (CheckFourCards(kuttukiTeshi));
    int adjusted = 0;
    // Rigging follows the loop because another shuffle would scatter the card it moved.
    if (cheat != Cheat::None) adjusted = AdjustDifficulty(cheat);
    _fudaIndex = 0;
    return adjusted;
}

bool Yamafuda::CheckFourCards(bool kuttukiTeshi) const {
    int counts[3][13] = {};
    for (int p = 0; p < DealCount; ++p) {
        // Cards are dealt in twos, repeating every six positions: position 15 gives 15 % 6 = 3 and
        // 3 / 2 = 1, the field.
        const int group = (p % 6) / 2;
        // With the hand yaku in play, four of a month in a hand is a scoring deal, so only the
        // field is checked.
        if (kuttukiTeshi && group != Field) continue;
        if (++counts[group][Fuda::GetMonth(_fudaOrder[p])] >= 4) return true;
    }
    return false;
}

int Yamafuda::AdjustDifficulty(Cheat cheat) {
    if (cheat == Cheat::None) return 0;
    const bool ko = cheat == Cheat::Ko || cheat == Cheat::KoSakazuki;
    const auto& positions = ko ? KoHandPositions : OyaHandPositions;
    GameRandom& random = GameRandom::Instance();
    if (cheat == Cheat::OyaSakazuki || cheat == Cheat::KoSakazuki) {
        for (int p : positions) {
            if (Fuda::Has(_fudaOrder[p], Fuda::YakuFlag::Sakazuki)) {
                // The partner lies at position 24 or later, so the field and the other hand stay
                // as dealt.
                SwapFuda(p, DealCount + random.Range(0, 24));
                return 2;
            }
        }
    }
    // Also reached when the cup was preferred but is not in this hand. The first match in position
    // order is moved and the search ends, so at most one card leaves the hand.
    for (int p : positions) {
        const int card = _fudaOrder[p];
        const bool light = Fuda::Is(card, Fuda::Kind::Hikari);
        if (light || Fuda::Has(card, Fuda::YakuFlag::Sakazuki)) {
            SwapFuda(p, DealCount + random.Range(0, 24));
            return light ? 1 : 2;
        }
    }
    return 0;
}

int Yamafuda::TakeFuda() {
    // 0 is also a card id, so the result alone does not show that the pile is empty; the read
    // position does.
    if (_fudaIndex > Constant::FudaNum - 1 || _fudaIndex < 0) return 0;
    return _fudaOrder[_fudaIndex++];
}

int Yamafuda::PreviousFuda() const {
    if (_fudaIndex < 1 || _fudaIndex > Constant::FudaNum) return 0;
    return _fudaOrder[_fudaIndex - 1];
}

int Yamafuda::GetFudaOrder(int index) const {
    if (index < 0 || index > Constant::FudaNum - 1) return -1;
    return _fudaOrder[index];
}

void Yamafuda::SwapFuda(int n, int m) {
    // The checked access throws std::out_of_range for a bad position.
    std::swap(_fudaOrder.at(n), _fudaOrder.at(m));
}

void Yamafuda::GetFudaOrder(std::span<int> fudaOrder) const {
    std::copy_n(_fudaOrder.begin(), std::min(fudaOrder.size(), _fudaOrder.size()), fudaOrder.begin());
}

// A shorter list replaces only the front of the order, and the read position stays where it is.
void Yamafuda::SetFudaOrder(std::span<const int> fudaOrder) {
    std::copy_n(fudaOrder.begin(), std::min(fudaOrder.size(), _fudaOrder.size()), _fudaOrder.begin());
}

std::string Yamafuda::GetFudaString() const {
    std::string out;
    for (int i = 0; i < Constant::FudaNum; ++i) {
        if (i) out += ',';
        out += std::to_string(_fudaOrder[i]);
    }
    return out;
}

}  // namespace koikoi

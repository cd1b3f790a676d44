/*
 * Keeps a captured pile as cards sorted by kind, with running counts and flags updated on every
 * Add, so evaluation need not rescan the cards. CheckYaku saves the previous yaku record, has Yaku
 * rebuild the current one from the pile, then compares the two entry by entry to find what is new.
 * LookAhead reaches the same answers from a copy of the counts alone. Adding cards does not
 * evaluate the pile: the yaku record stays as it was until the next check.
 */
#include "rules/Torifuda.h"

#include "rules/Fuda.h"

namespace koikoi {

void Torifuda::Clear() {
    _ame = _sakazuki = _tsuki = _sakura = -1;
    _allCount = _hikariCount = _tansatsuCount = _taneCount = _kasuCount = 0;
    _aotanCount = _akatanCount = _inoshikaCount = 0;
    _hikari.fill(-1);
    _tansatsu.fill(-1);
    _tane.fill(-1);
    _kasu.fill(-1);
    _month.fill(0);
    _yaku.Clear();
}

void Torifuda::Add(int index) {
    if (!Fuda::IsCard(index)) return;
    bool added = false;
    switch (Fuda::GetKind(index)) {
        case Fuda::Kind::Hikari:
        case Fuda::Kind::Ame:
            added = Append(_hikari, _hikariCount, index);
            if (added && Fuda::Is(index, Fuda::Kind::Ame)) _ame = index;
            if (added && Fuda::Is(index, Fuda::Kind::Hikari)) {
                if (Fuda::GetMonth(index) == 3) _sakura = index;
                if (Fuda::GetMonth(index) == 8) _tsuki = index;
            }
            break;
        case Fuda::Kind::Tane:
            added = Append(_tane, _taneCount, index);
            if (added && Fuda::Has(index, Fuda::YakuFlag::Inoshikachou)) ++_inoshikaCount;
            if (added && Fuda::Has(index, Fuda::YakuFlag::Sakazuki)) _sakazuki = index;
            break;
        case Fuda::Kind::Tansatsu:
            added = Append(_tansatsu, _tansatsuCount, index);
            if (added && Fuda::Has(index, Fuda::YakuFlag::Akatan))
                ++_akatanCount;
            else if (added && Fuda::Has(index, Fuda::YakuFlag::Aotan))
                ++_aotanCount;
            break;
        case Fuda::Kind::Kasu:
            added = Append(_kasu, _kasuCount, index);
            break;
        default:
            break;
    }
    // A card refused by a full kind array must leave the totals alone, so _allCount stays the sum
    // of the four kind counts.
    if (!added) return;
    // The id passed IsCard, so its month is 1 to 12 and the index 0 to 11.
    ++_month[Fuda::GetMonth(index) - 1];
    ++_allCount;
}

// The switch has to stay in step with Add, or a predicted capture would differ from the real one.
Torifuda::Outlook Torifuda::LookAhead(std::span<const int> cards, bool tsukiHana) const {
    // The counts Add would leave, kind array capacities included.
    Yaku::PileCounts counts = Counts();
    for (int card : cards) {
        if (!Fuda::IsCard(card)) continue;
        switch (Fuda::GetKind(card)) {
            case Fuda::Kind::Hikari:
            case Fuda::Kind::Ame:
                // This break leaves the switch, not the loop: the card is skipped, flags included,
                // and the next one is still counted.
                if (counts.lights >= Hikari) break;
                ++counts.lights;
                if (Fuda::Is(card, Fuda::Kind::Ame)) counts.rain = true;
                if (Fuda::Is(card, Fuda::Kind::Hikari) && Fuda::GetMonth(card) == 3) counts.cherry = true;
                if (Fuda::Is(card, Fuda::Kind::Hikari) && Fuda::GetMonth(card) == 8) counts.moon = true;
                break;
            case Fuda::Kind::Tane:
                if (counts.animals >= Tane) break;
                ++counts.animals;
                if (Fuda::Has(card, Fuda::YakuFlag::Inoshikachou)) ++counts.boarDeerButterflies;
                if (Fuda::Has(card, Fuda::YakuFlag::Sakazuki)) counts.sakeCup = true;
                break;
            case Fuda::Kind::Tansatsu:
                if (counts.ribbons >= Tansatsu) break;
                ++counts.ribbons;
                if (Fuda::Has(card, Fuda::YakuFlag::Akatan))
                    ++counts.redPoem;
                else if (Fuda::Has(card, Fuda::YakuFlag::Aotan))
                    ++counts.blue;
                break;
            case Fuda::Kind::Kasu:
                if (counts.plain < Kasu) ++counts.plain;
                break;
            default:
                break;
        }
    }
    const Yaku::Points points = Yaku::Score(counts, tsukiHana);
    Outlook outlook;
    for (int kind = 0; kind < Yaku::MaxKind; ++kind) {
        const int before = _yaku.GetYakuInfo(kind).monsuu;
        outlook.monsuu += points[kind];
        // A kind can also lose points. With three red poem and two blue ribbons, Akatan has 7 and
        // Tan 1; a third blue ribbon gives AkaAotan 10, Tan 2 and Akatan 0, so newMonsuu is 10 + 1
        // - 7 = 4.
        if (points[kind] != before) {
            outlook.newMonsuu += points[kind] - before;
            if (points[kind] > 0) outlook.newYaku = true;
        }
    }
    return outlook;
}

bool Torifuda::CheckYaku(bool tsukiHana) {
    // The copy must come before the evaluation overwrites _yaku. A second call with no card added
    // in between finds both records equal and returns false.
    _prevYaku.Copy(_yaku);
    _yaku.CheckYaku(*this, tsukiHana);
    return GetNewYakuCount() > 0;
}

bool Torifuda::CheckTefudaYaku(const FudaList& tefuda) {
    // An empty baseline makes whatever the hand scores count as new.
    _prevYaku.Clear();
    _yaku.CheckTefudaYaku(tefuda);
    return GetNewYakuCount() > 0;
}

int Torifuda::GetNewYakuCount() {
    // Both results are rebuilt from the two records, so repeated calls give the same answer until
    // the next evaluation.
    _lastYaku.Clear();
    _yakuList.clear();
    int count = 0;
    for (int kind = 0; kind < Yaku::MaxKind; ++kind) {
        const auto& current = _yaku.GetYakuInfo(kind);
        // A yaku that fell to 0 differs too but is not listed; one that grew is listed with its
        // full points, not the gain.
        if (current.monsuu != _prevYaku.GetYakuInfo(kind).monsuu && current.monsuu > 0) {
            _lastYaku.SetYakuInfo(kind, current);
            _yakuList.push_back((kind << 16) | current.monsuu);
            ++count;
        }
    }
    return count;
}

int Torifuda::GetNewYakuMonsuu() const {
    int sum = 0;
    for (int kind = 0; kind < Yaku::MaxKind; ++kind) {
        const int now = _yaku.GetYakuInfo(kind).monsuu;
        const int before = _prevYaku.GetYakuInfo(kind).monsuu;
        // Losses are subtracted here, unlike in GetNewYakuCount, so a yaku replaced by a better
        // one adds only the difference.
        if (now != before) sum += now - before;
    }
    return sum;
}

void Torifuda::GetFudaList(std::span<int> fudaList) const {
    size_t n = 0;
    auto put = [&](int card) {
        if (n < fudaList.size()) fudaList[n++] = card;
    };
    for (int i = 0; i < _hikariCount; ++i) put(_hikari[i]);
    for (int i = 0; i < _tansatsuCount; ++i) put(_tansatsu[i]);
    for (int i = 0; i < _taneCount; ++i) put(_tane[i]);
    for (int i = 0; i < _kasuCount; ++i) put(_kasu[i]);
    put(-1);
}

// Adds to what the pile already holds; call Clear first to replace it.
void Torifuda::SetFudaList(std::span<const int> fudaList) {
    for (int card : fudaList) {
        if (card == -1) break;
        Add(card);
    }
}

}  // namespace koikoi

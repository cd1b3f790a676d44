/*
 * Turns a captured pile or a dealt hand into points and card lists per yaku. For a pile, Score
 * works out the points from counts alone, and CheckYaku then fills the lists from the pile's kind
 * arrays; keeping the points in Score lets the look-ahead share the same rules. Dealt hands take a
 * separate path through CheckTefudaYaku, which sets at most one entry. Both evaluations discard
 * the earlier contents and refresh the stored total once an entry is set.
 */
#include "rules/Yaku.h"

#include "rules/Fuda.h"
#include "rules/FudaList.h"
#include "rules/Torifuda.h"

namespace koikoi {

void Yaku::Clear() {
    monsuu = 0;
    for (auto& info : _yaku) {
        info.monsuu = 0;
        info.fuda.clear();
    }
}

void Yaku::SumMonsuu() {
    monsuu = 0;
    for (const auto& info : _yaku) monsuu += info.monsuu;
}

Yaku::Points Yaku::Score(const PileCounts& pile, bool tsukiHana) {
    // Zero-initialised, so kinds no rule below reaches, Teshi and Kuttuki among them, score 0.
    Points points{};
    // Lights: the rain light spoils three lights and lowers four.
    if (!pile.rain)
        points[Hikari] = pile.lights == 3 ? 5 : pile.lights == 4 ? 8 : 0;
    else
        points[Hikari] = pile.lights == 4 ? 7 : pile.lights == 5 ? 10 : 0;

    // Sake yaku, only under the house rule.
    if (tsukiHana && pile.sakeCup) {
        if (pile.moon) points[Tsukimi] = 5;
        if (pile.cherry) points[Hanami] = 5;
    }

    // Red poem and blue ribbons, the other ribbons adding a point each; five ribbons make Tan.
    if (pile.ribbons >= 3) {
        // p counts ribbons with neither flag. Three red poem, one blue and one other ribbon give
        // Akatan 5 + 1 + 1 = 7, and the five ribbons also give Tan 1. The three colour yaku
        // exclude each other; Tan does not.
        const int a = pile.redPoem, b = pile.blue, p = pile.ribbons - pile.redPoem - pile.blue;
        if (a == 3 && b == 3)
            points[AkaAotan] = 10 + p;
        else if (a == 3)
            points[Akatan] = 5 + p + b;
        else if (b == 3)
            points[Aotan] = 5 + p + a;
        if (pile.ribbons >= 5) points[Tan] = pile.ribbons - 4;
    }

    // Animals.
    if (pile.animals >= 3) {
        // The three named cards plus two other animals give 5 + 5 - 3 = 7 here and 1 more for
        // Tane.
        if (pile.boarDeerButterflies == 3) points[Inoshika] = 5 + pile.animals - pile.boarDeerButterflies;
        if (pile.animals >= 5) points[Tane] = pile.animals - 4;
    }

    // Plain cards; the sake cup always counts as one.
    const int plainCount = pile.plain + (pile.sakeCup ? 1 : 0);
    // Nine plain cards and the sake cup make 10, worth 1 point. The cup still counts as an animal
    // above.
    if (plainCount >= 10) points[Kasu] = plainCount - 9;
    return points;
}

void Yaku::CheckYaku(const Torifuda& torifuda, bool tsukiHana) {
    const Points points = Score(torifuda.Counts(), tsukiHana);
    for (int kind = 0; kind < MaxKind; ++kind) {
        _yaku[kind].monsuu = points[kind];
        _yaku[kind].fuda.clear();
    }

    // The card lists of the entries.
    const int lights = torifuda.HikariCount();
    if (points[Hikari] > 0) _yaku[Hikari].fuda.Append(torifuda.HikariFuda(), lights);
    if (points[Tsukimi] > 0) {
        _yaku[Tsukimi].fuda.push_back(torifuda.Tsuki());
        _yaku[Tsukimi].fuda.push_back(torifuda.Sakazuki());
    }
    if (points[Hanami] > 0) {
        _yaku[Hanami].fuda.push_back(torifuda.Sakura());
        _yaku[Hanami].fuda.push_back(torifuda.Sakazuki());
    }

    // Ribbons: red poem and blue ribbons to their entries, every ribbon to Tan.
    const int ribbons = torifuda.TansatsuCount();
    // From three ribbons on, the red, blue and Tan lists are filled even where the entry scores 0,
    // so monsuu, not the list, tells whether a yaku is made.
    if (ribbons >= 3) {
        FudaVector& red = _yaku[Akatan].fuda;
        FudaVector& blue = _yaku[Aotan].fuda;
        CardVector<Torifuda::Tansatsu, std::int8_t> plain;
        const int* cards = torifuda.TansatsuFuda();
        for (int i = 0; i < ribbons; ++i) {
            const Fuda::YakuFlag flag = Fuda::GetYakuFlag(cards[i]);
            if (flag == Fuda::YakuFlag::Akatan)
                red.push_back(cards[i]);
            else if (flag == Fuda::YakuFlag::Aotan)
                blue.push_back(cards[i]);
            else
                plain.push_back(cards[i]);
        }
        _yaku[Tan].fuda.Append(cards, ribbons);
        if (points[AkaAotan] > 0) {
            FudaVector& both = _yaku[AkaAotan].fuda;
            both.Append(plain);
            both.Append(blue);
            both.Append(red);
        } else if (points[Akatan] > 0) {
            // The scoring colour leads its list and the other ribbons follow, matching the cards
            // its points count.
            red.Append(blue);
            red.Append(plain);
        } else if (points[Aotan] > 0) {
            blue.Append(red);
            blue.Append(plain);
        }
    }

    // Animals.
    const int animals = torifuda.TaneCount();
    if (animals >= 3) {
        CardVector<Torifuda::Tane, std::int8_t> others;
        const int* cards = torifuda.TaneFuda();
        FudaVector& inoshika = _yaku[Inoshika].fuda;
        for (int i = 0; i < animals; ++i) {
            if (Fuda::Has(cards[i], Fuda::YakuFlag::Inoshikachou))
                inoshika.push_back(cards[i]);
            else
                others.push_back(cards[i]);
        }
        _yaku[Tane].fuda.Append(cards, animals);
        if (points[Inoshika] > 0) {
            // Replaces capture order with a fixed one. Only these three ids carry the flag, so a
            // scoring pile holds them all.
            static constexpr int kBoarDeerButterflies[3] = {24, 36, 20};
            inoshika.clear();
            inoshika.Append(kBoarDeerButterflies, 3);
            inoshika.Append(others);
        }
    }

    if (points[Kasu] > 0) {
        auto& entry = _yaku[Kasu];
        // The cup is stored among the animals, so it is added separately; with all 24 plain cards
        // the list reaches its capacity of 25.
        if (torifuda.IsHasSakazuki()) entry.fuda.push_back(torifuda.Sakazuki());
        entry.fuda.Append(torifuda.KasuFuda(), torifuda.KasuCount());
    }

    SumMonsuu();
}

bool Yaku::CheckTefudaYaku(const FudaList& tefuda) {
    Clear();
    if (tefuda.GetCount() != 8) return false;
    int months[13] = {};
    for (int s = 0; s < 8; ++s) {
        const int card = tefuda.GetFuda(s);
        const int m = Fuda::GetMonth(card);
        // Month 0 collects ids outside the table, such as an empty slot's -1, and must not pass as
        // four of a month. The first month to reach four decides the result.
        if (++months[m] == 4 && m != 0) {
            auto& entry = _yaku[Teshi];
            entry.monsuu = 6;
            for (int t = 0; t < 8; ++t)
                if (Fuda::GetMonth(tefuda.GetFuda(t)) == m) entry.fuda.push_back(tefuda.GetFuda(t));
            SumMonsuu();
            return true;
        }
    }
    // Eight cards with each month at 0 or 2, and none in month 0, can only be four pairs.
    for (int m = 1; m <= 12; ++m)
        if (months[m] != 0 && months[m] != 2) return false;
    if (months[0] != 0) return false;
    auto& entry = _yaku[Kuttuki];
    entry.monsuu = 6;
    int first[13];
    for (int& f : first) f = -1;
    for (int s = 0; s < 8; ++s) {
        const int card = tefuda.GetFuda(s);
        const int m = Fuda::GetMonth(card);
        if (first[m] == -1) {
            first[m] = card;
        } else {
            // A pair is written when its second card turns up, so partners sit side by side in the
            // list even if they were apart in the hand.
            entry.fuda.push_back(first[m]);
            entry.fuda.push_back(card);
        }
    }
    SumMonsuu();
    return true;
}

}  // namespace koikoi

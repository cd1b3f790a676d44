#include "ai/PlayoutPolicy.h"

#include <bit>

#include "rules/Fuda.h"

namespace koikoi::ai {
namespace {

// The card values without the house rule: the policy need not be exact, only quick and sensible.
int Value(int card) {
    return Fuda::GetThinkScore(card, false);
}

// The points `pile` gains with card `a` and, unless it is -1, card `b`.
int Gain(const LeanPile& pile, int a, int b, bool tsukiHana) {
    LeanPile p = pile;
    const int before = p.total;
    p.Add(a);
    if (b >= 0) p.Add(b);
    p.Check(tsukiHana);
    return p.total - before;
}

// What `card` is worth to `pile` beyond its value: the third card of a set of three, a third light.
int Progress(const LeanPile& pile, int card) {
    int p = 0;
    if (Fuda::Has(card, Fuda::YakuFlag::Akatan) && pile.red == 2) p += 8;
    if (Fuda::Has(card, Fuda::YakuFlag::Aotan) && pile.blue == 2) p += 8;
    if (Fuda::Has(card, Fuda::YakuFlag::Inoshikachou) && pile.boar == 2) p += 8;
    if (Fuda::Is(card, Fuda::Kind::Hikari) && pile.lights >= 2) p += 8;
    return p;
}

// A field card taken by `card` of the side to move: worth it to the side, and kept from the other.
int TakeScore(const LeanRound& round, int card, int field) {
    const LeanPile& own = round.Pile(round.Current());
    const LeanPile& other = round.Pile(1 - round.Current());
    const bool tsukiHana = round.TsukiHana();
    return Value(field) + 12 * Gain(own, card, field, tsukiHana) + Progress(own, field) +
           12 * Gain(other, field, -1, tsukiHana) + Progress(other, field);
}

// What laying hand slot `slot` on the field may give the other side.
int LayCost(const LeanRound& round, int slot) {
    const int side = round.Current();
    const int card = round.Hand(side, slot);
    const int month = Fuda::GetMonth(card);
    const LeanPile& other = round.Pile(1 - side);
    const std::uint64_t monthCards = std::uint64_t{15} << (4 * (month - 1));
    if (std::popcount((round.Pile(side).cards | other.cards) & monthCards) == 3) return -20;  // no one can take it
    int cost = Value(card) + 12 * Gain(other, card, -1, round.TsukiHana()) + Progress(other, card);
    for (int s = 0; s < round.HandCount(side); ++s)
        if (s != slot && Fuda::GetMonth(round.Hand(side, s)) == month) return cost - 3;  // the pair can take it back
    return cost;
}

}  // namespace

int PlayoutPolicy::ChooseHand(const LeanRound& round, SearchRandom& random) {
    const int side = round.Current();
    const int n = round.HandCount(side);
    if ((random.Next() & 7) == 0) return random.Below(n);
    constexpr int kNone = -100000;
    int best = 0, bestScore = kNone;
    for (int s = 0; s < n; ++s) {
        const int card = round.Hand(side, s);
        const int month = Fuda::GetMonth(card);
        int score = kNone;
        for (int f = 0; f < LeanRound::FieldSlots; ++f) {
            const int field = round.Field(f);
            if (field == -1 || Fuda::GetMonth(field) != month) continue;
            const int v = 100 + Value(card) + Progress(round.Pile(side), card) + TakeScore(round, card, field);
            if (v > score) score = v;
        }
        if (score == kNone) score = -LayCost(round, s);
        if (score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

int PlayoutPolicy::ChooseTarget(const LeanRound& round) {
    const auto& t = round.Targets();
    const int card = round.MovingCard();
    return TakeScore(round, card, round.Field(t[1])) > TakeScore(round, card, round.Field(t[0])) ? t[1] : t[0];
}

bool PlayoutPolicy::ChooseKoikoi(const LeanRound& round) {
    const int side = round.Current();
    if (round.HandCount(side) < 3 || round.Pile(side).total >= 7) return false;
    const LeanPile& o = round.Pile(1 - side);
    const bool threat = o.total > 0 || o.plain >= 8 || o.ribbons >= 4 || o.animals >= 4 || o.red == 2 || o.blue == 2 ||
                        o.boar == 2 || o.lights >= 2;
    return !threat;
}

void PlayoutPolicy::PlayOut(LeanRound& round, SearchRandom& random) {
    for (;;) {
        switch (round.GetPhase()) {
            case LeanRound::Phase::PlayHand:
                round.PlayHand(ChooseHand(round, random));
                break;
            case LeanRound::Phase::HandTarget:
            case LeanRound::Phase::DrawTarget:
                round.TakeTarget(ChooseTarget(round));
                break;
            case LeanRound::Phase::Koikoi:
                round.DecideKoikoi(ChooseKoikoi(round));
                break;
            case LeanRound::Phase::Over:
                return;
        }
    }
}

}  // namespace koikoi::ai

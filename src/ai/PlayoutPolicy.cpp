/*
 * Drives a LeanRound to its end by answering whichever phase it is in. PlayOut holds no state of
 * its own: each choice is read from the round, and the round's reply sets the next phase. Hands
 * shrink with every completed turn, so the loop reaches Over. Randomness enters through the hand
 * card alone; targets and koi-koi follow from the position.
 */
#include "ai/PlayoutPolicy.h"

#include "rules/Fuda.h"

namespace koikoi::ai {
namespace {

// The card values without the house rule: the policy need not be exact, only quick and sensible.
int Value(int card) {
    return Fuda::GetThinkScore(card, false);
}

}  // namespace

int PlayoutPolicy::ChooseHand(const LeanRound& round, SearchRandom& random) {
    const int side = round.Current();
    const int n = round.HandCount(side);
    // The low three bits are zero for one value in eight. Below needs n of at least 1, which holds
    // after a turn because NextPlayer ends the round on an empty hand.
    if ((random.Next() & 7) == 0) return random.Below(n);
    int best = 0, bestScore = -1000;
    for (int s = 0; s < n; ++s) {
        const int card = round.Hand(side, s);
        const int month = Fuda::GetMonth(card);
        int target = -1;
        for (int f = 0; f < LeanRound::FieldSlots; ++f) {
            const int field = round.Field(f);
            if (field != -1 && Fuda::GetMonth(field) == month && Value(field) > target) target = Value(field);
        }
        const int score = target >= 0 ? 100 + target + Value(card) : -Value(card);
        if (score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

int PlayoutPolicy::ChooseTarget(const LeanRound& round) {
    const auto& t = round.Targets();
    // Equal values keep the first, lower slot.
    return Value(round.Field(t[1])) > Value(round.Field(t[0])) ? t[1] : t[0];
}

bool PlayoutPolicy::ChooseKoikoi(const LeanRound& round) {
    const int side = round.Current();
    // The total is before doubling, so 7 already pays 14.
    if (round.HandCount(side) < 3 || round.Pile(side).total >= 7) return false;
    const LeanPile& o = round.Pile(1 - side);
    // One light is no threat, two are. The plain count leaves out the sake cup, which Check would
    // add.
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

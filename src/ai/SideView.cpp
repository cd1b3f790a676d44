/*
 * Copies what one seat may know out of the engine into a plain value, tells whether a card is
 * visible in it, and hashes it. Of takes no card of the other hand, just its count and its void
 * months. Sees and Hash work on the copied value alone, and the hash is mixed into the seeds of
 * the random player and the search.
 */
#include "ai/SideView.h"

#include "match/KoikoiMain.h"

namespace koikoi::ai {

SideView SideView::Of(const KoikoiMain& main, int side, Decision decision) {
    SideView v;
    v.side = side;
    v.decision = decision;
    v.hand.fill(-1);
    v.field.fill(-1);
    const FudaList& hand = main.GetTefudaList(side);
    for (int s = 0; s < 8; ++s) v.hand[s] = static_cast<std::int8_t>(hand.GetFuda(s));
    v.handCount = hand.GetCount();
    for (int s = 0; s < 14; ++s) v.field[s] = static_cast<std::int8_t>(main.GetBafuda(s));
    for (int p = 0; p < 2; ++p) {
        // Room for 48 cards and a closing -1; the loop below stops at whichever comes first.
        int cards[49];
        main.GetTorifuda(p).GetFudaList(cards);
        int n = 0;
        while (n < 48 && cards[n] != -1) {
            v.captured[p][n] = static_cast<std::int8_t>(cards[n]);
            ++n;
        }
        v.capturedCount[p] = n;
    }
    v.otherHandCount = main.GetTefudaList(1 - side).GetCount();
    v.otherVoidMonths = main.GetLaidVoidMonths(1 - side);
    // The index counts cards already drawn: at 24, 48 - 24 leaves 24.
    v.pileCount = 48 - main.GetYamafudaIndex();
    if (decision == Decision::HandTarget || decision == Decision::DrawTarget) {
        v.movingCard = main.GetMovingFuda();
        const auto targets = main.GetTargetList();
        // With fewer than two targets the remaining entries keep their -1.
        for (int i = 0; i < 2 && i < static_cast<int>(targets.size()); ++i) v.targets[i] = targets[i];
        if (decision == Decision::HandTarget) v.movingSlot = hand.GetPosition(v.movingCard);
    }
    if (decision == Decision::DrawTarget) {
        // The hand card's captures of this turn: the hand card, then field cards still in place.
        for (int card : main.GetTorifudaList()) {
            if (v.turnCaptureCount < 4) v.turnCaptures[v.turnCaptureCount++] = static_cast<std::int8_t>(card);
        }
        // Entry 0 is the hand card, so entry 1 is the first field card it takes, and its slot can
        // still be looked up because it has not left the field.
        if (v.turnCaptureCount >= 2) v.handTakenSlot = main.GetBafuda().GetPosition(v.turnCaptures[1]);
    }
    v.koikoi = main.Koikoi;
    v.rounds = main.Rounds;
    v.life = main.Life;
    v.score = main.Score;
    v.tsukiHana = main.TsukiHana;
    return v;
}

bool SideView::Sees(int card) const {
    for (int s = 0; s < handCount; ++s)
        if (hand[s] == card) return true;
    for (auto f : field)
        if (f == card) return true;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < capturedCount[p]; ++i)
            if (captured[p][i] == card) return true;
    for (int i = 0; i < turnCaptureCount; ++i)
        if (turnCaptures[i] == card) return true;
    return movingCard == card && card != -1;
}

// Order matters: each value is folded in by xor and multiply. A field added to the view must be
// mixed in here too, or views differing only in it would share their random numbers.
std::uint64_t SideView::Hash() const {
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](int value) {
        h ^= static_cast<std::uint32_t>(value);
        h *= 1099511628211ULL;
    };
    mix(side);
    mix(static_cast<int>(decision));
    for (auto c : hand) mix(c);
    for (auto c : field) mix(c);
    for (int p = 0; p < 2; ++p) {
        // The count goes in before the cards, so that the same cards split differently between the
        // two piles are hashed differently.
        mix(capturedCount[p]);
        for (int i = 0; i < capturedCount[p]; ++i) mix(captured[p][i]);
    }
    mix(otherHandCount);
    mix(otherVoidMonths);
    mix(pileCount);
    mix(movingCard);
    mix(targets[0]);
    mix(targets[1]);
    mix(handTakenSlot);
    mix(movingSlot);
    for (int i = 0; i < turnCaptureCount; ++i) mix(turnCaptures[i]);
    mix(koikoi);
    mix(rounds);
    mix(life);
    mix(score);
    mix(tsukiHana ? 1 : 0);
    return h;
}

}  // namespace koikoi::ai

/*
 * Turns one side's partial view into complete rounds that can be played on. The constructor
 * collects the unseen cards and prepares a LeanRound with what is visible; Sample copies that,
 * shuffles the unseen cards, deals them to the other hand and the pile, then reopens the pending
 * decision. The view is held by reference and read again in Sample, so it must outlive the
 * sampler.
 */
#include "ai/HiddenSampler.h"

#include "rules/Fuda.h"

namespace koikoi::ai {

HiddenSampler::HiddenSampler(const SideView& view) : _view(view) {
    for (int card = 0; card < 48; ++card)
        if (!view.Sees(card)) {
            _hidden[_hiddenCount++] = static_cast<std::int8_t>(card);
            if (!((view.otherVoidMonths >> Fuda::GetMonth(card)) & 1)) ++_allowedCount;
        }
    _known.Clear(view.tsukiHana);
    for (int s = 0; s < view.handCount; ++s) _known.SetHand(view.side, s, view.hand[s]);
    for (int s = 0; s < 14; ++s) _known.SetField(s, view.field[s]);
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < view.capturedCount[p]; ++i) _known.Capture(p, view.captured[p][i]);
    // Records the yaku already on the table, so that a later Check reports new or grown ones and
    // not these.
    _known.Rescore();
    _known.SetTurn(view.side, view.koikoi);
}

void HiddenSampler::Sample(SearchRandom& random, LeanRound& world) const {
    world = _known;
    std::array<std::int8_t, 48> cards = _hidden;
    const int n = _hiddenCount;
    for (int i = n - 1; i > 0; --i) std::swap(cards[i], cards[random.Below(i + 1)]);
    const int other = 1 - _view.side;
    // If no hidden card is barred, or fewer are allowed than the hand needs (5 allowed for 6
    // places), the plain shuffle above stands.
    const int inHand = _view.otherHandCount < n ? _view.otherHandCount : n;
    if (_allowedCount >= inHand && _allowedCount < n) {
        // The other hand from the cards of months it may hold: bring inHand of them to the front.
        int front = 0;
        for (int i = 0; i < n && front < inHand; ++i) {
            if ((_view.otherVoidMonths >> Fuda::GetMonth(cards[i])) & 1) continue;
            std::swap(cards[front++], cards[i]);
        }
        // The pile's order stays uniform: shuffle what is left behind the hand.
        for (int i = n - 1; i > inHand; --i) std::swap(cards[i], cards[inHand + random.Below(i - inHand + 1)]);
    }
    for (int s = 0; s < inHand; ++s) world.SetHand(other, s, cards[s]);
    const int left = n - inHand;
    world.SetPileLeft(left);
    // The pile fills the end of the 48 places, where the draw index points: with 16 left, cards go
    // to positions 32 to 47.
    for (int i = 0; i < left; ++i) world.SetPile(48 - left + i, cards[inHand + i]);
    // Comes last because the target openings search the hand and field set up before.
    switch (_view.decision) {
        case SideView::Decision::PlayHand:
            world.OpenPlayHand();
            break;
        case SideView::Decision::Koikoi:
            world.OpenKoikoi();
            break;
        case SideView::Decision::HandTarget:
            world.OpenHandTarget(_view.movingSlot);
            break;
        case SideView::Decision::DrawTarget:
            world.OpenDrawTarget(_view.movingCard, _view.turnCaptures.data(), _view.turnCaptureCount,
                                 _view.handTakenSlot);
            break;
    }
}

}  // namespace koikoi::ai

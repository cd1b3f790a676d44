/*
 * Asks the Master for a hand card and, when exactly two field cards share its month, for the
 * target, then looks for a reason by comparing yaku before and after the capture. Advise fills in
 * the cards first because ExplainAdvice reads them from the same Advice and adds the reason to it.
 * Nothing is kept between calls.
 */
#include "ai/Advice.h"

#include "rules/Fuda.h"
#include "rules/Torifuda.h"
#include "rules/Yaku.h"

namespace koikoi::ai {
namespace {

constexpr int kNamedCards[] = {0, 8, 20, 24, 28, 32, 36, 40, 44};

Yaku YakuOf(const SideView& view, int side, int extra0, int extra1) {
    Torifuda pile;
    for (int i = 0; i < view.capturedCount[side]; ++i) pile.Add(view.captured[side][i]);
    for (int card : {extra0, extra1})
        if (card >= 0) pile.Add(card);
    Yaku yaku;
    yaku.CheckYaku(pile, view.tsukiHana);
    return yaku;
}

// The first yaku kind that scores with the extra cards and did not without them (-1 none).
int NewYaku(const SideView& view, int side, int extra0, int extra1, int& monsuu) {
    // A yaku that already scored and only grows is passed over: going from 0 to 5 points is
    // reported, from 5 to 6 is not. When nothing is found, monsuu keeps its old value.
    const Yaku before = YakuOf(view, side, -1, -1);
    const Yaku after = YakuOf(view, side, extra0, extra1);
    for (int kind = 0; kind < Yaku::Teshi; ++kind) {
        if (after.GetYakuInfo(kind).monsuu > 0 && before.GetYakuInfo(kind).monsuu == 0) {
            monsuu = after.GetYakuInfo(kind).monsuu;
            return kind;
        }
    }
    return -1;
}

}  // namespace

bool IsNamedCard(int card) {
    for (int named : kNamedCards)
        if (named == card) return true;
    return false;
}

void ExplainAdvice(const SideView& view, Advice& advice) {
    advice.reason = Advice::Reason::None;
    if (advice.fieldCard < 0) return;  // a laid card takes nothing
    const int side = view.side == 1 ? 1 : 0;
    if ((advice.yakuKind = NewYaku(view, side, advice.handCard, advice.fieldCard, advice.yakuMonsuu)) >= 0) {
        advice.reason = Advice::Reason::Makes;
        return;
    }
    // Reached only when the move makes no yaku of its own. The field card alone is tried in the
    // other side's pile, as the hand card was never on the field.
    if ((advice.yakuKind = NewYaku(view, 1 - side, advice.fieldCard, -1, advice.yakuMonsuu)) >= 0) {
        advice.reason = Advice::Reason::Blocks;
        return;
    }
    // The field card is tested first, so it gives the name when both cards have one.
    for (int card : {advice.fieldCard, advice.handCard}) {
        if (IsNamedCard(card)) {
            advice.reason = Advice::Reason::Takes;
            advice.namedCard = card;
            return;
        }
    }
}

Advice Advise(const MasterOpponent& master, const SideView& view) {
    Advice advice;
    if (view.decision != SideView::Decision::PlayHand || view.handCount <= 0) return advice;
    advice.handSlot = master.Decide(view);
    advice.handCard = view.hand[advice.handSlot];
    const int month = Fuda::GetMonth(advice.handCard);
    int matches[3] = {-1, -1, -1};
    int count = 0;
    for (int s = 0; s < static_cast<int>(view.field.size()); ++s)
        if (view.field[s] != -1 && Fuda::GetMonth(view.field[s]) == month && count < 3) matches[count++] = s;
    // With one or three matches the first slot stands. With none it stays -1, and the card is
    // laid.
    advice.fieldSlot = matches[0];
    if (count == 2) {
        // The Master's own choice between the two, as it would make it after playing the card.
        SideView choice = view;
        choice.decision = SideView::Decision::HandTarget;
        choice.movingCard = advice.handCard;
        choice.movingSlot = advice.handSlot;
        choice.targets = {matches[0], matches[1]};
        advice.fieldSlot = master.Decide(choice);
    }
    advice.fieldCard = advice.fieldSlot >= 0 ? view.field[advice.fieldSlot] : -1;
    ExplainAdvice(view, advice);
    return advice;
}

}  // namespace koikoi::ai

/*
 * Answers each decision of a view with a single number: a hand slot, a field target or 1/0 for
 * koi-koi. Decide draws from a generator built afresh on each call, so no state passes between
 * decisions, and BestCapture supplies the considered hand card when the random branch is not
 * taken.
 */
#include "ai/GentleOpponent.h"

#include <algorithm>

#include "ai/SearchRandom.h"
#include "rules/Fuda.h"

namespace koikoi::ai {
namespace {

constexpr int kMistakePercent = 40;  // share of hand cards played at random

int BestCapture(const SideView& view) {
    int best = 0, bestScore = -1000;
    for (int s = 0; s < view.handCount; ++s) {
        const int card = view.hand[s];
        int target = -1;
        for (auto f : view.field)
            if (f != -1 && Fuda::GetMonth(f) == Fuda::GetMonth(card))
                target = std::max(target, Fuda::GetThinkScore(f, view.tsukiHana));
        const int value = Fuda::GetThinkScore(card, view.tsukiHana);
        // With non-negative card values a capture scores at least 100 and a discard at most 0, so
        // matching wins: a 5 onto a 20 gives 125, throwing a 5 away gives -5.
        const int score = target >= 0 ? 100 + target + value : -value;
        if (score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

int GentleOpponent::Decide(const SideView& view) const {
    SearchRandom random(_seed ^ view.Hash());
    switch (view.decision) {
        case SideView::Decision::PlayHand:
            if (random.Below(100) < kMistakePercent) return random.Below(view.handCount);
            return BestCapture(view);
        case SideView::Decision::HandTarget:
        case SideView::Decision::DrawTarget:
            return view.targets[random.Below(2)];
        case SideView::Decision::Koikoi:
            // Goes on while it has cards, whatever the other side holds.
            return view.handCount >= 2 ? 1 : 0;
    }
    return 0;
}

}  // namespace koikoi::ai

/*
 * Draws one option from a generator built anew for each decision from the stored seed and the
 * view's hash, so an equal view gets an equal answer.
 */
#include "ai/RandomOpponent.h"

#include "ai/SearchRandom.h"

namespace koikoi::ai {

int RandomOpponent::Decide(const SideView& view) const {
    SearchRandom random(_seed ^ view.Hash());
    switch (view.decision) {
        case SideView::Decision::PlayHand:
            return random.Below(view.handCount);
        case SideView::Decision::HandTarget:
        case SideView::Decision::DrawTarget:
            return view.targets[random.Below(2)];
        case SideView::Decision::Koikoi:
            return random.Below(2);
    }
    return 0;
}

}  // namespace koikoi::ai

/*
 * Turns each question of the engine into a view for the asking side and passes it to Decide. The
 * hand card and koi-koi questions name their decision themselves; a target question derives it
 * from the engine's state.
 */
#include "ai/ViewOpponent.h"

#include "match/KoikoiMain.h"

namespace koikoi::ai {

int ViewOpponent::SelectTefuda(const KoikoiMain& main, int side) {
    return Decide(SideView::Of(main, side, SideView::Decision::PlayHand));
}

int ViewOpponent::SelectTarget(const KoikoiMain& main, int side) {
    return Decide(SideView::Of(main, side, DecisionAt(main)));
}

SideView::Decision ViewOpponent::DecisionAt(const KoikoiMain& main) {
    switch (main.GetState()) {
        case KoikoiMain::State::WaitOpponent:
        case KoikoiMain::State::WaitInput:
            return SideView::Decision::PlayHand;
        case KoikoiMain::State::WaitMultiTefuda:
            return SideView::Decision::HandTarget;
        case KoikoiMain::State::WaitMultiMekuri:
            return SideView::Decision::DrawTarget;
        // Each state not listed above ends here, so SelectTarget has to be called while the engine
        // waits for a target.
        default:
            return SideView::Decision::Koikoi;
    }
}

bool ViewOpponent::SelectKoikoi(const KoikoiMain& main, int side) {
    return Decide(SideView::Of(main, side, SideView::Decision::Koikoi)) == 1;
}

}  // namespace koikoi::ai

#include "ai/ViewOpponent.h"

#include "match/KoikoiMain.h"

namespace koikoi::ai {

int ViewOpponent::SelectTefuda(const KoikoiMain& main, int side) {
    return Decide(SideView::Of(main, side, SideView::Decision::PlayHand));
}

int ViewOpponent::SelectTarget(const KoikoiMain& main, int side) {
    const auto decision = main.GetState() == KoikoiMain::State::WaitMultiTefuda ? SideView::Decision::HandTarget
                                                                                 : SideView::Decision::DrawTarget;
    return Decide(SideView::Of(main, side, decision));
}

bool ViewOpponent::SelectKoikoi(const KoikoiMain& main, int side) {
    return Decide(SideView::Of(main, side, SideView::Decision::Koikoi)) == 1;
}

}  // namespace koikoi::ai

/*
 * Matches the engine's questions to decisions worked out ahead on a worker, using the hash of the
 * view as the link. Ready starts a decision and remembers its hash; the Select methods rebuild the
 * view and take the result through Choice if the hash still agrees.
 */
#include "ai/AsyncOpponent.h"

#include "match/KoikoiMain.h"

namespace koikoi::ai {

AsyncOpponent::AsyncOpponent(std::unique_ptr<ViewOpponent> inner, bool waitWhenDue)
    : _inner(std::move(inner)), _waitWhenDue(waitWhenDue) {}

AsyncOpponent::~AsyncOpponent() = default;

bool AsyncOpponent::Ready(const KoikoiMain& main, int side, bool due) {
    const SideView view = SideView::Of(main, side, ViewOpponent::DecisionAt(main));
    const std::uint64_t key = view.Hash();
    // Polling with an unchanged view keeps the running decision. A changed view replaces it, and
    // Start first waits for the old one to end.
    if (!_decision.Running() || _pending != key) {
        _decision.Start(*_inner, view);
        _pending = key;
    }
    if (due && _waitWhenDue) return true;  // the choice is then waited for
    if (_decision.Ready()) return true;
    // Frames polled before the engine's pause is over are not counted.
    if (due) ++_stats.lateFrames;
    return false;
}

int AsyncOpponent::Choice(const SideView& view) {
    if (_decision.Running() && _pending == view.Hash()) {
        const int choice = _decision.Take();
        _stats.thinkMs.push_back(_decision.TakenMs());
        return choice;
    }
    // Asked without a Ready for this view: decide here.
    return _inner->Decide(view);
}

int AsyncOpponent::SelectTefuda(const KoikoiMain& main, int side) {
    return Choice(SideView::Of(main, side, SideView::Decision::PlayHand));
}

int AsyncOpponent::SelectTarget(const KoikoiMain& main, int side) {
    return Choice(SideView::Of(main, side, ViewOpponent::DecisionAt(main)));
}

bool AsyncOpponent::SelectKoikoi(const KoikoiMain& main, int side) {
    return Choice(SideView::Of(main, side, SideView::Decision::Koikoi)) == 1;
}

}  // namespace koikoi::ai

#include "ai/MasterOpponent.h"

namespace koikoi::ai {

SearchResult MasterOpponent::Think(const SideView& view) const {
    if (view.decision == SideView::Decision::Koikoi && view.side == 1 && StopPoints(view) >= view.life) {
        // Stopping takes the player's last life: the game is won, nothing can be gained by going on.
        SearchResult r = ListOptions(view);
        r.best = 0;
        return r;
    }
    return Search(view, _budget, _seed);
}

int MasterOpponent::Decide(const SideView& view) const {
    return Think(view).Choice();
}

}  // namespace koikoi::ai

/*
 * Passes each opponent decision on to the engine's own CPU methods, and offers one shared instance
 * that is built on first use.
 */
#include "match/IOpponent.h"
#include "match/KoikoiMain.h"

namespace koikoi {

int StandardOpponent::SelectTefuda(const KoikoiMain& main, int side) {
    return main.ThinkCpu(side);
}

int StandardOpponent::SelectTarget(const KoikoiMain& main, int /*side*/) {
    return main.BestTargetSlot();
}

bool StandardOpponent::SelectKoikoi(const KoikoiMain& main, int side) {
    return main.CheckKoikoiCpu(side);
}

StandardOpponent& StandardOpponent::Shared() {
    static StandardOpponent shared;
    return shared;
}

}  // namespace koikoi

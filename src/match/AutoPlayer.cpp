/*
 * Drives side 0 through the engine's public calls, at most one engine call that moves the game on
 * per Act. An input the engine asks for is answered first and ends the call; only when it asks for
 * none does the state decide what to confirm. Each choice goes to the set opponent or, without
 * one, to a fixed rule.
 */
#include "match/AutoPlayer.h"

#include "rules/Fuda.h"

namespace koikoi {

bool AutoPlayer::WantsKoikoi(const KoikoiMain& main) {
    return main.GetTefudaList(0).GetCount() >= 3 && main.GetYaku(0).monsuu < 7 && main.HintReach[1] == 0 &&
           main.Koikoi != 2;
}

// The strict comparison below is what keeps the first of equal targets, and an empty list gives 0.
int AutoPlayer::BestTargetIndex(const KoikoiMain& main) {
    const auto targets = main.GetTargetList();
    int best = 0, bestValue = -1;
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        const int value = Fuda::GetThinkScore(main.GetBafuda(targets[i]), main.TsukiHana);
        if (value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

void AutoPlayer::Act(KoikoiMain& main) const {
    using State = KoikoiMain::State;
    using Input = KoikoiMain::InputState;
    switch (main.GetInputState()) {
        case Input::SelectTefuda: {
            const int slot = player ? player->SelectTefuda(main, 0) : main.ThinkCpu(0);
            if (onSelectTefuda) onSelectTefuda(slot);
            main.SetKirifuda(slot, true);
            return;
        }
        case Input::SelectMultiTefuda:
        case Input::SelectMultiMekuri:
            // SelectTarget answers with a field slot, but SetSelectTarget is given a position in
            // the target list, so the slot is looked up first: with targets 3 and 9, an answer of
            // 9 becomes 1. BestTargetIndex already returns a position.
            main.SetSelectTarget(player ? main.FindTargetIndex(player->SelectTarget(main, 0)) : BestTargetIndex(main));
            return;
        case Input::AddTouchCount:
            main.AddTouchCount();
            return;
        case Input::None:
            break;
    }
    switch (main.GetState()) {
        case State::ShowYaku:
            main.FinishShowYaku();
            break;
        case State::WaitSelectKoikoi:
            main.SetKoikoi(player ? player->SelectKoikoi(main, 0) : WantsKoikoi(main));
            break;
        case State::ShowResult:
            main.CloseResult();
            break;
        default:
            break;
    }
}

}  // namespace koikoi

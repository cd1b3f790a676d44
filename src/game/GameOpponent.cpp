#include "game/GameOpponent.h"

#include "ai/Duel.h"
#include "ai/MasterOpponent.h"

namespace koikoi {

void GameOpponent::Use(OpponentKind kind, KoikoiMain& main, bool waitWhenDue, const ai::SearchBudget& budget) {
    main.SetOpponent(nullptr);
    _async = nullptr;
    _kind = kind;
    if (kind == OpponentKind::Master) {
        auto async = std::make_unique<ai::AsyncOpponent>(std::make_unique<ai::MasterOpponent>(kSeed, budget),
                                                         waitWhenDue);
        _async = async.get();
        _opponent = std::move(async);
    } else {
        _opponent = ai::MakeOpponent(kind, kSeed, budget);
    }
    main.SetOpponent(_opponent.get());
    main.Rigging = IsRiggedKind(kind);
}

}  // namespace koikoi

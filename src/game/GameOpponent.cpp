/*
 * Swaps the engine's computer player and sums up the Master's thinking times. The opponent is
 * owned here while the engine holds a bare pointer, and _async is a second, non-owning view of it,
 * set only for the Master.
 */
#include "game/GameOpponent.h"

#include <algorithm>
#include <vector>

#include "ai/Duel.h"
#include "ai/MasterOpponent.h"
#include "core/Format.h"

namespace koikoi {

void GameOpponent::Use(OpponentKind kind, KoikoiMain& main, bool waitWhenDue, const ai::SearchBudget& budget) {
    // Detach first: the assignments below destroy the old opponent, which the engine would
    // otherwise still point at.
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

std::string GameOpponent::ThinkingSummary() const {
    if (!_async || _async->GetStats().thinkMs.empty()) return {};
    const ai::AsyncOpponent::Stats& stats = _async->GetStats();
    std::vector<float> ms = stats.thinkMs;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (float m : ms) sum += m;
    // The index is capped at the last sample: 250 times give 247, a single one gives 0.
    const size_t p99 = std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99));
    return Format("master: {0} decisions, thinking mean {1:f1} ms, p99 {2:f1} ms, {3} frames waited after the pause",
                  ms.size(), sum / static_cast<double>(ms.size()), ms[p99], stats.lateFrames);
}

}  // namespace koikoi

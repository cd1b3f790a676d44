// The Master: plays fair (no rigging) from what it can see, choosing every card, target and
// koi-koi by the search over the hidden cards. It stops whenever stopping ends the game in its
// favour (the player's life cannot pay the points).
#pragma once

#include <cstdint>

#include "ai/Search.h"
#include "ai/ViewOpponent.h"

namespace koikoi::ai {

class MasterOpponent final : public ViewOpponent {
public:
    explicit MasterOpponent(std::uint64_t seed = 1, SearchBudget budget = {}) : _seed(seed), _budget(budget) {}
    int Decide(const SideView& view) const override;
    // The decision with the search's figures (the advice and the simulator show them).
    SearchResult Think(const SideView& view) const;
    const char* Name() const override { return "master"; }
    const SearchBudget& Budget() const { return _budget; }

private:
    std::uint64_t _seed;
    SearchBudget _budget;
};

}  // namespace koikoi::ai

// The Master's search: determinised Monte Carlo over the hidden cards. Each sampled world deals
// the unseen cards afresh; every option of the decision is tried in it and the round played out
// with the fast policy; the option with the best mean outcome in the game's economy (the round's
// points with the doublings, won or lost, and a premium for winning) is chosen. The same worlds and playout numbers serve
// every option, so that options are compared on equal luck.
#pragma once

#include <array>
#include <cstdint>

#include "ai/SearchBudget.h"
#include "ai/SideView.h"

namespace koikoi::ai {

struct SearchResult {
    static constexpr int MaxOptions = 8;
    std::array<int, MaxOptions> options{};  // hand slots, field slots, or 0 stop / 1 koi-koi
    std::array<double, MaxOptions> value{}; // mean outcome for the deciding side
    int optionCount = 0;
    int best = 0;  // index into options
    int worlds = 0;
    long long playouts = 0;
    int Choice() const { return options[best]; }
};

// The options of the view's decision (legal by construction).
SearchResult ListOptions(const SideView& view);
// Searches the view's decision; the same view, budget and seed give the same result when the
// budget's time limit is not reached.
SearchResult Search(const SideView& view, const SearchBudget& budget, std::uint64_t seed);
// The points `view.side` wins by stopping now (a Koikoi decision).
int StopPoints(const SideView& view);

}  // namespace koikoi::ai

#include "ai/Search.h"

#include "ai/HiddenSampler.h"
#include "ai/LeanRound.h"
#include "ai/PlayoutPolicy.h"
#include "ai/SearchRandom.h"

namespace koikoi::ai {
namespace {

void Apply(LeanRound& round, SideView::Decision decision, int option) {
    switch (decision) {
        case SideView::Decision::PlayHand:
            round.PlayHand(option);
            break;
        case SideView::Decision::HandTarget:
        case SideView::Decision::DrawTarget:
            round.TakeTarget(option);
            break;
        case SideView::Decision::Koikoi:
            round.DecideKoikoi(option == 1);
            break;
    }
}

// A playout's outcome: the round's points won or lost, and a premium for the win itself (the winner
// also plays first in the next round). With the premium the Master wins clearly more rounds at no
// cost in points (duel against the seed's opponent: 61.6% of decided rounds and +1.26 points a
// round, against 56.6% and +1.23 without it; 1,000 rounds each).
constexpr int kWinPremium = 3;

int Outcome(int points) {
    return points + (points > 0 ? kWinPremium : points < 0 ? -kWinPremium : 0);
}

}  // namespace

SearchResult ListOptions(const SideView& view) {
    SearchResult r;
    switch (view.decision) {
        case SideView::Decision::PlayHand:
            for (int s = 0; s < view.handCount && s < SearchResult::MaxOptions; ++s) r.options[r.optionCount++] = s;
            break;
        case SideView::Decision::HandTarget:
        case SideView::Decision::DrawTarget:
            r.options[r.optionCount++] = view.targets[0];
            r.options[r.optionCount++] = view.targets[1];
            break;
        case SideView::Decision::Koikoi:
            r.options[r.optionCount++] = 0;
            r.options[r.optionCount++] = 1;
            break;
    }
    return r;
}

int StopPoints(const SideView& view) {
    LeanPile pile;
    for (int i = 0; i < view.capturedCount[view.side]; ++i) pile.Add(view.captured[view.side][i]);
    pile.Check(view.tsukiHana);
    int m = pile.total;
    const bool against = (view.side == 1 && view.koikoi == 1) || (view.side == 0 && view.koikoi == 2);
    if (m > 6) m *= 2;
    if (against) m *= 2;
    return m;
}

SearchResult Search(const SideView& view, const SearchBudget& budget, std::uint64_t seed) {
    SearchResult r = ListOptions(view);
    if (r.optionCount <= 1) return r;
    const HiddenSampler sampler(view);
    SearchRandom worldRandom(seed ^ view.Hash());
    const SearchBudget::Clock clock(budget.maxMs);
    std::array<long long, SearchResult::MaxOptions> total{};
    LeanRound world, trial;
    for (int w = 0; w < budget.worlds; ++w) {
        if ((w & 15) == 15 && clock.Expired()) break;
        sampler.Sample(worldRandom, world);
        const std::uint64_t playoutSeed = worldRandom.Next();
        for (int o = 0; o < r.optionCount; ++o) {
            trial = world;
            Apply(trial, view.decision, r.options[o]);
            SearchRandom playoutRandom(playoutSeed);
            PlayoutPolicy::PlayOut(trial, playoutRandom);
            total[o] += Outcome(trial.ValueFor(view.side));
            ++r.playouts;
        }
        ++r.worlds;
    }
    for (int o = 0; o < r.optionCount; ++o) {
        r.value[o] = r.worlds > 0 ? static_cast<double>(total[o]) / r.worlds : 0.0;
        if (r.value[o] > r.value[r.best]) r.best = o;
    }
    return r;
}

}  // namespace koikoi::ai

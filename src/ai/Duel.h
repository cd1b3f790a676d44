// Rounds of one player against another through the real match engine, fair deck, the seats swapped
// every round: in round r (counted over the whole duel) player A sits in seat r % 2. Rounds are
// played in segments of consecutive games, each segment seeded on its own, so a duel's result does
// not depend on how its segments are spread over processes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/SearchBudget.h"
#include "match/IOpponent.h"
#include "match/OpponentKind.h"

namespace koikoi::ai {

// "gentle", "standard", "master" or "random"; nullptr for another name. The seed steers the fair
// players' own numbers.
std::unique_ptr<IOpponent> MakeOpponent(std::string_view name, std::uint64_t seed, const SearchBudget& budget);
// The opponent of a kind (never nullptr).
std::unique_ptr<IOpponent> MakeOpponent(OpponentKind kind, std::uint64_t seed, const SearchBudget& budget);

struct DuelTally {
    struct Side {
        long long won = 0, lost = 0, drawn = 0, points = 0;
        std::vector<float> decisionMs;
    };
    Side a, b;
    std::vector<int> difference;  // per round: A's points minus B's
    void Merge(const DuelTally& other);
};

struct DuelSettings {
    std::string a, b;
    std::uint32_t seed = 1;
    SearchBudget budget;
    bool tsukiHana = false;
    bool kuttukiTeshi = false;
    static constexpr int SegmentRounds = 50;
};

// Plays the rounds of segment `segment` (rounds segment * SegmentRounds onwards, at most `rounds`
// of them) and adds them to `tally`. Throws std::runtime_error if the engine stops moving (a
// player's choice it could not play).
void PlaySegment(const DuelSettings& settings, long long segment, int rounds, DuelTally& tally);

}  // namespace koikoi::ai

// The search allocates nothing while it thinks: a whole decision of many playouts runs without one
// heap allocation. Counted with a replaced global operator new.
#include <gtest/gtest.h>

#include "../support/AllocationCounter.h"
#include "ai/LeanRound.h"
#include "ai/PlayoutPolicy.h"
#include "ai/Search.h"

using koikoi::test::g_allocations;

namespace koikoi::ai {
namespace {

TEST(SearchAllocation, ADecisionAllocatesNothing) {
    std::array<int, 48> order;
    for (int i = 0; i < 48; ++i) order[i] = (i * 7) % 48;
    LeanRound round;
    round.Start(order, 1, true, false);
    SideView v;
    v.side = 1;
    v.hand.fill(-1);
    v.field.fill(-1);
    for (int s = 0; s < 8; ++s) v.hand[s] = static_cast<std::int8_t>(round.Hand(1, s));
    v.handCount = 8;
    for (int s = 0; s < 14; ++s) v.field[s] = static_cast<std::int8_t>(round.Field(s));
    v.otherHandCount = 8;
    v.pileCount = 24;
    const long long before = g_allocations.load();
    const SearchResult r = Search(v, SearchBudget{300, 0.0}, 7);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(r.playouts, 300 * 8);
}

}  // namespace
}  // namespace koikoi::ai

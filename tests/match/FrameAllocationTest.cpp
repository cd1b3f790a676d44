// DoUpdate allocates nothing on the heap in a frame that emits no action, and once the engine's
// action storage has grown (the first round), nothing in a frame that does. Counted with a
// replaced global operator new over whole games.
#include <gtest/gtest.h>

#include "../support/AllocationCounter.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "match/MemoryMatchRecords.h"
#include "rules/GameRandom.h"

using koikoi::test::g_allocations;

using namespace koikoi;

TEST(FrameAllocation, QuietFramesDoNotAllocate) {
    long long quietFrames = 0, noisyFrames = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        MemoryMatchRecords records;
        KoikoiMain main;
        main.SetRecords(&records);
        main.TsukiHana = seed % 2 == 0;
        main.KuttukiTeshi = seed % 3 == 0;
        long long actions = 0, laterAllocations = 0;
        main.SetActionCallback([&](const GameAction&) { ++actions; });
        GameRandom::Instance().SetSeed(seed);
        AutoPlayer player;
        for (int frame = 0; frame < 3'000'000 && main.GetState() != KoikoiMain::State::GameOver; ++frame) {
            const long long actionsBefore = actions;
            const long long before = g_allocations.load();
            main.DoUpdate(1.0f / 60.0f);
            const long long allocated = g_allocations.load() - before;
            if (actions == actionsBefore) {
                ++quietFrames;
                ASSERT_EQ(allocated, 0) << "seed " << seed << ", frame " << frame << ", state "
                                        << static_cast<int>(main.GetState());
            } else {
                ++noisyFrames;
                if (main.Rounds > 1) laterAllocations += allocated;
            }
            player.Act(main);
        }
        ASSERT_EQ(main.GetState(), KoikoiMain::State::GameOver);
        EXPECT_EQ(laterAllocations, 0) << "seed " << seed << ": actions after the first round allocated";
    }
    EXPECT_GT(quietFrames, 100 * noisyFrames / 10);
}

// Steady running allocates nothing: the frame loop, the tweens and the card drawing reuse their
// storage. Counts every operator new of this process (SDL's own mallocs are not counted).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CardScene.h"

namespace {
std::atomic<long> g_news{0};
}

void* operator new(std::size_t size) {
    ++g_news;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace koikoi::engine {
namespace {

class AllocationTest : public ::testing::Test {
protected:
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~AllocationTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST_F(AllocationTest, LoopingCardsAllocateNothingPerFrame) {
    test::CardScene scene(renderer, 640, 360);
    scene.StartLoopingMotion();
    for (int i = 0; i < 120; ++i) scene.Frame();  // warm up: every buffer at its size
    const long before = g_news;
    for (int i = 0; i < 600; ++i) scene.Frame();
    EXPECT_EQ(g_news - before, 0);
    EXPECT_EQ(scene.rt.Tweens().ActiveCount(), test::CardScene::kCards + test::CardScene::kCards / 4u);
}

TEST_F(AllocationTest, NewTweensReusePooledSlots) {
    test::CardScene scene(renderer, 640, 360);
    for (std::int64_t f = 0; f < 240; ++f) {
        scene.SendOneCard(f);
        scene.Frame();
    }
    const long before = g_news;
    for (std::int64_t f = 240; f < 1200; ++f) {
        scene.SendOneCard(f);
        scene.Frame();
    }
    EXPECT_EQ(g_news - before, 0);
}

}  // namespace
}  // namespace koikoi::engine

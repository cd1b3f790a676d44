// Steady UI frames allocate nothing: texts keep their rendered runs, images, buttons, sliders,
// scroll views, particles and the blur reuse their storage. Counts every operator new of this
// process (SDL's own mallocs are not counted).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "WidgetBoard.h"

namespace {
std::atomic<long> g_news{0};
}

// Out of line, so that the compiler does not pair an inlined malloc() or free() with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_news;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace koikoi::engine {
namespace {

TEST(UiAllocation, SteadyFramesOfAFullScreenOfWidgetsAllocateNothing) {
    test::UiFixture ui(640, 360);  // half size: the software renderer is slow enough
    test::WidgetBoard board(ui.rt);
    const auto frame = [&] {
        ui.rt.GetInput().BeginFrame();
        ui.Frame();
        ui.Render();
    };
    for (int i = 0; i < 60; ++i) frame();  // every cache and buffer at its size
    long before = g_news;
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(g_news - before, 0) << "idle frames";
    EXPECT_GT(board.blur->LastLevels(), 0);

    // Dragging the scroll view up and down: the content moves, texts are not rendered again.
    float highest = 0;
    const auto drag = [&](int frames) {
        ui.Press({470, 180});  // the scroll view's middle
        for (int i = 0; i < frames; ++i) {
            ui.Move({470, 180 - 60 * std::sin(static_cast<float>(i) * 0.1f)});
            ui.Render();
            highest = std::max(highest, board.scroll->Content()->GetNode().LocalPosition().y);
        }
        ui.Release({470, 180});
        ui.Render();
    };
    drag(30);  // warm up the event path
    before = g_news;
    drag(90);
    for (int i = 0; i < 60; ++i) frame();  // gliding and springing back
    EXPECT_EQ(g_news - before, 0) << "dragging";
    EXPECT_GT(highest, 50);  // the drag really scrolled
}

}  // namespace
}  // namespace koikoi::engine

#include <gtest/gtest.h>

#include "engine/FittedHeight.h"

namespace koikoi::engine {
namespace {

// A picture kept at the rows it is drawn at: loaded first at the drawing's height in steps of 64,
// again when the drawing grows past it (unless the picture has no more rows) or falls to two thirds
// of it or less; small changes keep the picture in use.
TEST(FittedHeight, LoadsAgainOnlyWhenTheDrawingOutgrowsOrFallsWellUnderThePicture) {
    struct Case {
        const char* what;
        FittedHeight state;
        int drawn;
        int wanted;  // 0: keep
    };
    const Case cases[] = {
        {"first load, rounded up to 64 rows", {}, 749, 768},
        {"first load of a tiny or empty drawing", {}, 0, 64},
        {"the same size", {768, false}, 749, 0},
        {"a little smaller", {768, false}, 600, 0},
        {"larger than loaded", {768, false}, 1123, 1152},
        {"larger, but the picture has no more rows", {1536, true}, 2000, 0},
        {"far smaller: a smaller picture", {1536, true}, 749, 768},
        {"two thirds exactly is kept", {768, false}, 512, 0},
        {"under two thirds", {768, false}, 448, 448},
        {"a picture that could not be loaded is not asked for at every frame", {768, true}, 749, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.state.Wanted(c.drawn), c.wanted) << c.what;
    FittedHeight h;
    h.Loaded(768, 768);
    EXPECT_FALSE(h.whole);
    h.Loaded(1536, 1440);
    EXPECT_TRUE(h.whole) << "the picture has fewer rows than asked";
}

}  // namespace
}  // namespace koikoi::engine

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RichText.h"

namespace koikoi::engine {
namespace {

using test::UiFixture;

TEST(UiLayout, AnchorsPivotsAndCanvasWidthFollowTheWindow) {
    struct Case {
        int w, h;
        float canvasWidth;
    } cases[] = {{1280, 720, 1280}, {960, 720, 960}, {2520, 1080, 1680}};
    for (const Case& c : cases) {
        UiFixture ui(c.w, c.h);
        EXPECT_NEAR(ui.canvas->Size().x, c.canvasWidth, 0.01f);
        // A bar stretched across the top, 20 units in from each side and 60 high.
        Node& bar = ui.canvasNode->CreateChild("bar");
        auto& rt = RectTransform::Of(bar);
        rt.Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({-40, 60}).Position({0, -10});
        const Rect b = rt.CanvasBounds();
        EXPECT_NEAR(b.x, 20, 0.01f);
        EXPECT_NEAR(b.width, c.canvasWidth - 40, 0.01f);
        EXPECT_NEAR(b.y + b.height, 710, 0.01f);
        // A child centred in the bar, scaled 2x about its pivot.
        Node& icon = bar.CreateChild("icon");
        RectTransform::Of(icon).Size({10, 10});
        icon.SetLocalScale({2, 2, 1});
        const Rect ib = RectTransform::Of(icon).CanvasBounds();
        EXPECT_NEAR(ib.width, 20, 0.01f);
        EXPECT_NEAR(ib.x + ib.width / 2, c.canvasWidth / 2, 0.01f);
        EXPECT_NEAR(ib.y + ib.height / 2, 680, 0.01f);
    }
}

TEST(UiLayout, FillInsetsAndPointContainment) {
    UiFixture ui;
    Node& panel = ui.canvasNode->CreateChild("panel");
    RectTransform::Of(panel).Fill(100, 50, 100, 50);
    Node& rotated = panel.CreateChild("rotated");
    RectTransform::Of(rotated).Size({200, 20});
    rotated.SetLocalEulerAngles({0, 0, kPi / 2});
    const Rect pb = RectTransform::Of(panel).CanvasBounds();
    EXPECT_EQ(pb, (Rect{100, 50, 1080, 620}));
    // Turned a quarter, the thin bar covers a tall strip through the centre.
    EXPECT_TRUE(RectTransform::Of(rotated).ContainsCanvasPoint({640, 360 + 90}));
    EXPECT_FALSE(RectTransform::Of(rotated).ContainsCanvasPoint({640 + 50, 360}));
}

TEST(RichText, TagsSegmentsAndCharacters) {
    const RichParse p = ParseRichText("<speed=12.5>Go<color=#ff0000>光</color><b>x</b><u>", true);
    ASSERT_EQ(p.segments.size(), 4u);
    EXPECT_FLOAT_EQ(p.speed, 12.5f);
    EXPECT_EQ(p.segments[0].text, "Go");
    EXPECT_EQ(p.segments[1].text, "光");
    EXPECT_TRUE(p.segments[1].hasColor);
    EXPECT_EQ(p.segments[1].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(p.segments[2].bold);
    EXPECT_EQ(p.segments[3].text, "<u>");  // unknown tags stay text
    EXPECT_EQ(CountCharacters("こいこい"), 4);
    EXPECT_EQ(CountCharacters("か\xE3\x82\x99"), 1);  // base + combining voiced mark
    EXPECT_EQ(BytesOfCharacters("こいこい", 2), 6u);
    EXPECT_EQ(ParseRichText("<color=#zz>a", true).segments[0].text, "<color=#zz>a");
}

}  // namespace
}  // namespace koikoi::engine

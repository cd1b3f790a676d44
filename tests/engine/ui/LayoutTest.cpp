/*
 * Checks where UI rectangles land on the canvas for several window shapes, and how rich text is
 * split into styled segments. The canvas is 720 units high whatever the window, and its width
 * follows the aspect ratio. Anchors are fractions of the parent, and sizes and positions are
 * offsets in canvas units with y upwards. The layout tests read bounds straight after changing
 * something, without running a frame, so bounds have to be right whenever they are asked for.
 */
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
        // With the anchors apart in x, the size is added to the span between them, so -40 means 40
        // narrower than the canvas. In y they coincide and 60 is the real height; the top edge is
        // at 720 - 10 = 710.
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
        // The bar covers y 650 to 710, so its middle is 680. Scaling about the centred pivot
        // doubles the icon's size without moving it.
        EXPECT_NEAR(ib.y + ib.height / 2, 680, 0.01f);
    }
}

TEST(UiLayout, AWindowResizeLaysTheCanvasOutAgain) {
    UiFixture ui;
    // A corner button, a bar across the bottom and a panel centred at the right third.
    Node& corner = ui.Add(*ui.canvasNode, "corner", {-20, -20}, {80, 60});
    RectTransform::Of(corner).Anchor({1, 1}).Pivot({1, 1});
    Node& bar = ui.canvasNode->CreateChild("bar");
    RectTransform::Of(bar).Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({-20, 100}).Position({0, 10});
    Node& panel = ui.canvasNode->CreateChild("panel");
    RectTransform::Of(panel).Anchor({2.0f / 3, 0.5f}).Size({200, 300});
    struct Case {
        int w, h;
        float canvasWidth;
    } sizes[] = {{1280, 720, 1280}, {1024, 768, 960}, {2560, 1080, 1706.67f}, {800, 600, 960}};
    for (const Case& c : sizes) {
        SCOPED_TRACE(c.w);
        // Only the screen size changes here; the same nodes must give new bounds on the next
        // query.
        ui.rt.Screen().width = c.w;
        ui.rt.Screen().height = c.h;
        const Rect cb = RectTransform::Of(corner).CanvasBounds();
        EXPECT_NEAR(cb.x + cb.width, c.canvasWidth - 20, 0.02f);
        EXPECT_NEAR(cb.y + cb.height, 700, 0.02f);
        const Rect bb = RectTransform::Of(bar).CanvasBounds();
        EXPECT_NEAR(bb.width, c.canvasWidth - 20, 0.02f);
        EXPECT_NEAR(bb.y, 10, 0.02f);
        const Rect pb = RectTransform::Of(panel).CanvasBounds();
        // The panel is 200 wide, so 100 past its left edge is its centre, which sits on the anchor
        // at two thirds.
        EXPECT_NEAR(pb.x + 100, c.canvasWidth * 2 / 3, 0.02f);
        // Pixels follow: the corner's right edge 20 units from the window's right edge.
        const Vec2 px = ui.canvas->CanvasToPixel({cb.x + cb.width, cb.y + cb.height});
        // One unit is h / 720 pixels: at 1080 the 20-unit margin becomes 30 pixels. Pixel y runs
        // downwards, so the top margin is itself the y value.
        EXPECT_NEAR(px.x, c.w - 20.0f * c.h / 720, 0.05f);
        EXPECT_NEAR(px.y, 20.0f * c.h / 720, 0.05f);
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
    // Insets come off both sides: 1280 - 200 = 1080 and 720 - 100 = 620.
    EXPECT_EQ(pb, (Rect{100, 50, 1080, 620}));
    // Turned a quarter, the thin bar covers a tall strip through the centre.
    EXPECT_TRUE(RectTransform::Of(rotated).ContainsCanvasPoint({640, 360 + 90}));
    // The turned bar spans x 630 to 650 and y 260 to 460. Unturned it would span x 540 to 740 and
    // y 350 to 370, and both answers would be reversed.
    EXPECT_FALSE(RectTransform::Of(rotated).ContainsCanvasPoint({640 + 50, 360}));
}

TEST(RichText, TagsSegmentsAndCharacters) {
    // The speed tag sets a value and leaves no segment of its own.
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
    // Counts are in characters but the result is in bytes: each of these kana takes three in
    // UTF-8.
    EXPECT_EQ(BytesOfCharacters("こいこい", 2), 6u);
    // A known tag with an unreadable value is kept as text too.
    EXPECT_EQ(ParseRichText("<color=#zz>a", true).segments[0].text, "<color=#zz>a");
}

}  // namespace
}  // namespace koikoi::engine

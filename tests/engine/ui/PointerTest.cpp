/*
 * Checks which control gets a press, click or drag when several lie under the same pixel, and what
 * cancels a click that has begun. The tests build a small node tree on a fixture, run one frame
 * before the first pointer event, then feed pointer events and compare counters or names that the
 * listeners filled in. Pointer positions are screen pixels and node positions are canvas units
 * from the centre, so on the 1280 x 720 screen pixel (640, 360) is canvas (0, 0) and a node at x =
 * 300 is centred on pixel 940.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace koikoi::engine {
namespace {

using test::UiFixture;

// Takes drags but refuses clicks, so it can sit on a parent without competing for the clicks of a
// button inside it. It sums the deltas, so a test can compare the whole travel whatever the number
// of moves.
struct Dragger : PointerHandler {
    bool TakesClicks() const override { return false; }
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    void OnDrag(const PointerEvent& e) override { moved += e.delta; }
    void OnEndDrag(const PointerEvent&) override { ++ends; }
    int begins = 0, ends = 0;
    Vec2 moved;
};

TEST(UiPointer, FrontMostButtonGetsTheClickAndGroupsBlock) {
    UiFixture ui;
    int back = 0, front = 0;
    // Back covers canvas x -100..100 and front -50..150, so they overlap at -50..100: pixel 700 (x
    // = 60) hits both, pixel 550 (x = -90) only back.
    Node& a = ui.Add(*ui.canvasNode, "back", {0, 0}, {200, 100});
    a.AddComponent<Image>();
    a.AddComponent<Button>().AddListener([&] { ++back; });
    Node& b = ui.Add(*ui.canvasNode, "front", {50, 0}, {200, 100});
    b.AddComponent<Image>();
    b.AddComponent<Button>().AddListener([&] { ++front; });
    ui.Frame();

    ui.Tap({640 + 60, 360});  // inside both: the later sibling is in front
    EXPECT_EQ(front, 1);
    ui.Tap({640 - 90, 360});  // only the back one
    EXPECT_EQ(back, 1);

    // A group that does not block lets the pointer through to the back button.
    b.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ui.Tap({640 + 60, 360});
    EXPECT_EQ(back, 2);
    EXPECT_EQ(front, 1);

    // A non-interactable group swallows the pointer: nothing behind it reacts either.
    b.GetComponent<CanvasGroup>()->blocksRaycasts = true;
    // Blocking is on again, so the front button is hit but may not react; both counts must stay as
    // they were.
    b.GetComponent<CanvasGroup>()->interactable = false;
    ui.Tap({640 + 60, 360});
    EXPECT_EQ(back, 2);
    EXPECT_EQ(front, 1);
}

// A quick click whose press and release both come inside one (slow) frame presses, looks pressed and
// clicks exactly as a tap over two frames does, once.
TEST(UiPointer, AClickInsideOneFrameActsAsATapOverTwoFrames) {
    using P = Button::PressEvent;
    // Index 0 holds the two-frame tap and index 1 the one-frame click. Both outlive the fixture,
    // which is built afresh for each pass.
    std::vector<P> heard[2];
    int clicks[2] = {};
    for (const bool oneFrame : {false, true}) {
        UiFixture ui;
        Node& n = ui.Add(*ui.canvasNode, "button", {0, 0}, {100, 100});
        n.AddComponent<Image>();
        auto& button = n.AddComponent<Button>();
        button.AddListener([&] { ++clicks[oneFrame]; });
        button.onPress.AddListener([&](P e) { heard[oneFrame].push_back(e); });
        ui.Frame();
        if (oneFrame) {
            Input& in = ui.rt.GetInput();
            in.BeginFrame();
            // Press and release are fed with no frame between them, so the UI first sees the
            // button when it is already up again.
            in.FeedMouseButton(MouseButton::Left, true, {640, 360});
            in.FeedMouseButton(MouseButton::Left, false, {640, 360});
            ui.Frame();
            EXPECT_TRUE(button.ShowsPressed());
            in.BeginFrame();
            ui.Frame();
        } else {
            ui.Tap({640, 360});
        }
        ui.rt.GetInput().BeginFrame();
        ui.Frame();
        EXPECT_FALSE(button.IsPressed());
    }
    // Checked against a fixed number first, so that two passes that both heard nothing could not
    // count as equal.
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], clicks[0]);
    EXPECT_EQ(heard[1], heard[0]);
}

TEST(UiPointer, ReleaseOutsideOrKeyedDisablingCancelsTheClick) {
    UiFixture ui;
    int clicks = 0;
    Node& n = ui.Add(*ui.canvasNode, "button", {0, 0}, {100, 100});
    n.AddComponent<Image>();
    auto& button = n.AddComponent<Button>();
    button.AddListener([&] { ++clicks; });
    ui.Frame();

    ui.Press({640, 360});
    EXPECT_TRUE(button.IsPressed());
    // The button spans pixels 590..690, so a release at 900 is well outside it.
    ui.Release({900, 360});
    EXPECT_EQ(clicks, 0);

    ui.Press({640, 360});
    // Input is disabled between press and release: the held press must be dropped, not merely kept
    // from clicking.
    ui.rt.GetInput().DisableInput("fademodal");
    ui.Release({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    ui.rt.GetInput().EnableInput("fademodal");
    // Exactly one click in total shows that neither the cancelled press nor the tap made while
    // disabled was saved up for later.
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, DragGoesToTheDraggableParentAndCancelsTheChildClick) {
    UiFixture ui;
    int clicks = 0;
    Node& list = ui.Add(*ui.canvasNode, "list", {0, 0}, {400, 400});
    auto& dragger = list.AddComponent<Dragger>();
    list.AddComponent<Image>();
    Node& item = ui.Add(list, "item", {0, 0}, {300, 60});
    item.AddComponent<Image>();
    item.AddComponent<Button>().AddListener([&] { ++clicks; });
    ui.Frame();

    // The press lands on the item's button, which has no drag handling of its own, so the drag has
    // to find the list above it.
    ui.Press({640, 360});
    ui.Move({640, 330});
    ui.Move({640, 300});
    ui.Release({640, 300});
    EXPECT_EQ(dragger.begins, 1);
    EXPECT_EQ(dragger.ends, 1);
    EXPECT_NEAR(dragger.moved.y, 60, 0.01f);  // canvas y is up: dragging up the screen is +y
    EXPECT_EQ(clicks, 0);
    // A plain tap still clicks, so the finished drag leaves nothing behind that blocks the button.
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, CanvasSortOrderDecidesAcrossCanvasesAndNestedCanvasesCanOverride) {
    UiFixture ui;  // its canvas has sort order 0
    std::vector<std::string> hits;
    const auto button = [&](Node& parent, const char* name) {
        Node& n = ui.Add(parent, name, {0, 0}, {200, 200});
        n.AddComponent<Image>();
        n.AddComponent<Button>().AddListener([&hits, name] { hits.push_back(name); });
        return &n;
    };
    // A dialog canvas made first but sorted above; a later canvas sorted below.
    Node& dialogCanvas = ui.rt.CreateNode("dialog");
    auto& dialog = dialogCanvas.AddComponent<Canvas>(10);
    Node* dialogButton = button(dialogCanvas, "dialog");
    button(*ui.canvasNode, "screen");
    Node& backCanvas = ui.rt.CreateNode("back");
    backCanvas.AddComponent<Canvas>(-5);
    button(backCanvas, "back");
    // A nested canvas inside the screen that sorts itself above everything.
    Node& nested = ui.Add(*ui.canvasNode, "nested", {300, 0}, {200, 200});
    auto& nestedCanvas = nested.AddComponent<Canvas>(20);
    nestedCanvas.SetOverrideSorting(true);
    button(nested, "nested");
    Node& cover = ui.rt.CreateNode("cover");
    cover.AddComponent<Canvas>(15);
    Node* coverButton = button(cover, "cover");
    // Moves the cover over the nested button at pixel 940. Left in the centre, its order of 15
    // would catch the taps meant for the dialog (10) and the screen (0).
    coverButton->SetLocalPosition({300, 0, 0});
    ui.Frame();

    ui.Tap({640, 360});
    dialogButton->SetActive(false);
    ui.Tap({640, 360});
    // At -10 the dialog is behind both the screen (0) and the back canvas (-5), so its button,
    // active again, no longer gets the tap.
    dialog.SetSortOrder(-10);
    dialogButton->SetActive(true);
    ui.Tap({640, 360});
    ui.Tap({940, 360});  // the nested canvas (20) is above the cover (15)
    // 12 is below the cover's 15, so the same pixel now goes to the cover: a changed order counts
    // without rebuilding the canvas.
    nestedCanvas.SetSortOrder(12);
    ui.Tap({940, 360});
    EXPECT_EQ(hits, (std::vector<std::string>{"dialog", "screen", "screen", "nested", "cover"}));
}

}  // namespace
}  // namespace koikoi::engine

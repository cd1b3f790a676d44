#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/AutoFadeScrollbar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"

namespace koikoi::engine {
namespace {

using test::UiFixture;

// Drags from `from` to `to` (pixels) in `steps` frames, holds still `hold` frames, releases.
void Drag(UiFixture& ui, Vec2 from, Vec2 to, int steps, int hold = 0) {
    ui.Press(from);
    for (int i = 1; i <= steps; ++i) ui.Move(from + (to - from) * (static_cast<float>(i) / steps));
    for (int i = 0; i < hold; ++i) ui.Move(to);
    ui.Release(to);
}

void Frames(UiFixture& ui, int n) {
    for (int i = 0; i < n; ++i) ui.Frame();
}

// A 400 x 300 viewport in the middle of the screen (pixels 440..840 x 210..510) over a 1000-high
// content, with a scrollbar beside it.
struct ScrollRig {
    explicit ScrollRig(UiFixture& ui) {
        Node& root = ui.Add(*ui.canvasNode, "scroll", {0, 0}, {400, 300});
        root.AddComponent<Image>().color = {0, 0, 0, 0.3f};
        root.AddComponent<RectMask>();
        Node& contentNode = root.CreateChild("content");
        content = &RectTransform::Of(contentNode).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 1000});
        Node& barNode = ui.Add(*ui.canvasNode, "bar", {220, 0}, {20, 300});
        bar = &barNode.AddComponent<Scrollbar>();
        Node& handle = barNode.CreateChild("handle");
        RectTransform::Of(handle).Size({0, 0});
        handleImage = &handle.AddComponent<Image>();
        bar->SetHandleRect(&RectTransform::Of(handle));
        fade = &barNode.AddComponent<AutoFadeScrollbar>();
        view = &root.AddComponent<ScrollView>();
        view->SetContent(content);
        view->SetScrollbar(bar);
    }
    float Y() const { return content->GetNode().LocalPosition().y; }
    RectTransform* content;
    Scrollbar* bar;
    Image* handleImage;
    AutoFadeScrollbar* fade;
    ScrollView* view;
};

TEST(UiScrollView, DragFlickElasticEndsAndWheel) {
    UiFixture ui;
    ScrollRig rig(ui);
    ui.Frame();
    EXPECT_FLOAT_EQ(rig.view->VerticalNormalizedPosition(), 1);

    // A slow drag up by 200 moves the content with the finger and stops there.
    Drag(ui, {640, 400}, {640, 200}, 20, 10);
    Frames(ui, 30);
    EXPECT_NEAR(rig.Y(), 200, 0.5f);
    EXPECT_NEAR(rig.view->VerticalNormalizedPosition(), 1 - 200.0f / 700, 1e-3f);
    EXPECT_NEAR(rig.bar->Value(), rig.view->VerticalNormalizedPosition(), 1e-5f);
    EXPECT_NEAR(rig.bar->Size(), 0.3f, 1e-5f);

    // A flick glides on after the release and slows down inside the bounds.
    Drag(ui, {640, 450}, {640, 300}, 3);
    const float released = rig.Y();
    ui.Frame();
    EXPECT_GT(rig.view->Velocity(), 100);
    Frames(ui, 240);
    EXPECT_GT(rig.Y(), released + 50);
    EXPECT_LE(rig.Y(), 700.01f);
    EXPECT_EQ(rig.view->Velocity(), 0);

    // Pulled down past the top, it stretches less than the finger moved and springs back.
    rig.view->SetVerticalNormalizedPosition(1);
    Drag(ui, {640, 250}, {640, 450}, 10, 5);
    EXPECT_LT(rig.Y(), -20);
    EXPECT_GT(rig.Y(), -150);
    Frames(ui, 90);
    EXPECT_NEAR(rig.Y(), 0, 0.5f);

    // The wheel steps and stops at the end.
    ui.rt.GetInput().BeginFrame();
    ui.rt.GetInput().FeedMouseMotion({640, 360});
    ui.rt.GetInput().FeedWheel({0, -2});
    ui.Frame();
    EXPECT_NEAR(rig.Y(), 120, 0.01f);
    rig.view->SetVerticalNormalizedPosition(0);
    ui.rt.GetInput().BeginFrame();
    ui.rt.GetInput().FeedWheel({0, -3});
    ui.Frame();
    EXPECT_NEAR(rig.Y(), 700, 0.01f);

    // Moving the scrollbar scrolls the content: by value, and by dragging its handle half of the
    // free track (210 of 300 pixels) up.
    rig.bar->SetValue(0.5f);
    ui.Move({640, 360});
    EXPECT_NEAR(rig.Y(), 350, 0.5f);
    Drag(ui, {860, 360}, {860, 255}, 5);
    EXPECT_NEAR(rig.bar->Value(), 1, 1e-4f);
    EXPECT_NEAR(rig.Y(), 0, 0.5f);
}

TEST(UiScrollView, ShortContentStaysAtTheTop) {
    UiFixture ui;
    ScrollRig rig(ui);
    rig.content->sizeDelta.y = 200;
    ui.Frame();
    Drag(ui, {640, 400}, {640, 250}, 10, 3);
    Frames(ui, 60);
    EXPECT_NEAR(rig.Y(), 0, 0.5f);
    EXPECT_FLOAT_EQ(rig.bar->Size(), 1);
}

TEST(UiAutoFadeScrollbar, FadesInStaysAndFadesOutWithTheFirstFadeInIgnored) {
    UiFixture ui;
    ScrollRig rig(ui);
    using H = AutoFadeScrollbar::HandleState;
    rig.fade->IgnoreFirstFadeIn();
    Frames(ui, 3);  // the first layout moves the scrollbar to the top: swallowed
    EXPECT_EQ(rig.fade->State(), H::Hide);
    EXPECT_FALSE(rig.fade->First);
    EXPECT_FLOAT_EQ(rig.handleImage->color.a, 0);

    const auto framesUntil = [&](H state) {
        int n = 0;
        while (rig.fade->State() != state && n < 1000) {
            ui.Frame();
            ++n;
        }
        return n;
    };
    rig.bar->SetValue(0.9f);
    EXPECT_EQ(rig.fade->State(), H::FadeIn);
    Frames(ui, 6);  // 0.1 s: half way
    EXPECT_NEAR(rig.handleImage->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(framesUntil(H::Show), 6, 1);
    Frames(ui, 60);
    rig.bar->SetValue(0.8f);  // a scroll while shown restarts the two seconds
    EXPECT_NEAR(framesUntil(H::FadeOut), 120, 1);
    Frames(ui, 12);  // 0.2 s into the 0.4 s fade
    EXPECT_NEAR(rig.handleImage->color.a, 0.5f, 0.01f);
    rig.bar->SetValue(0.7f);  // a scroll while fading out fades in again from there
    EXPECT_EQ(rig.fade->State(), H::FadeIn);
    Frames(ui, 6);
    EXPECT_NEAR(rig.handleImage->color.a, 0.75f, 0.01f);
    EXPECT_NEAR(framesUntil(H::Show), 6, 1);
    EXPECT_NEAR(framesUntil(H::FadeOut), 120, 1);
    EXPECT_NEAR(framesUntil(H::Hide), 24, 1);
    EXPECT_EQ(rig.fade->State(), H::Hide);
    EXPECT_FLOAT_EQ(rig.handleImage->color.a, 0);
}

// Three 600 x 400 pages in a viewport in the middle of the screen (pixels 340..940).
struct PagingRig {
    explicit PagingRig(UiFixture& ui, int pages = 3) {
        Node& root = ui.Add(*ui.canvasNode, "pages", {0, 0}, {600, 400});
        root.AddComponent<Image>().color = {0, 0, 0, 0.2f};
        root.AddComponent<RectMask>();
        Node& content = root.CreateChild("content");
        view = &root.AddComponent<PagingScrollView>();
        view->SetContent(&RectTransform::Of(content));
        for (int i = 0; i < pages; ++i) view->AddPage(root.GetScene().CreateNode("page"));
        view->onPageChanged.AddListener([this](int p) { changed.push_back(p); });
        view->onSnapFinished.AddListener([this](int p) { snapped.push_back(p); });
        ui.Frame();
        changed.clear();
    }
    ~PagingRig() {
        view->onPageChanged.RemoveAllListeners();
        view->onSnapFinished.RemoveAllListeners();
    }
    float PageCentreX(int i) const {
        const Rect b = RectTransform::Of(*view->Page(i)).CanvasBounds();
        return b.x + b.width / 2;
    }
    PagingScrollView* view;
    std::vector<int> changed, snapped;
};

TEST(UiPagingScrollView, DragsAndFlicksSnapToWholePages) {
    struct Case {
        const char* what;
        float dx;
        int steps, hold;
        int page;
    } cases[] = {
        {"a slow third of a page springs back", -200, 20, 10, 0},
        {"a slow drag past half turns the page", -350, 20, 10, 1},
        {"a quick short flick turns it", -60, 3, 0, 1},
        {"a flick the other way on page 0 stays", 150, 3, 0, 0},
        {"a long drag ends on the nearest page", -1150, 40, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture ui;
        PagingRig rig(ui);
        Drag(ui, {640, 360}, {640 + c.dx, 360}, c.steps, c.hold);
        Frames(ui, 30);
        EXPECT_EQ(rig.view->CurrentPage(), c.page);
        EXPECT_FALSE(rig.view->IsMoving());
        EXPECT_EQ(rig.snapped, std::vector<int>{c.page});
        EXPECT_NEAR(rig.PageCentreX(c.page), 640, 0.01f);
    }
}

TEST(UiPagingScrollView, ArrowsEndsStretchResizeAndDisabledSwiping) {
    UiFixture ui;
    PagingRig rig(ui);
    PagingScrollView& v = *rig.view;
    v.PreviousPage();
    Frames(ui, 20);
    EXPECT_EQ(v.CurrentPage(), 0);
    v.NextPage();
    EXPECT_EQ(v.CurrentPage(), 1);  // the page it is heading for, at once
    v.NextPage();
    v.NextPage();
    Frames(ui, 20);
    EXPECT_EQ(v.CurrentPage(), 2);
    EXPECT_EQ(rig.changed, (std::vector<int>{1, 2}));
    EXPECT_EQ(rig.snapped.back(), 2);

    // Beyond the last page the drag stretches, then springs back.
    ui.Press({640, 360});
    for (int i = 1; i <= 10; ++i) ui.Move({640.0f - 40 * i, 360});
    const float stretched = rig.PageCentreX(2);
    EXPECT_LT(stretched, 640 - 20);
    EXPECT_GT(stretched, 640 - 400);
    ui.Release({240, 360});
    Frames(ui, 30);
    EXPECT_NEAR(rig.PageCentreX(2), 640, 0.01f);

    // Without animation, and staying on the page through a change of the viewport's width.
    v.GoToPage(1, false);
    EXPECT_NEAR(rig.PageCentreX(1), 640, 0.01f);
    RectTransform::Of(v.GetNode()).sizeDelta.x = 800;
    ui.Frame();
    EXPECT_NEAR(rig.PageCentreX(1), 640, 0.01f);
    EXPECT_NEAR(RectTransform::Of(*v.Page(1)).RectSize().x, 800, 0.01f);

    // Swiping off: drags do nothing, the arrows still work.
    v.interactable = false;
    Drag(ui, {640, 360}, {200, 360}, 5);
    Frames(ui, 30);
    EXPECT_EQ(v.CurrentPage(), 1);
    v.NextPage();
    Frames(ui, 30);
    EXPECT_EQ(v.CurrentPage(), 2);

    // The wheel turns pages.
    v.interactable = true;
    ui.rt.GetInput().BeginFrame();
    ui.rt.GetInput().FeedMouseMotion({640, 360});
    ui.rt.GetInput().FeedWheel({0, 1});
    ui.Frame();
    EXPECT_EQ(v.CurrentPage(), 1);
}

}  // namespace
}  // namespace koikoi::engine

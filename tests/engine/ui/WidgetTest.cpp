/*
 * Drives the UI widgets with synthetic pointer input and checks the values, events and rectangles
 * that come out. SliderRig and ToggleRig build small node trees under the fixture's canvas and
 * store what the widgets report, so that a test can compare the whole sequence at its end. Input
 * goes in through Press, Move, Release and Tap, and Frame advances the runtime wherever a result
 * needs a tick to show. The signal test needs no runtime and calls its signal directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/ValueObserver.h"

namespace koikoi::engine {
namespace {

using test::UiFixture;

// A 400 x 40 slider in the middle of a 1280 x 720 canvas (pixels 440..840), with a fill and a
// 40-unit handle inside a slide area of the same size.
struct SliderRig {
    explicit SliderRig(UiFixture& ui) {
        Node& track = ui.Add(*ui.canvasNode, "slider", {0, 0}, {400, 40});
        track.AddComponent<Image>();
        Node& fill = track.CreateChild("fill");
        // The slider spreads the fill by moving its anchors (anchorMax.x is 1 at the full value),
        // so the fill gets no size of its own.
        RectTransform::Of(fill).Size({0, 0});
        fill.AddComponent<Image>();
        Node& area = track.CreateChild("area");
        RectTransform::Of(area).Fill();
        Node& knob = area.CreateChild("knob");
        RectTransform::Of(knob).Size({40, 0});
        knob.AddComponent<Image>();
        slider = &track.AddComponent<Slider>();
        slider->SetFillRect(&RectTransform::Of(fill));
        slider->SetHandleRect(&RectTransform::Of(knob));
        // The listener holds the rig's address, so the rig must not be copied or moved while the
        // slider can still report.
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        handle = &RectTransform::Of(knob);
        this->fill = &RectTransform::Of(fill);
        // Ticks the new tree once, so that a test's first press does not meet a tree that has
        // never run a frame.
        ui.Frame();
    }
    Slider* slider;
    RectTransform* handle;
    RectTransform* fill;
    std::vector<float> heard;
};

TEST(UiSlider, PressJumpsDragFollowsAndEndsClamp) {
    UiFixture ui;
    SliderRig rig(ui);
    Slider& s = *rig.slider;
    s.SetRange(0, 100);
    s.SetWholeNumbers(true);

    // (540 - 440) / 400 is 0.25, which is 25 in the range 0..100. The handle is still at the left
    // end, so this press lands on the bare track and the value jumps.
    ui.Press({540, 360});  // a quarter along the track
    EXPECT_FLOAT_EQ(s.Value(), 25);
    ui.Move({741, 360});
    EXPECT_FLOAT_EQ(s.Value(), 75);  // 75.25 rounded
    // 160 px past the right end: the raw ratio would be 1.4, and the value stops at the maximum.
    ui.Move({1000, 360});
    EXPECT_FLOAT_EQ(s.Value(), 100);
    ui.Release({1000, 360});
    // One entry for each change: the release comes at the same spot with the value already at 100
    // and adds none.
    EXPECT_EQ(rig.heard, (std::vector<float>{25, 75, 100}));
    ui.Frame();
    EXPECT_FLOAT_EQ(rig.fill->anchorMax.x, 1);
    // The bounds start at the handle's left edge. Half of its 40 units brings that to the centre,
    // which sits on the track's end at 840.
    EXPECT_NEAR(rig.handle->CanvasBounds().x + 20, 840, 0.01f);

    // Setting without notifying, and values outside the range.
    s.SetValueWithoutNotify(-5);
    EXPECT_FLOAT_EQ(s.Value(), 0);
    EXPECT_EQ(rig.heard.size(), 3u);
    // 0.504 of 0..100 is 50.4, rounded to 50. The normalized value is then read back from the
    // rounded value, hence 0.5 and not 0.504.
    s.SetNormalizedValue(0.504f);
    EXPECT_FLOAT_EQ(s.Value(), 50);
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
}

TEST(UiSlider, GrabbingTheHandleKeepsItsOffset) {
    UiFixture ui;
    SliderRig rig(ui);
    Slider& s = *rig.slider;
    s.SetValue(0.5f);
    // Puts the handle at its new place, centred on 640 and covering 620..660, before the press is
    // aimed at it.
    ui.Frame();
    ui.Press({655, 360});  // on the handle, 15 px right of its centre: no jump
    EXPECT_FLOAT_EQ(s.Value(), 0.5f);
    // The grab offset of 15 px still counts: 695 - 15 = 680, and (680 - 440) / 400 = 0.6.
    ui.Move({695, 360});  // 40 px to the right: the value follows by 40 / 400
    EXPECT_NEAR(s.Value(), 0.6f, 1e-5f);
    ui.Release({695, 360});
}

TEST(UiSlider, DirectionsAndDisabledSliders) {
    UiFixture ui;
    SliderRig rig(ui);
    Slider& s = *rig.slider;
    s.direction = Slider::Direction::RightToLeft;
    // 540 is a quarter from the left, which is three quarters when counted from the right end.
    ui.Tap({540, 360});
    EXPECT_NEAR(s.Value(), 0.75f, 1e-5f);
    ui.Frame();
    // The fill now hangs on the right edge: its left anchor moves to 1 - 0.75 while the right one
    // stays at 1.
    EXPECT_NEAR(rig.fill->anchorMin.x, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.fill->anchorMax.x, 1);

    s.interactable = false;
    // If this tap were taken, the value would become (840 - 800) / 400 = 0.1.
    ui.Tap({800, 360});
    EXPECT_NEAR(s.Value(), 0.75f, 1e-5f);
    s.interactable = true;
    // The slider's own flag is on again, so the group above it has to block the tap by itself.
    s.GetNode().AddComponent<CanvasGroup>().interactable = false;
    ui.Tap({800, 360});
    EXPECT_NEAR(s.Value(), 0.75f, 1e-5f);
    EXPECT_EQ(rig.heard.size(), 1u);
}

TEST(UiButton, PressEventsFollowThePointerOutAndBack) {
    UiFixture ui;
    Node& n = ui.Add(*ui.canvasNode, "button", {0, 0}, {100, 100});
    n.AddComponent<Image>();
    auto& button = n.AddComponent<Button>();
    using P = Button::PressEvent;
    std::vector<P> events;
    button.onPress.AddListener([&](P e) { events.push_back(e); });
    ui.Frame();
    ui.Press({640, 360});
    EXPECT_TRUE(button.ShowsPressed());
    // The button covers 590..690, so 900 is outside. It stops looking pressed but stays held,
    // which is why coming back gives Enter and not a second Down.
    ui.Move({900, 360});
    EXPECT_FALSE(button.ShowsPressed());
    EXPECT_TRUE(button.IsPressed());
    ui.Move({650, 360});
    ui.Release({650, 360});
    EXPECT_EQ(events, (std::vector<P>{P::Down, P::Exit, P::Enter, P::Up}));
}

TEST(UiSignal, ListenersMayChangeTheListWhileItRuns) {
    UiSignal<int> signal;
    std::vector<std::string> log;
    int second = 0;
    // The lambda captures its own id by reference. That works because the id is read in Invoke,
    // after AddListener has returned and set it.
    const int first = signal.AddListener([&](int v) {
        log.push_back("a" + std::to_string(v));
        signal.RemoveListener(first);   // itself
        // After removing itself the listener goes on using its captures, so the signal must keep
        // the running closure alive until the call returns.
        signal.RemoveListener(second);  // one not called yet
        signal.AddListener([&](int w) { log.push_back("c" + std::to_string(w)); });
    });
    // The first listener sees this id through its reference to second, although it was added
    // earlier.
    second = signal.AddListener([&](int v) { log.push_back("b" + std::to_string(v)); });
    // Listener b is removed before its turn and c is added too late for this round, so the log
    // gets just "a1". The next call finds c alone and adds "c2".
    signal.Invoke(1);
    signal.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c2"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(UiValueObserver, ReportsEachChangeOncePerFrameUntilItsOwnerGoes) {
    UiFixture ui;
    SliderRig rig(ui);
    std::vector<float> seen;
    // The owner is a separate root node, so destroying it ends the observation while the slider
    // lives on.
    Node& ownerNode = ui.rt.CreateNode("owner");
    auto& owner = ownerNode.AddComponent<Image>();
    rig.slider->SetValue(0.2f);  // before observing: the start value, not a change
    ObserveEveryValueChanged(
        owner, [&] { return rig.slider->Value(); }, [&](float v) { seen.push_back(v); });
    ui.Frame();
    EXPECT_TRUE(seen.empty());
    rig.slider->SetValue(0.3f);
    rig.slider->SetValue(0.4f);  // two changes inside one frame are one observation
    ui.Frame();
    // A frame without a change reports nothing, so the list keeps its single 0.4.
    ui.Frame();
    EXPECT_EQ(seen, (std::vector<float>{0.4f}));
    ownerNode.Destroy();
    ui.Frame();
    // The slider does change here, but the observation ended with its owner and the count stays at
    // 1.
    rig.slider->SetValue(0.9f);
    ui.Frame();
    EXPECT_EQ(seen.size(), 1u);
}

// A switch with its knob and off background, as the settings and menu screens build it.
struct ToggleRig {
    explicit ToggleRig(UiFixture& ui) {
        Node& sw = ui.Add(*ui.canvasNode, "switch", {0, 0}, {200, 96});
        sw.AddComponent<Image>();
        Node& off = ui.Add(sw, "off", {0, 0}, {200, 96});
        background = &off.AddComponent<Image>();
        Node& knobNode = ui.Add(sw, "knob", {-50, 0}, {84, 84});
        knobNode.AddComponent<Image>();
        toggle = &sw.AddComponent<ToggleSwitchController>();
        toggle->button = &knobNode;
        toggle->inactiveBackground = background;
        toggle->SetChangeStateCallback([this](bool on) { changes.push_back(on); });
        toggle->onEvent.AddListener([this] { ++onEvents; });
        toggle->offEvent.AddListener([this] { ++offEvents; });
        knob = &knobNode;
        ui.Frame();
    }
    ToggleSwitchController* toggle;
    Image* background;
    Node* knob;
    // Keeps the order of the reported states, while the two counters below tell how often each
    // event fired.
    std::vector<bool> changes;
    int onEvents = 0, offEvents = 0;
};

TEST(UiToggleSwitch, TapAnimatesAndReportsOnceEvenWhenTappedAgain) {
    UiFixture ui;
    ToggleRig rig(ui);
    ToggleSwitchController& t = *rig.toggle;
    using S = ToggleSwitchController::EState;

    ui.Tap({640, 360});
    EXPECT_TRUE(t.CurrToggle());
    EXPECT_EQ(rig.changes, (std::vector<bool>{true}));  // at once, when the move begins
    EXPECT_EQ(t.CurrentState(), S::GotoOn);
    ui.Tap({640, 360});  // within the 0.1 s move: ignored
    // Enough frames to outlast the move. Had the second tap been taken, the switch would not end
    // on with a single report.
    for (int i = 0; i < 12; ++i) ui.Frame();
    EXPECT_TRUE(t.CurrToggle());
    EXPECT_EQ(t.CurrentState(), S::Idle);
    EXPECT_EQ(rig.onEvents, 1);
    EXPECT_EQ(rig.changes.size(), 1u);
    EXPECT_EQ(rig.knob->LocalPosition(), ToggleSwitchController::OnPos);
    // The animated move hides the off background by fading it out, unlike the immediate change,
    // which deactivates its node.
    EXPECT_NEAR(rig.background->Alpha(), 0, 1e-4f);

    ui.Tap({640, 360});
    for (int i = 0; i < 15; ++i) ui.Frame();
    EXPECT_FALSE(t.CurrToggle());
    EXPECT_EQ(rig.offEvents, 1);
    EXPECT_EQ(rig.changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.knob->LocalPosition(), ToggleSwitchController::OffPos);
    EXPECT_NEAR(rig.background->Alpha(), 1, 1e-4f);
}

TEST(UiToggleSwitch, ImmediateChangesAndTheirRefusalDuringAMove) {
    UiFixture ui;
    ToggleRig rig(ui);
    ToggleSwitchController& t = *rig.toggle;

    EXPECT_TRUE(t.GoToOnImmediately());
    EXPECT_TRUE(t.CurrToggle());
    EXPECT_FALSE(rig.background->GetNode().ActiveSelf());
    EXPECT_EQ(rig.knob->LocalPosition(), ToggleSwitchController::OnPos);
    EXPECT_TRUE(rig.changes.empty());  // immediate changes tell nobody

    ui.Tap({640, 360});  // starts the move to off
    // Both calls are refused while the knob moves, even the one that asks for the state the move
    // is heading to.
    EXPECT_FALSE(t.GoToOnImmediately());
    EXPECT_FALSE(t.GoToOffImmediately());
    for (int i = 0; i < 15; ++i) ui.Frame();
    EXPECT_TRUE(t.GoToOnImmediately());
    for (int i = 0; i < 3; ++i) ui.Frame();

    // After an animated move to on the background is transparent; switching off at once must
    // still show the off look.
    ui.Tap({640, 360});
    for (int i = 0; i < 15; ++i) ui.Frame();
    ui.Tap({640, 360});
    for (int i = 0; i < 15; ++i) ui.Frame();
    // The steps below prove something only when starting from on, with the background faded to
    // nothing.
    ASSERT_TRUE(t.CurrToggle());
    EXPECT_TRUE(t.GoToOffImmediately());
    // The off look needs both an active node and full alpha, since either way of switching on may
    // have hidden it.
    EXPECT_TRUE(rig.background->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(rig.background->Alpha(), 1);
    EXPECT_EQ(rig.knob->LocalPosition(), ToggleSwitchController::OffPos);
    // Further frames would show a leftover animation pulling the knob away from its place.
    for (int i = 0; i < 3; ++i) ui.Frame();
    EXPECT_EQ(rig.knob->LocalPosition(), ToggleSwitchController::OffPos);
}

}  // namespace
}  // namespace koikoi::engine

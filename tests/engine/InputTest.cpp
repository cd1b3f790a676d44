#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace koikoi::engine {
namespace {

TEST(Input, PointerFollowsTheFirstSourceAndFlagsLastOneFrame) {
    Input in;
    in.SetReferenceScale(0.5f);  // a 360-high screen
    in.BeginFrame();
    in.FeedTouch(7, TouchPhase::Began, {100, 50});
    in.FeedMouseButton(MouseButton::Left, true, {300, 300});  // ignored while the touch holds it
    EXPECT_TRUE(in.Pointer().down);
    EXPECT_TRUE(in.Pointer().isTouch);
    // Reference position is the screen position divided by the scale: 100 / 0.5 = 200 and 50 / 0.5
    // = 100.
    EXPECT_EQ(in.Pointer().reference, (Vec2{200, 100}));

    in.BeginFrame();
    EXPECT_FALSE(in.Pointer().down);
    EXPECT_TRUE(in.Pointer().held);
    ASSERT_EQ(in.Touches().size(), 1u);
    // A touch without news since BeginFrame becomes stationary but stays in the list.
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Stationary);
    in.FeedTouch(7, TouchPhase::Moved, {110, 50});
    EXPECT_TRUE(in.Pointer().moved);
    EXPECT_EQ(in.Touches()[0].delta, (Vec2{10, 0}));

    in.BeginFrame();
    in.FeedTouch(7, TouchPhase::Ended, {120, 50});
    EXPECT_TRUE(in.Pointer().up);
    EXPECT_FALSE(in.Pointer().held);
    // The press position stays where the touch began, not at the release point (120, 50).
    EXPECT_EQ(in.Pointer().pressPosition, (Vec2{100, 50}));
    in.BeginFrame();
    EXPECT_TRUE(in.Touches().empty());
    EXPECT_FALSE(in.Pointer().up);
}

// What the pointer showed in one frame: D down, H held, U up, M moved, and the position's x.
std::string Frame(const Input& in) {
    const PointerState& p = in.Pointer();
    std::string s;
    if (p.down) s += 'D';
    if (p.held) s += 'H';
    if (p.up) s += 'U';
    if (p.moved) s += 'M';
    return s + "@" + std::to_string(static_cast<int>(p.position.x));
}

// A button or finger changes at most once a frame: a press and its release inside one frame come as
// the press and, in the next frame, the release (as a tap over two frames does), and the events after
// them keep their order. Keys show both in the one frame.
TEST(Input, APressAndReleaseInOneFrameComeAsATapOverTwoFrames) {
    using Feed = std::function<void(Input&)>;
    const Feed press = [](Input& in) { in.FeedMouseButton(MouseButton::Left, true, {5, 5}); };
    const Feed release = [](Input& in) { in.FeedMouseButton(MouseButton::Left, false, {5, 5}); };
    const Feed moveAway = [](Input& in) { in.FeedMouseMotion({40, 5}); };
    const Feed fingerDown = [](Input& in) { in.FeedTouch(3, TouchPhase::Began, {5, 5}); };
    const Feed fingerUp = [](Input& in) { in.FeedTouch(3, TouchPhase::Ended, {5, 5}); };
    struct Case {
        const char* name;
        std::vector<Feed> before;  // in the frame before, when the press began earlier
        std::vector<Feed> events;  // all in one frame
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"click", {}, {press, release}, {"DH@5", "U@5", "@5"}},
        {"double click", {}, {press, release, press, release}, {"DH@5", "U@5", "DH@5", "U@5", "@5"}},
        {"click, then the mouse moves on", {}, {press, release, moveAway}, {"DH@5", "UM@40", "@40"}},
        {"release of an earlier press, then a new press", {press}, {release, press}, {"U@5", "DH@5", "H@5"}},
        {"tap of a finger", {}, {fingerDown, fingerUp}, {"DH@5", "U@5", "@5"}},
    };
    for (const Case& c : cases) {
        Input in;
        in.BeginFrame();
        for (const Feed& f : c.before) f(in);
        if (!c.before.empty()) in.BeginFrame();
        for (const Feed& f : c.events) f(in);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            if (i > 0) in.BeginFrame();
            EXPECT_EQ(Frame(in), c.frames[i]) << c.name << ", frame " << i;
        }
    }
    Input in;
    in.BeginFrame();
    in.FeedTouch(3, TouchPhase::Began, {5, 5});
    in.FeedTouch(3, TouchPhase::Ended, {5, 5});
    ASSERT_EQ(in.Touches().size(), 1u);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    in.BeginFrame();
    ASSERT_EQ(in.Touches().size(), 1u);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);

    in.FeedKey(SDLK_ESCAPE, true);
    in.FeedKey(SDLK_ESCAPE, false);
    EXPECT_TRUE(in.KeyDown(SDLK_ESCAPE) && in.KeyUp(SDLK_ESCAPE) && !in.KeyHeld(SDLK_ESCAPE));
}

TEST(Input, KeysRepeatAndReleaseAll) {
    Input in;
    in.BeginFrame();
    in.FeedKey(SDLK_LEFT, true);
    in.BeginFrame();
    // The third argument marks a repeat, which must not count as a new press.
    in.FeedKey(SDLK_LEFT, true, true);
    EXPECT_FALSE(in.KeyDown(SDLK_LEFT));
    EXPECT_TRUE(in.KeyPressedOrRepeated(SDLK_LEFT));
    EXPECT_TRUE(in.KeyHeld(SDLK_LEFT));
    in.FeedMouseButton(MouseButton::Left, true, {1, 1});
    in.BeginFrame();
    // Called after BeginFrame, because the up flags it sets would be cleared by a BeginFrame that
    // followed.
    in.ReleaseAll();  // focus lost: nothing stays pressed
    EXPECT_TRUE(in.KeyUp(SDLK_LEFT));
    EXPECT_FALSE(in.KeyHeld(SDLK_LEFT));
    EXPECT_TRUE(in.Pointer().up);
    EXPECT_FALSE(in.MouseButtonHeld(MouseButton::Left));
}

TEST(Input, KeyedDisablingCountsEveryKey) {
    Input in;
    EXPECT_TRUE(in.IsInputEnabled());
    // Disabling the same key twice needs two enables. The three holds here are released one at a
    // time, and input returns with the last.
    in.DisableInput("fademodal");
    in.DisableInput("fademodal");
    in.DisableInput("dialog");
    // The result tells whether the key had a hold to release, not whether input is enabled again.
    EXPECT_TRUE(in.EnableInput("fademodal"));
    EXPECT_FALSE(in.IsInputEnabled());
    EXPECT_FALSE(in.EnableInput("unknown"));
    EXPECT_TRUE(in.EnableInput("dialog"));
    EXPECT_FALSE(in.IsInputEnabled());
    EXPECT_TRUE(in.EnableInput("fademodal"));
    EXPECT_TRUE(in.IsInputEnabled());
}

TEST(Input, PadButtonsRepeatAndAreConsumedAndTheLastDeviceFollowsTheInput) {
    Input in;
    in.BeginFrame();
    EXPECT_EQ(in.LastDevice(), InputDevice::Pointer);
    in.FeedPadButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(in.PadDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(in.AnyPadDown());
    EXPECT_EQ(in.LastDevice(), InputDevice::Pad);
    in.ConsumePad(SDL_CONTROLLER_BUTTON_A);  // a reader acted on it: the next ones do not see it
    EXPECT_FALSE(in.PadDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(in.PadHeld(SDL_CONTROLLER_BUTTON_A));

    in.BeginFrame();
    in.FeedPadButton(SDL_CONTROLLER_BUTTON_A, true, true);
    EXPECT_FALSE(in.PadDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(in.PadPressedOrRepeated(SDL_CONTROLLER_BUTTON_A));
    in.FeedKey(SDLK_TAB, true);
    EXPECT_EQ(in.LastDevice(), InputDevice::Keyboard);
    in.ConsumeKey(SDLK_TAB);
    EXPECT_FALSE(in.KeyDown(SDLK_TAB));
    EXPECT_TRUE(in.KeyHeld(SDLK_TAB));
    in.FeedMouseMotion({5, 5});
    EXPECT_EQ(in.LastDevice(), InputDevice::Pointer);

    in.BeginFrame();
    in.ReleaseAll();  // focus lost: nothing stays held
    EXPECT_TRUE(in.PadUp(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(in.PadHeld(SDL_CONTROLLER_BUTTON_A));
    in.FeedPadButton(SDL_CONTROLLER_BUTTON_B, false);  // a release without a press is nothing
    EXPECT_FALSE(in.PadUp(SDL_CONTROLLER_BUTTON_B));
}

}  // namespace
}  // namespace koikoi::engine

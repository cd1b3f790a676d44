/*
 * Feeds raw touch, mouse and key events to Input and checks the state that game code reads.
 * BeginFrame opens a frame and clears the one-frame flags, the Feed calls then update that frame,
 * and queries follow. Held state carries over from frame to frame until a release. The last test
 * covers a separate matter, switching input off under named keys.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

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

TEST(Input, PressAndReleaseInOneFrameShowBoth) {
    Input in;
    in.BeginFrame();
    in.FeedMouseButton(MouseButton::Left, true, {5, 5});
    in.FeedMouseButton(MouseButton::Left, false, {5, 5});
    in.FeedKey(SDLK_ESCAPE, true);
    in.FeedKey(SDLK_ESCAPE, false);
    // Down and up are kept side by side, so a press shorter than a frame is not lost.
    EXPECT_TRUE(in.Pointer().down && in.Pointer().up && !in.Pointer().held);
    EXPECT_TRUE(in.MouseButtonDown(MouseButton::Left) && in.MouseButtonUp(MouseButton::Left));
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

}  // namespace
}  // namespace koikoi::engine

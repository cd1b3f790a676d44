/*
 * Feeds raw touches, mouse buttons and keys into the engine's input frame by frame and checks what
 * the game's input layer makes of them. InputManager turns them into one gesture state per frame,
 * and can be switched off by key. The back key tests build on that: a released key goes to one
 * registered observer, which presses a button or calls its handler. State carries over from frame
 * to frame, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "FrameFixture.h"
#include "engine/ui/Button.h"
#include "frame/BackKeyManager.h"
#include "frame/InputManager.h"

namespace koikoi {
namespace {

using TouchState = InputManager::TouchState;

class InputManagerTest : public ::testing::Test, public test::FrameFixture {
protected:
    // Bound after the FrameFixture base is constructed, because members are initialised after base
    // classes.
    InputManager& input = InputManager::Instance();
};

TEST_F(InputManagerTest, TouchesAndTheMouseGiveOneFramesOfDownAndUpAndTheStateBetween) {
    // One frame of the sequence: feed supplies its events, an empty feed means nothing new
    // happens, and state is what must be reported after that frame. Each step continues the
    // gesture the previous ones left.
    struct Step {
        const char* what;
        std::function<void(engine::Input&)> feed;
        TouchState state;
    };
    // From a to b is 30 across and 40 down, so the travel is 50.
    const engine::Vec2 a{100, 100}, b{130, 140};
    const std::vector<Step> steps{
        {"finger down", [&](engine::Input& in) { in.FeedTouch(7, engine::TouchPhase::Began, a); },
         TouchState::Down},
        {"finger held still", {}, TouchState::Stationary},
        {"finger moved", [&](engine::Input& in) { in.FeedTouch(7, engine::TouchPhase::Moved, b); },
         TouchState::Move},
        {"finger up", [&](engine::Input& in) { in.FeedTouch(7, engine::TouchPhase::Ended, b); },
         TouchState::Up},
        {"nothing", {}, TouchState::None},
        {"mouse down", [&](engine::Input& in) { in.FeedMouseButton(engine::MouseButton::Left, true, a); },
         TouchState::Down},
        {"mouse held still", {}, TouchState::Move},
        {"mouse up", [&](engine::Input& in) { in.FeedMouseButton(engine::MouseButton::Left, false, a); },
         TouchState::Up},
    };
    for (const Step& step : steps) {
        Frame(step.feed);
        EXPECT_EQ(input.State(), step.state) << step.what;
        if (std::string(step.what) == "finger up") {
            EXPECT_FLOAT_EQ(input.TouchMoveLen(), 50) << "3-4-5 travel";
        }
        if (std::string(step.what) == "finger down") {
            EXPECT_EQ(input.TouchPosition(), (engine::Vec3{100, 100, 0}));
        }
    }
    EXPECT_EQ(input.TouchFingerId(), InputManager::FINGER_ID_NONE);
}

// A quick click or tap inside one slow frame comes as Down, then Up in the next frame, as a tap over
// two frames; the release used to be lost.
TEST_F(InputManagerTest, APressAndReleaseInOneFrameGiveDownThenUp) {
    const engine::Vec2 a{100, 100};
    const std::function<void(engine::Input&)> taps[] = {
        [&](engine::Input& in) {
            in.FeedMouseButton(engine::MouseButton::Left, true, a);
            in.FeedMouseButton(engine::MouseButton::Left, false, a);
        },
        [&](engine::Input& in) {
            in.FeedTouch(4, engine::TouchPhase::Began, a);
            in.FeedTouch(4, engine::TouchPhase::Ended, a);
        }};
    // Both taps run on the same manager, so the first must be back at None before the second
    // begins.
    for (const auto& tap : taps) {
        Frame(tap);
        EXPECT_EQ(input.State(), TouchState::Down);
        // No event is fed here: the Up comes from the release already received in the frame
        // before.
        Frame();
        EXPECT_EQ(input.State(), TouchState::Up);
        EXPECT_EQ(input.TouchPosition(), (engine::Vec3{100, 100, 0}));
        Frame();
        EXPECT_EQ(input.State(), TouchState::None);
    }
}

TEST_F(InputManagerTest, TheTrackedFingerVanishingWhileAnotherStaysEndsTheGesture) {
    Frame([](engine::Input& in) { in.FeedTouch(1, engine::TouchPhase::Began, {10, 10}); });
    Frame([](engine::Input& in) { in.FeedTouch(2, engine::TouchPhase::Began, {300, 300}); });
    EXPECT_EQ(input.TouchFingerId(), 1) << "the pointer follows the first finger";
    // The cancelled finger is still the tracked one in this frame; the loss shows in the next.
    Frame([](engine::Input& in) { in.FeedTouch(1, engine::TouchPhase::Canceled, {10, 10}); });
    EXPECT_EQ(input.TouchFingerId(), 1) << "a cancelled touch changes nothing yet";
    Frame();
    EXPECT_EQ(input.State(), TouchState::Up);
    // The Up is reported at the remaining finger's position, not at (10, 10) where the tracked one
    // was.
    EXPECT_EQ(input.TouchPosition(), (engine::Vec3{300, 300, 0}));
    EXPECT_EQ(input.TouchFingerId(), InputManager::FINGER_ID_NONE);
    Frame();
    // Finger 2 went down several frames ago, so taking it over gives Stationary and no second
    // Down.
    EXPECT_EQ(input.State(), TouchState::Stationary) << "the remaining finger is tracked from now on";
    EXPECT_FALSE(input.IsMultiTouch());
}

TEST_F(InputManagerTest, DisablingKeysStackAndTheUiComesBackWithTheLastOne) {
    // Disabling counts per key: two calls with false need two with true. After the first true one
    // is still outstanding, so input stays off both here and in the engine.
    input.SetAllInputEnable(false, "fademodal");
    input.SetAllInputEnable(false, "fademodal");
    input.SetAllInputEnable(true, "fademodal");
    EXPECT_FALSE(input.IsEnableInput());
    EXPECT_FALSE(rt.GetInput().IsInputEnabled());
    input.SetAllInputEnable(true, "other");
    EXPECT_FALSE(input.IsEnableInput()) << "a key that was not given changes nothing";
    input.SetAllInputEnable(true, "fademodal");
    EXPECT_TRUE(input.IsEnableInput());
    EXPECT_TRUE(rt.GetInput().IsInputEnabled());
}

TEST_F(InputManagerTest, TheBackKeyCountsOnlyInAFrameWithoutPointerActivityAndWithInputOn) {
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(input.IsBackKeyTouch()) << "released in this frame";
    Frame();
    EXPECT_FALSE(input.IsBackKeyTouch());

    // The back key goes down in the same frame as a finger and is released while the finger is
    // still held, so the release must not count.
    Frame([](engine::Input& in) {
        in.FeedTouch(3, engine::TouchPhase::Began, {5, 5});
        in.FeedKey(SDLK_AC_BACK, true);
    });
    Frame([](engine::Input& in) { in.FeedKey(SDLK_AC_BACK, false); });
    EXPECT_FALSE(input.IsBackKeyTouch()) << "the finger is down";
    // Lifts the finger and lets a frame pass, so that the check below fails only because input is
    // disabled and not because of pointer activity.
    Frame([](engine::Input& in) { in.FeedTouch(3, engine::TouchPhase::Ended, {5, 5}); });
    Frame();

    input.SetAllInputEnable(false, "fademodal");
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(input.IsBackKeyTouch());
}

class BackKeyTest : public InputManagerTest {
protected:
    // Names of the observers whose handlers ran, oldest first; the tests compare it to see who
    // took the key.
    std::vector<std::string> calls;
    engine::Scene& scene = rt.Scenes().CreateEmpty("screen");

    BackKeyObserver& Observer(const std::string& name) {
        // The name is captured by value because the handler runs long after this call has
        // returned.
        return scene.CreateNode(name).AddComponent<BackKeyObserver>([this, name] { calls.push_back(name); });
    }
};

TEST_F(BackKeyTest, TheLastRegisteredObserverTakesTheKeyAndAnInactiveOneTakesItSilently) {
    Observer("screen");
    BackKeyObserver& panel = Observer("panel");
    Key(SDLK_ESCAPE);
    EXPECT_EQ(calls, std::vector<std::string>{"panel"});

    panel.GetNode().SetActive(false);
    Key(SDLK_ESCAPE);
    // An inactive observer stays registered and still takes the key, so the count remains 1.
    EXPECT_EQ(calls.size(), 1u) << "the older observer is not tried";

    panel.GetNode().Destroy();
    // Gives the destroyed panel a frame to go away before the key is pressed; then the screen's
    // observer is the last one registered.
    Frame();
    Key(SDLK_ESCAPE);
    EXPECT_EQ(calls, (std::vector<std::string>{"panel", "screen"}));

    BackKeyManager::Instance().SetInvalid(true);
    Key(SDLK_ESCAPE);
    // While the manager is set invalid the key reaches no handler, although the screen's observer
    // is still there.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(BackKeyTest, TheFirstEnabledButtonIsPressedInsteadOfTheHandler) {
    BackKeyObserver& observer = Observer("dialog");
    int closed = 0, other = 0;
    engine::Node& hidden = scene.CreateNode("hidden");
    auto& hiddenButton = hidden.AddComponent<engine::Button>();
    hiddenButton.AddListener([&] { ++other; });
    engine::Node& close = scene.CreateNode("close");
    close.AddComponent<engine::Button>().AddListener([&] { ++closed; });
    // The order matters: the hidden button comes first and has to be passed over for the close
    // button to be pressed.
    observer.buttons = {&hidden.AddComponent<BackKeyButtonObserver>(),
                        &close.AddComponent<BackKeyButtonObserver>()};
    hidden.SetActive(false);

    Key(SDLK_ESCAPE);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(calls.empty());

    // Now neither button can be pressed, one being inactive and the other not interactable.
    close.GetComponent<engine::Button>()->SetInteractable(false);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(calls, std::vector<std::string>{"dialog"}) << "no button enabled: the handler";
}

}  // namespace
}  // namespace koikoi

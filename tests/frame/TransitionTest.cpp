/*
 * Steps scene changes frame by frame and checks that the mask, the input lock and the loaded
 * scenes stay in step. A change closes the mask, swaps the screens behind it and opens it again
 * once the new screen has started. The state names follow the mask, not the picture: FadeinFinish
 * means covered and FadeoutFinish means open. Loops wait for a state with a limit on frames, so a
 * change that gets stuck fails a check instead of hanging. The tests at the end cover taps, a
 * button that starts a change and the back key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameFixture.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "frame/InputManager.h"

namespace koikoi {
namespace {

using FadeState = FadeParam::FadeState;

// Each test begins with the resident scene and ScreenA loaded. ScreenA is loaded directly, without
// a transition.
class TransitionTest : public ::testing::Test, public test::FrameFixture {
protected:
    TransitionTest() {
        LoadResident();
        rt.Scenes().Load("ScreenA");
        Frames(3);
    }
    // Input has two switches, one in the input manager and one in the runtime, and it is free only
    // when both are on.
    bool InputLocked() {
        return !InputManager::Instance().IsEnableInput() || !rt.GetInput().IsInputEnabled();
    }
    // An accepted change puts the mask into FadeinStart at once, so this cannot be true by mistake
    // right after a request.
    bool Settled() {
        return Canvas().GetFadeState() == FadeState::FadeoutFinish && !Transitions().IsChanging();
    }
};

TEST_F(TransitionTest, ADefaultChangeClosesTheMaskSwapsTheScreenAndOpensItWithInputLockedThroughout) {
    // A rate other than 60 is set so that the raised rate and its restoration can be told apart.
    rt.SetTargetFrameRate(30);
    ASSERT_TRUE(Transitions().TransitionScene("ScreenB", false));
    EXPECT_EQ(Canvas().GetFadeState(), FadeState::FadeinStart);
    EXPECT_TRUE(InputLocked()) << "from the frame of the request";
    EXPECT_TRUE(Canvas().IsFadeModalEnable());
    EXPECT_EQ(rt.TargetFrameRate(), 60) << "a default fade runs at 60";

    // Closing: "_Progress" falls from 1 to 0 over half a second of real time.
    std::vector<float> closing{Canvas().Progress()};
    rt.SetTimeScale(0);  // the fades count real time
    while (Canvas().GetFadeState() == FadeState::FadeinStart && closing.size() < 100) {
        Frame();
        closing.push_back(Canvas().Progress());
    }
    EXPECT_FLOAT_EQ(closing.front(), 1);
    EXPECT_FLOAT_EQ(closing.back(), 0);
    // Read backwards the values must not fall, which means that the progress never rose while
    // closing.
    EXPECT_TRUE(std::is_sorted(closing.rbegin(), closing.rend()));
    // With steps of 1/60 s, half a second is 30 frames. The sample taken before the loop and one
    // more frame make 32, give or take 2.
    EXPECT_NEAR(static_cast<double>(closing.size()), 0.5 / kDt + 2, 2);
    EXPECT_EQ(Canvas().GetFadeState(), FadeState::FadeinFinish);
    EXPECT_EQ(Transitions().GetPreSceneName(), "");
    // The name already changes when the mask is closed, before the new screen is shown.
    EXPECT_EQ(Transitions().GetCurrentSceneName(), "ScreenB");

    // Covered while the screens change; the new screen's start opens the mask again.
    std::vector<float> opening;
    while (!Settled() && opening.size() < 200) {
        // Checked before each frame, so the lock has to hold up to the very frame that settles the
        // change.
        EXPECT_TRUE(InputLocked());
        Frame();
        opening.push_back(Canvas().Progress());
    }
    EXPECT_TRUE(Settled());
    EXPECT_EQ(ScreenScene(), "ScreenB");
    EXPECT_EQ(rt.Time().timeScale, 1) << "the change resets the time scale";
    EXPECT_FALSE(InputLocked());
    EXPECT_FALSE(Canvas().IsFadeModalEnable());
    EXPECT_FLOAT_EQ(Canvas().Progress(), 1);
    EXPECT_TRUE(std::is_sorted(opening.begin(), opening.end()));
    EXPECT_EQ(rt.TargetFrameRate(), 30) << "restored";

    // Asking for the current screen is a full change too, after which the previous and the current
    // name are equal.
    ASSERT_TRUE(Transitions().TransitionScene("ScreenB", false)) << "the same screen again";
    EXPECT_LT(FramesUntil([&] { return Settled(); }), 200);
    EXPECT_EQ(Transitions().GetPreSceneName(), "ScreenB");
    EXPECT_EQ(ScreenScene(), "ScreenB");
}

TEST_F(TransitionTest, AnUnregisteredSceneNameLeadsToTopWithAnError) {
    LogCapture log;
    Transitions().TransitionScene("NoSuchScreen", false);
    EXPECT_LT(FramesUntil([&] { return Settled(); }), 300);
    EXPECT_EQ(ScreenScene(), "Top");
    EXPECT_EQ(Transitions().GetCurrentSceneName(), "Top");
    EXPECT_TRUE(log.Contains("\"NoSuchScreen\" is not registered"));
    // The levels run parallel to the lines, so the position of the matching line selects its
    // level.
    EXPECT_EQ(log.Levels()[static_cast<size_t>(
                  std::find_if(log.Lines().begin(), log.Lines().end(),
                               [](const auto& l) { return l.find("NoSuchScreen") != std::string::npos; }) -
                  log.Lines().begin())],
              LogLevel::Error);
}

TEST_F(TransitionTest, ARequestDuringAFadeIsAnsweredFalseAndNeverLeavesTwoScreensOrALockedInput) {
    ASSERT_TRUE(Transitions().TransitionScene("ScreenB", false));
    Frame();
    EXPECT_FALSE(Transitions().TransitionScene("ScreenA", false));
    // A plus sign in the name means that more than one screen is loaded, so the loop waits until a
    // single one is left.
    for (int i = 0; i < 400 && !(Settled() && ScreenScene().find('+') == std::string::npos); ++i) {
        Frame();
        // Three allows for the resident scene and two screens during the swap. The checks after
        // the loop require a single screen at the end.
        EXPECT_LE(rt.Scenes().LoadedCount(), 3u);
    }
    EXPECT_TRUE(Settled());
    EXPECT_EQ(ScreenScene(), "ScreenB") << "the faded change is the last one carried out";
    EXPECT_FALSE(InputLocked());
}

TEST_F(TransitionTest, AChangeAskedForWhileTheScreensSwapNeverLeavesTwoScreensLoaded) {
    // The second request comes at every moment of the first one's unload and load.
    for (int offset = 0; offset < 6; ++offset) {
        // Each pass starts from ScreenA, which the fixture loads for the first one and the
        // previous pass leaves for the rest.
        ASSERT_TRUE(Transitions().TransitionScene("ScreenB", false)) << offset;
        FramesUntil([&] { return Canvas().GetFadeState() == FadeState::FadeinFinish; });
        Frames(offset);
        // The answer is ignored, since just the outcome counts: wherever in the swap the request
        // lands, ScreenA must be shown last.
        Transitions().TransitionScene("ScreenA", false);
        for (int i = 0; i < 120 && !Settled(); ++i) {
            Frame();
            // Stricter than in the test before: the resident scene and one screen, checked on each
            // frame.
            ASSERT_LE(rt.Scenes().LoadedCount(), 2u)
                << "offset " << offset << " frame " << i << ": " << ScreenScene();
        }
        ASSERT_TRUE(Settled()) << offset;
        EXPECT_EQ(ScreenScene(), "ScreenA") << offset;
        EXPECT_FALSE(InputLocked());
    }
}

TEST_F(TransitionTest, AfterAnImmediateChangeTheScreensReportOpensTheMaskThreeFramesLater) {
    bool covered = false;
    ASSERT_TRUE(Canvas().ModalFadeIn(TransitionSpriteType::ChangeSceneImmediate, [&] { covered = true; }));
    Frame();
    EXPECT_TRUE(covered) << "a 0 s fade ends on the next frame";
    EXPECT_FLOAT_EQ(Canvas().Progress(), 0);
    bool open = false;
    Transitions().NotifyChangeSceneFinish([&] { open = true; });
    // The mask stays closed for two frames after the report and opens on the third, when the
    // callback runs too.
    Frames(2);
    EXPECT_FALSE(open);
    EXPECT_TRUE(Canvas().IsFadeModalEnable());
    Frame();
    EXPECT_TRUE(open);
    EXPECT_FALSE(Canvas().IsFadeModalEnable());
    EXPECT_FALSE(InputLocked());

    bool again = false;
    // The refusal still runs the callback, and does so before returning, so a caller waiting for
    // it is not left hanging.
    EXPECT_FALSE(Canvas().ModalFadeOut([&] { again = true; })) << "the mask is not closed";
    EXPECT_TRUE(again) << "its callback just runs";
}

// A button on a canvas that starts a change when clicked.
class ChangeButtonTest : public TransitionTest {
protected:
    int clicks = 0;
    // The base constructor has already loaded ScreenA, so the scene is there to be found.
    ChangeButtonTest() {
        engine::Node& canvas = rt.Scenes().Find("ScreenA")->CreateNode("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Node& node = canvas.CreateChild("button");
        engine::RectTransform::Of(node).Size({300, 120});
        node.AddComponent<engine::Image>();
        node.AddComponent<engine::Button>().AddListener([this] {
            ++clicks;
            Transitions().TransitionScene("ScreenB", false);
        });
    }
};

TEST_F(ChangeButtonTest, TwoQuickTapsDeliverOnlyTheFirst) {
    // The middle of a 1280 by 720 screen, which lies inside the 300 by 120 button.
    const engine::Vec2 centre{640, 360};
    Press(centre);
    Release(centre);
    EXPECT_EQ(clicks, 1);
    // No waiting in between: the second tap falls into the closing fade of the first.
    Press(centre);
    Release(centre);
    EXPECT_EQ(clicks, 1) << "the fade switched the UI off on the first tap's frame";
}

TEST_F(TransitionTest, EachTapPlaysTheNextBurstWrappingAroundUnlessTapsAreSwitchedOff) {
    const size_t effects = Canvas().TapEffects().size();
    // The checks below read the effect at index 1, so there must be at least two.
    ASSERT_GE(effects, 2u);
    Press({100, 100});
    EXPECT_EQ(Canvas().TapEffectIndex(), 1) << "the first tap uses the second effect";
    EXPECT_TRUE(Canvas().TapEffects()[1]->IsAlive());
    // With 4 effects, the first tap gives index 1 and the three taps here give 2, 3 and 0.
    for (size_t i = 1; i < effects; ++i) {
        Release({100, 100});
        Press({200, 100});
    }
    EXPECT_EQ(Canvas().TapEffectIndex(), 0);
    Release({100, 100});
    Canvas().ChangeInvalidTapFlag(true);
    Press({100, 100});
    // An ignored tap must not move the index either.
    EXPECT_EQ(Canvas().TapEffectIndex(), 0);
}

TEST_F(TransitionTest, AnEngineSceneWithoutAControllerIsOpenedAndTheBackKeyLeadsToTop) {
    // Registered with the engine alone, and nothing in this scene reports its start, so the
    // transition has to open the mask without a report.
    engine::SceneManager::Register("PlainScene", [](engine::Scene& scene) { scene.CreateNode("plain"); });
    Transitions().TransitionScene("PlainScene", false);
    EXPECT_LT(FramesUntil([&] { return Settled(); }), 200);
    EXPECT_EQ(ScreenScene(), "PlainScene");
    Key(SDLK_ESCAPE);
    // The name is needed as well, because being settled on PlainScene would otherwise end the wait
    // at once.
    EXPECT_LT(FramesUntil([&] { return Settled() && ScreenScene() == "Top"; }), 300);
}

}  // namespace
}  // namespace koikoi

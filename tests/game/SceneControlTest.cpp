// The controller's own rules: the menu button's availability, the back key, the menu's results,
// suspension, and where the game-over button leads.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>

#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ToggleSwitchController.h"
#include "game/FudaObject.h"
#include "game/GameInputController.h"
#include "game/GameOver.h"
#include "game/KoikoiUi.h"
#include "game/MenuDialog.h"
#include "game/ResultDialog.h"
#include "game/YakuListDialog.h"
#include "match/AutoPlayer.h"

namespace koikoi {
namespace {

using test::SceneHarness;
using InputState = KoikoiMain::InputState;

// Drives the controller through the menu, the back key, suspension and the game-over button, and
// checks what it lets through. Tests that need the player's turn first use RunUntil to reach
// SelectTefuda. RunUntil looks at the state before running a frame, so it returns at once if the
// state is already there, and gives false after the frame limit. Effects are read from h.Take(),
// which hands over the calls recorded since the last time, and from h.scenes, the scenes asked
// for. Take is therefore called just before the step under test.
bool RunUntil(SceneHarness& h, InputState state, int frames = 6000) {
    for (int i = 0; i < frames; ++i) {
        if (h.controller->Main().GetInputState() == state) return true;
        h.Frame();
    }
    return false;
}

// The button must follow the input state on every frame of a long stretch of automatic play.
TEST(SceneControl, TheMenuButtonIsUsableOnlyWhileAHandCardIsAwaited) {
    SceneHarness h;
    GameController& controller = h.Build();
    int usable = 0, unusable = 0;
    AutoPlayer player;
    for (int i = 0; i < 6000; ++i) {
        h.Frame();
        const bool waiting = controller.Main().GetInputState() == InputState::SelectTefuda;
        ASSERT_EQ(controller.koikoiUi->IsMenuActive(), waiting) << "frame " << i;
        (waiting ? usable : unusable)++;
        // The player acts on one frame in thirty, after the check, so a waiting state lasts long
        // enough to be seen.
        if (i % 30 == 29) player.Act(controller.Main());
    }
    // Both states must have occurred, or the comparison in the loop would have proved just half of
    // the rule.
    EXPECT_GT(usable, 0);
    EXPECT_GT(unusable, 0);
}

TEST(SceneControl, TheMenuStopsTheBoardAndItsResultsReopenIt) {
    SceneHarness h;
    GameController& controller = h.Build();
    ASSERT_TRUE(RunUntil(h, InputState::SelectTefuda));
    h.Take();
    controller.OnMenu();
    // The tap sound comes before the blur, and the exact list also shows that nothing else was
    // started.
    EXPECT_EQ(h.Take(), (std::vector<std::string>{"se:2", "blur:in5"}));
    EXPECT_FALSE(controller.InputController()->GetNode().ActiveSelf());
    h.Run(0.5);
    // The yaku list keeps the blur and the board off until it is closed.
    controller.menuDialog->OnYakuList();
    // There is no "blur:out" here, since the menu hands the blurred, stopped board over to the
    // yaku list.
    EXPECT_EQ(h.Take(), (std::vector<std::string>{"se:2"}));
    h.Run(0.5);
    EXPECT_TRUE(controller.yakuListDialog->IsShowing());
    EXPECT_FALSE(controller.InputController()->GetNode().ActiveSelf());
    controller.yakuListDialog->OnReturn();
    // Closing the list ends the blur and turns the board's input back on in the same call, before
    // another frame.
    EXPECT_EQ(h.Take(), (std::vector<std::string>{"se:2", "blur:out"}));
    EXPECT_TRUE(controller.InputController()->GetNode().ActiveSelf());
    // Back to the game keeps the switches in the options.
    h.Run(0.5);
    controller.OnMenu();
    h.Run(0.5);
    h.Take();
    // The switch is set without its animation, so the menu reads the new position when it is left
    // on the next line.
    controller.menuDialog->hint->GoToOffImmediately();
    controller.menuDialog->OnClick();
    EXPECT_EQ(h.Take(), (std::vector<std::string>{"se:2", "blur:out"}));
    EXPECT_FALSE(SaveDataManager::Instance().OptionData().Hint);
    EXPECT_TRUE(controller.InputController()->GetNode().ActiveSelf());
    // Neither way back to the game may ask for another scene.
    EXPECT_TRUE(h.scenes.empty());
}

// A flipped switch is kept in the options however the menu is left, and a suspended game resumes
// with it.
TEST(SceneControl, TheMenuSwitchesAreKeptHoweverTheMenuIsLeft) {
    // Holding the way out as a member pointer lets the same steps run for the four exits.
    struct Case {
        const char* name;
        void (MenuDialog::*leave)();
    } cases[] = {{"back to the game", &MenuDialog::OnClick},
                 {"suspension", &MenuDialog::OnSuspension},
                 {"the yaku list", &MenuDialog::OnYakuList},
                 {"cancel", &MenuDialog::OnCancel}};
    for (const Case& c : cases) {
        SceneHarness h;
        GameController& controller = h.Build();
        ASSERT_TRUE(RunUntil(h, InputState::SelectTefuda)) << c.name;
        // The reference follows later changes to the options, while the two values copied below
        // keep what was set before the taps.
        const OptionSaveData& option = SaveDataManager::Instance().OptionData();
        const bool guide = option.Guide, hint = option.Hint;
        controller.OnMenu();
        h.Run(0.5);
        MenuDialog& menu = *controller.menuDialog;
        engine::PointerEvent tap;
        menu.guide->OnPointerClick(tap);
        menu.hint->OnPointerClick(tap);
        h.Run(0.5);
        (menu.*c.leave)();
        h.Run(0.5);
        EXPECT_EQ(option.Guide, !guide) << c.name;
        EXPECT_EQ(option.Hint, !hint) << c.name;
        // The cards read their own static copy of the guide setting, which must change along with
        // the saved option.
        EXPECT_EQ(FudaObject::Guide, !guide) << c.name;
    }
}

// Without a loaded interstitial the title is asked for at once; with one, the change of scene
// waits until it is over.
TEST(SceneControl, SuspensionSavesAndLeavesForTheTitleAfterAnInterstitial) {
    for (const bool interstitial : {false, true}) {
        SceneHarness h;
        h.interstitialLoaded = interstitial;
        GameController& controller = h.Build();
        ASSERT_TRUE(RunUntil(h, InputState::SelectTefuda));
        // The flag is cleared first, so finding it set afterwards shows that the suspension itself
        // saved the game.
        SaveDataManager::Instance().GameData().Enabled = false;
        controller.OnMenu();
        h.Run(0.5);
        h.Take();
        controller.menuDialog->OnSuspension();
        EXPECT_TRUE(SaveDataManager::Instance().GameData().Enabled);
        // Right after the press a scene has been asked for exactly when no interstitial is in the
        // way.
        EXPECT_EQ(h.scenes.empty(), interstitial);
        h.Run(0.35);
        EXPECT_EQ(h.scenes, std::vector<std::string>{"Top"});
        const auto calls = h.Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "interstitial"), interstitial ? 1 : 0);
        // A second press while leaving changes nothing.
        controller.menuDialog->OnSuspension();
        // The other way of leaving is tried too, and the single entry in scenes shows that one
        // departure blocks both.
        controller.OnNextScene();
        h.Run(0.5);
        EXPECT_EQ(h.scenes.size(), 1u);
    }
}

// While a hand card is awaited the key must do nothing at all: no sound, no menu and no change of
// state.
TEST(SceneControl, TheBackKeyTapsOnlyTheResult) {
    SceneHarness h;
    GameController& controller = h.Build();
    ASSERT_TRUE(RunUntil(h, InputState::SelectTefuda));
    const auto before = controller.Main().GetState();
    h.Take();
    h.Key(SDLK_ESCAPE);
    EXPECT_EQ(controller.Main().GetState(), before);
    EXPECT_EQ(controller.Main().GetInputState(), InputState::SelectTefuda);
    EXPECT_TRUE(h.Take().empty());

    // A drawn round's result: the back key closes it only once it may be closed.
    GameAction result;
    result.Kind = GameActionKind::ShowResult;
    // Winner 2 stands for a drawn round.
    result.ValueInt0 = 2;
    controller.Dispatch(result);
    // Half a second is too early to close the result, so this press has to be ignored. One second
    // later the same key works.
    h.Run(0.5);
    h.Key(SDLK_ESCAPE);
    EXPECT_TRUE(controller.resultDialog->IsShowing());
    h.Run(1.0);
    ASSERT_TRUE(controller.resultDialog->CanClose());
    h.Take();
    h.Key(SDLK_ESCAPE);
    EXPECT_FALSE(controller.resultDialog->IsShowing());
    // The banners are let go and the blur ends, in this order and within the key press.
    EXPECT_EQ(h.Take(), (std::vector<std::string>{"achievements:release", "blur:out"}));
}

TEST(SceneControl, TheGameOverButtonLeadsToTheDrawOnlyWhenOneOfTheRankIsLeft) {
    // The scores sit on and around the limits: 10 just reaches rank 1, while 9 and 0 have no rank
    // and lead to the title.
    struct Case {
        int score;
        bool rankFull;  // every print of the score's rank is collected
        const char* scene;
    } cases[] = {{130, false, "Gacha"}, {130, true, "Top"}, {65, false, "Gacha"}, {65, true, "Top"},
                 {10, false, "Gacha"},  {9, false, "Top"},  {0, false, "Top"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        SceneHarness h;
        GameController& controller = h.Build();
        CollectionSaveData& collection = SaveDataManager::Instance().CollectionData();
        // The limits are repeated here to prepare the collection, and the check of Rank below
        // confirms that the screen agrees.
        const int rank = c.score >= 120 ? 3 : c.score >= 60 ? 2 : c.score >= 10 ? 1 : 0;
        if (c.rankFull)
            for (const auto& print : collection.GetUncollectedList(rank))
                collection.SetCollected(rank, print.File, 1);
        GameAction over;
        over.Kind = GameActionKind::ShowGameOver;
        over.ValueInt0 = c.score;
        controller.Dispatch(over);
        EXPECT_EQ(controller.gameOver->Rank(), rank);
        // The next scene is asked for directly, without waiting for the reveal, because the choice
        // depends on the rank and the collection alone.
        controller.OnNextScene();
        EXPECT_EQ(h.scenes, std::vector<std::string>{c.scene});
    }
}

}  // namespace
}  // namespace koikoi

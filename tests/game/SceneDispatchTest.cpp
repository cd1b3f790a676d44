// The game scene's handling of each game action: the calls it makes outward (sounds, blur,
// advertising, scene changes) and what the screen shows afterwards.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Bubble.h"
#include "game/CenterWordUi.h"
#include "game/FudaObject.h"
#include "game/GameOver.h"
#include "game/GameView.h"
#include "game/KoikoiDialog.h"
#include "game/KoikoiUi.h"
#include "game/OneLineMessage.h"
#include "game/ResultDialog.h"

namespace koikoi {
namespace {

using test::SceneHarness;
using SeType = SoundParam::SeType;
using Kind = GameActionKind;

// Gives a sound effect in the text form of the harness's call log, so a case can state its
// expected calls as plain strings. The "se:" and "voice:" prefixes keep the two kinds of sound
// apart in the comparison.
std::string Se(SeType type) {
    return "se:" + SceneHarness::SeName(type);
}

std::string Voice(SeType type) {
    return "voice:" + SceneHarness::SeName(type);
}

// Unnamed arguments become 0 or false. List values have no parameter here: an action that carries
// cards gets its ValueList0 assigned afterwards, as for stacking and field.
GameAction Make(Kind kind, int i0 = 0, int i1 = 0, bool b0 = false) {
    GameAction a;
    a.Kind = kind;
    a.ValueInt0 = i0;
    a.ValueInt1 = i1;
    a.ValueBool0 = b0;
    return a;
}

// A null component counts as not shown, so expecting a missing one to be visible fails the test
// instead of dereferencing null.
bool Shows(engine::Component* c) {
    return c && c->GetNode().ActiveSelf();
}

// Runs a table of actions, each sent once to a newly built scene. The calls are compared as a
// complete, ordered list; the state is then read by the case's own check. No frame runs in
// between, so what a check expects must be in place when Dispatch returns.
TEST(SceneDispatch, EachActionMakesItsCalls) {
    GameAction stacking = Make(Kind::StackingYama);
    stacking.ValueList0 = std::vector<int>{47, 46, 45, 44, 43, 42};
    GameAction field = Make(Kind::ShowBafuda);
    // Fourteen field slots, with -1 for an empty one. Card 4 stands at index 1, which is the slot
    // the "board placement" check expects for it.
    field.ValueList0 = std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, -1, -1, -1, -1, -1, -1};
    struct Case {
        const char* name;
        GameAction action;
        // Games on record when the scene is built. The deal and result cases come in pairs with 9
        // and 10, the two sides of the limit at which the banner calls begin.
        int playCount;
        // Compared whole and in order: an empty list means that the action must make no recorded
        // call.
        std::vector<std::string> calls;
        // May be left empty where the calls alone decide the case.
        std::function<void(SceneHarness&)> check;
    };
    const std::vector<Case> cases = {
        {"counting a life ticks",
         Make(Kind::UpdateLife, 12, 1),
         0,
         {Se(SeType::Pi)},
         [](SceneHarness& h) {
             EXPECT_EQ(h.controller->koikoiUi->life->GetText(), "12");
             // With 12 and 1 the minus display stays hidden and a tick is heard; the next case,
             // with 0 and 0, expects the reverse: display shown, no sound.
             EXPECT_FALSE(Shows(h.controller->koikoiUi->lifeMinus));
         }},
        {"a spent life flashes",
         Make(Kind::UpdateLife, 0, 0),
         0,
         {},
         [](SceneHarness& h) {
             EXPECT_TRUE(Shows(h.controller->koikoiUi->lifeMinus));
             EXPECT_EQ(h.controller->koikoiUi->life->color, (engine::Color{1, 0, 0, 1}));
         }},
        {"score",
         Make(Kind::UpdateScore, 37),
         0,
         {},
         [](SceneHarness& h) { EXPECT_EQ(h.controller->koikoiUi->score->GetText(), "37 pts"); }},
        {"rounds",
         Make(Kind::UpdateRounds, 4),
         0,
         {},
         [](SceneHarness& h) { EXPECT_EQ(h.controller->koikoiUi->rounds->GetText(), "Round 4"); }},
        {"life bubble",
         Make(Kind::UpdateBubbleLife, 8, 1),
         0,
         {},
         [](SceneHarness& h) { EXPECT_TRUE(Shows(h.controller->koikoiUi->lifeBubble)); }},
        {"two targets",
         Make(Kind::ShowThinkMulti, 0, 0, true),
         0,
         {Se(SeType::Info)},
         [](SceneHarness& h) {
             EXPECT_TRUE(h.controller->oneLineMessage->IsShowing());
             EXPECT_EQ(h.controller->oneLineMessage->message->GetText(), h.Text("select_fuda"));
             float middle = 0, height = 0;
             // Fills middle and height by reference. A failed ASSERT leaves only this lambda, so
             // the remaining cases still run.
             ASSERT_TRUE(h.controller->gameView->TopBand(middle, height));
             EXPECT_FLOAT_EQ(h.controller->oneLineMessage->GetNode().LocalPosition().y, middle)
                 << "in the band between the opponent's hand and the field";
         }},
        {"opponent thinking",
         Make(Kind::ShowThinkCpu, 0, 0, true),
         0,
         {},
         [](SceneHarness& h) {
             EXPECT_EQ(h.controller->oneLineMessage->message->GetText(), h.Text("think_koi_cpu"));
             // Unlike the card choice notice above, which goes to the top band, this one stays at
             // the vertical centre.
             EXPECT_EQ(h.controller->oneLineMessage->GetNode().LocalPosition().y, 0);
         }},
        {"koi-koi called",
         Make(Kind::ShowKoikoi),
         0,
         {Voice(SeType::Koikoi_en)},
         [](SceneHarness& h) {
             EXPECT_EQ(h.controller->centerWordUi->centerWord->GetText(), h.Text("koikoi"));
         }},
        {"round won",
         Make(Kind::ShowAgari),
         0,
         {Voice(SeType::Agari_en)},
         [](SceneHarness& h) {
             EXPECT_EQ(h.controller->centerWordUi->centerWord->GetText(), h.Text("agari"));
         }},
        {"koi-koi question",
         Make(Kind::ShowKoikoiDialog),
         0,
         {},
         [](SceneHarness& h) { EXPECT_TRUE(h.controller->koikoiDialog->IsShowing()); }},
        {"deal before ten games", stacking, 9, {}, {}},
        {"deal after ten games", stacking, 10, {"banner:show", "banner:topleft"}, {}},
        {"result before ten games",
         Make(Kind::ShowResult, 2, 0),
         9,
         {"blur:in5", "achievements:hold"},
         [](SceneHarness& h) { EXPECT_TRUE(h.controller->resultDialog->IsShowing()); }},
        {"result after ten games",
         Make(Kind::ShowResult, 2, 0),
         10,
         {"banner:hide", "blur:in5", "achievements:hold"},
         {}},
        {"game over",
         Make(Kind::ShowGameOver, 65),
         0,
         {"bgmfade:2", "achievements:hold", "blur:in5", "banner:hide"},
         [](SceneHarness& h) {
             EXPECT_EQ(SaveDataManager::Instance().GameData().Score, 65);
             EXPECT_TRUE(Shows(h.controller->gameOver));
         }},
        {"save",
         Make(Kind::SaveData),
         0,
         {},
         [](SceneHarness&) { EXPECT_TRUE(SaveDataManager::Instance().GameData().Enabled); }},
        {"koi-koi answered",
         Make(Kind::Records, static_cast<int>(KoikoiMain::RecordsState::KoikoiOk)),
         0,
         {},
         [](SceneHarness& h) {
             // A single yes counts twice: once as a chance to call and once as a call made.
             EXPECT_EQ(h.controller->Records().GetCounters().koikoiChance, 1);
             EXPECT_EQ(h.controller->Records().GetCounters().koikoiCount, 1);
         }},
        {"never sent", Make(Kind::MoveToTe), 0, {}, {}},
        {"board placement",
         field,
         0,
         {},
         [](SceneHarness& h) {
             EXPECT_EQ(h.controller->gameView->GetPlacement(4).area, GameView::Placement::Area::Field);
             EXPECT_EQ(h.controller->gameView->GetPlacement(4).slot, 1);
         }},
    };
    // Each case has its own harness and scene, so a case can be added or moved without regard to
    // its neighbours.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h;
        // Written after the harness exists and before Build, so the scene finds the count from its
        // start.
        SaveDataManager::Instance().RecordsData().PlayCount = c.playCount;
        h.Build();
        // Drops the calls logged while the scene started, such as its music, leaving only those of
        // Dispatch for the comparison.
        h.Take();
        h.controller->Dispatch(c.action);
        EXPECT_EQ(h.Take(), c.calls);
        // Calling an empty std::function would throw, hence the test first.
        if (c.check) c.check(h);
    }
}

TEST(SceneDispatch, StartUpPlaysTheGameMusicShowsTheCountersAndOpensTheWipe) {
    SceneHarness h;
    GameController& controller = h.Build();
    const auto calls = h.Take();
    // Needed before front() and back(), which are undefined on an empty vector. Two entries also
    // make them different calls; whatever lies between them is left open.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "bgm:2");
    EXPECT_EQ(calls.back(), "notify");
    EXPECT_EQ(controller.koikoiUi->life->GetText(), "25");
    EXPECT_EQ(controller.koikoiUi->rounds->GetText(), "Round 1");
    EXPECT_FALSE(controller.IsResumed());
}

TEST(SceneDispatch, AHandCardChosenBeforeAResumeIsLiftedAfterSixTenths) {
    SceneHarness h;
    GameController& controller = h.Build();
    // Deal the round and reach the player's turn.
    for (int i = 0; i < 3000 && controller.Main().GetInputState() != KoikoiMain::InputState::SelectTefuda;
         ++i)
        h.Frame();
    // The loop above also ends after 3000 frames without success, so the state must be confirmed
    // before a card is chosen.
    ASSERT_EQ(controller.Main().GetInputState(), KoikoiMain::InputState::SelectTefuda);
    // The action names the hand slot, 2, but placements are looked up by card id, so the id is
    // read before the dispatch.
    const int card = controller.Main().GetTefuda(2);
    controller.Dispatch(Make(Kind::TefudaSelected, 2));
    // The lift is bracketed: still down after 0.5 s, up after 0.7 s in all.
    h.Run(0.5);
    EXPECT_FALSE(controller.gameView->GetPlacement(card).lifted);
    h.Run(0.2);
    EXPECT_TRUE(controller.gameView->GetPlacement(card).lifted);
}

// The player's turn shows the same card guides on the board straight after a resume as before it:
// the hand cards that have a field card of their month.
TEST(SceneDispatch, ACardGuideOutlinesTheSameHandCardsAfterAResume) {
    SceneHarness h;
    // A pointer, as the second Build returns another controller. The lambdas capture it by
    // reference and so read whichever scene is current.
    GameController* controller = &h.Build();
    auto guided = [&] {
        std::vector<int> cards;
        // Walks the 48 ids upwards, so the result is already in the sorted order that expected()
        // produces.
        for (int id = 0; id < 48; ++id)
            if (FudaObject* fuda = controller->gameView->GetFudaObject(id); fuda && fuda->IsGuideShown())
                cards.push_back(id);
        return cards;
    };
    // Works out the guides from the engine's state alone, independently of the board. Four
    // consecutive ids make a month: cards 4 and 7 both give 1 and match, while 7 and 8 do not.
    auto expected = [&] {
        const KoikoiMain& main = controller->Main();
        std::vector<int> cards;
        for (int slot = 0; slot < 8; ++slot) {
            const int card = main.GetTefuda(slot);
            if (card < 0) continue;
            for (int f = 0; f < 14; ++f)
                if (main.GetBafuda(f) >= 0 && main.GetBafuda(f) / 4 == card / 4) {
                    cards.push_back(card);
                    // Without this, a hand card with two field cards of its month would be listed
                    // twice.
                    break;
                }
        }
        // Hand slots need not be in id order, whereas guided() is.
        std::sort(cards.begin(), cards.end());
        return cards;
    };
    for (int i = 0; i < 3000 && controller->Main().GetInputState() != KoikoiMain::InputState::SelectTefuda;
         ++i)
        h.Frame();
    ASSERT_EQ(controller->Main().GetInputState(), KoikoiMain::InputState::SelectTefuda);
    h.Run(0.5);
    const std::vector<int> before = guided();
    ASSERT_EQ(before, expected());
    // Two empty lists would also be equal, so the comparison after the resume needs at least one
    // guide.
    ASSERT_FALSE(before.empty());

    // Builds a second scene on the same harness, in the middle of the round, so that it takes up
    // the saved game.
    controller = &h.Build();
    ASSERT_TRUE(controller->IsResumed());
    h.Run(0.5);
    // No waiting loop this time: the resumed scene must be back at the player's turn within half a
    // second.
    ASSERT_EQ(controller->Main().GetInputState(), KoikoiMain::InputState::SelectTefuda);
    EXPECT_EQ(guided(), before);
}

}  // namespace
}  // namespace koikoi

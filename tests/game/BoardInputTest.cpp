// The board input against a real match: lifting while the finger moves over the hand, releases
// that play or do nothing, the choice between two targets, taps between rounds, a paused release,
// and the desktop keys.
#include <gtest/gtest.h>

#include "BoardHarness.h"

namespace koikoi::test {
namespace {

using State = BoardTouch::State;
using Input = KoikoiMain::InputState;

// Every test begins with the deal of seed 31, already played up to the first moment the engine
// waits for a hand card and the board is still. From there the tests drive frames themselves
// through Touch and Key, so no auto-player answers in between.
class BoardInput : public ::testing::Test {
protected:
    void SetUp() override {
        board.StartGame(31);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a board that
        // never reached the choice.
        ASSERT_TRUE(board.RunUntilHandChoice());
    }
    // The rectangles are asked for anew on each call, because they belong to the present layout.
    // Centre turns their upward y into the downward y that touches use.
    engine::Vec2 HandSlot(int slot) const {
        return board.Centre(board.view->GetScreenTefudaRects()[static_cast<size_t>(slot)]);
    }
    // Looks up whichever card the slot holds now, so after a play it no longer speaks of the card
    // that was there before.
    bool Lifted(int slot) const { return board.view->GetPlacement(board.main->GetTefuda(slot)).lifted; }

    BoardHarness board;
};

TEST_F(BoardInput, SlidingAcrossTheHandLiftsEachCardAndTheReleasePlaysTheOneUnderTheFinger) {
    board.Touch(State::Down, HandSlot(0));
    EXPECT_EQ(board.input->Selected(), 0);
    EXPECT_TRUE(Lifted(0));
    // The order matters: slot 0 is already lifted, so slot - 1 is always the card lifted just
    // before, which has to go down again.
    for (const int slot : {1, 2}) {
        board.Touch(State::Move, HandSlot(slot));
        EXPECT_EQ(board.input->Selected(), slot);
        EXPECT_TRUE(Lifted(slot));
        EXPECT_FALSE(Lifted(slot - 1));
    }
    board.Touch(State::Stationary, HandSlot(0));  // a resting finger changes nothing
    EXPECT_EQ(board.input->Selected(), 2);
    // Read before the release, since playing the card may change what slot 2 holds.
    const int card = board.main->GetTefuda(2);
    board.Touch(State::Up, HandSlot(2));
    // The harness appends a slot at each save, so a list of one also shows that the release played
    // only once.
    EXPECT_EQ(board.savedSlots, std::vector<int>{2});
    EXPECT_EQ(board.input->Selected(), -1);
    EXPECT_NE(board.main->GetInputState(), Input::SelectTefuda);
    // Fails only when all three hold together: an outline on the played card is wrong only while
    // the card still lies in the hand.
    EXPECT_FALSE(board.view->GetFudaObject(card)->HasGuide() &&
                 board.view->GetFudaObject(card)->IsGuideShown() &&
                 board.view->GetPlacement(card).area == GameView::Placement::Area::Hand);
}

TEST_F(BoardInput, ReleaseOutsideTheHandPlaysNothingAndLowersTheCard) {
    board.Touch(State::Down, HandSlot(1));
    ASSERT_TRUE(Lifted(1));
    // Touches count y from the top, so this is the upper left corner of the screen, away from the
    // hand.
    board.Touch(State::Up, {5, 5});
    EXPECT_TRUE(board.savedSlots.empty());
    EXPECT_EQ(board.main->GetInputState(), Input::SelectTefuda);
    EXPECT_FALSE(Lifted(1));
    EXPECT_EQ(board.input->Selected(), -1);
}

TEST_F(BoardInput, ReleaseWhilePausedPlaysNothing) {
    board.runtime.NotifyPause(true);
    board.Touch(State::Down, HandSlot(0));
    board.Touch(State::Up, HandSlot(0));
    EXPECT_TRUE(board.savedSlots.empty());
    EXPECT_EQ(board.main->GetInputState(), Input::SelectTefuda);
    board.runtime.NotifyPause(false);
    // A whole new press and release, so the card played here owes nothing to the touch made during
    // the pause.
    board.Touch(State::Down, HandSlot(0));
    board.Touch(State::Up, HandSlot(0));
    EXPECT_EQ(board.savedSlots, std::vector<int>{0});
}

TEST_F(BoardInput, KeysLiftAndPlay) {
    // Keys count from 1 and slots from 0, so key 3 lifts slot 2 and key 1 lifts slot 0. Return
    // then plays the lifted slot.
    board.Key(SDLK_3);
    EXPECT_EQ(board.input->Selected(), 2);
    EXPECT_TRUE(Lifted(2));
    board.Key(SDLK_1);
    EXPECT_EQ(board.input->Selected(), 0);
    EXPECT_FALSE(Lifted(2));
    board.Key(SDLK_RETURN);
    EXPECT_EQ(board.savedSlots, std::vector<int>{0});
    EXPECT_NE(board.main->GetInputState(), Input::SelectTefuda);
}

// A quick click during a slow frame (press and release in one frame) plays the card as a click over
// two frames does; it used to lift the card and never play it.
TEST(BoardInputClick, AClickInsideOneFrameActsAsOneOverTwoFrames) {
    struct Outcome {
        std::vector<int> saved;
        Input state;
        bool anyLifted;
    };
    // Indexed by oneFrame: 0 holds the click over two frames, 1 the click inside one.
    Outcome outcomes[2];
    for (const bool oneFrame : {false, true}) {
        // A fresh board with the same seed gives both runs the same match, so only the timing of
        // the click differs.
        BoardHarness board;
        board.StartGame(31);
        ASSERT_TRUE(board.RunUntilHandChoice());
        // Click makes the board read the engine's pointer instead of the harness's touch, and runs
        // three frames either way, so both outcomes are taken after equal time.
        board.Click(board.Centre(board.view->GetScreenTefudaRects()[2]), oneFrame);
        bool lifted = false;
        // The lookup goes by card, so slots reading -1, which hold none, are passed over.
        for (int slot = 0; slot < 8; ++slot)
            if (const int card = board.main->GetTefuda(slot); card != -1)
                lifted = lifted || board.view->GetPlacement(card).lifted;
        outcomes[oneFrame] = {board.savedSlots, board.main->GetInputState(), lifted};
    }
    // The two-frame click is checked against fixed values first; otherwise two clicks that both
    // did nothing would pass as equal.
    EXPECT_EQ(outcomes[0].saved, std::vector<int>{2});
    EXPECT_NE(outcomes[0].state, Input::SelectTefuda);
    EXPECT_EQ(outcomes[1].saved, outcomes[0].saved);
    EXPECT_EQ(outcomes[1].state, outcomes[0].state);
    EXPECT_FALSE(outcomes[1].anyLifted);
}

TEST(BoardInputTurn, TouchThatBeganBeforeTheTurnPlaysNothing) {
    BoardHarness board;
    board.StartGame(31);
    board.Touch(State::Down, {640, 700});  // during the deal
    // The finger is held down in every frame until the hand choice comes. RunUntilHandChoice would
    // not do, as it feeds no touch and the press would be lost.
    for (int i = 0;
         i < 20000 && !(board.main->GetInputState() == Input::SelectTefuda && board.view->IsIdle()); ++i)
        board.Touch(State::Move, {640, 700});
    ASSERT_EQ(board.main->GetInputState(), Input::SelectTefuda);
    const engine::Vec2 slot = board.Centre(board.view->GetScreenTefudaRects()[0]);
    board.Touch(State::Move, slot);
    board.Touch(State::Up, slot);
    EXPECT_TRUE(board.savedSlots.empty());
    EXPECT_EQ(board.main->GetInputState(), Input::SelectTefuda);
}

// Plays through the board input until the engine asks for one of two targets, for several seeds.
TEST(BoardInputTargets, TwoCandidatesKeepTheirOutlinesAndATapOnOneChoosesIt) {
    int tried = 0;
    // Not every seed has to lead to a choice between targets; the search ends after three that do,
    // and the last check fails if none did.
    for (std::uint32_t seed = 40; seed < 80 && tried < 3; ++seed) {
        BoardHarness board;
        board.throughInput = true;
        // Frame now returns at such a choice without answering it, while throughInput lets it tap
        // the hand cards and other choices itself.
        board.answerMulti = false;
        board.StartGame(seed);
        for (int i = 0; i < 60000; ++i) {
            board.Frame();
            const Input state = board.main->GetInputState();
            if ((state == Input::SelectMultiTefuda || state == Input::SelectMultiMekuri) &&
                board.view->IsIdle())
                break;
            if (board.main->GetState() == KoikoiMain::State::GameOver) break;
        }
        const Input state = board.main->GetInputState();
        // The loop also ends at game over or at its frame limit, and those seeds are left out.
        if (state != Input::SelectMultiTefuda && state != Input::SelectMultiMekuri) continue;
        ++tried;
        // The message is evaluated only when the assertion fails, so the optional is never read
        // while empty.
        ASSERT_FALSE(board.failure) << *board.failure;
        // Fifteen frames at 1/60 s give a quarter of a second without a touch.
        for (int i = 0; i < 15; ++i) board.Touch(State::None, {});  // the engine's first update of the choice
        const auto targets = board.main->GetTargetList();
        ASSERT_EQ(targets.size(), 2u);
        // Targets are field slots, not cards: GetBafuda turns one into its card, and the field
        // rectangles are indexed by the slot directly.
        for (const int slot : targets) {
            const FudaObject* fuda = board.view->GetFudaObject(board.main->GetBafuda(slot));
            EXPECT_TRUE(fuda->IsGuideShown())
                << "seed " << seed << " state " << static_cast<int>(state) << " slot " << slot << " card "
                << board.main->GetBafuda(slot) << " has " << fuda->HasGuide();
        }
        // A tap on no target is ignored.
        board.Touch(State::Down, {2, 2});
        board.Touch(State::Up, {2, 2});
        EXPECT_EQ(board.main->GetInputState(), state);
        const engine::Vec2 at =
            board.Centre(board.view->GetScreenBafudaRects()[static_cast<size_t>(targets[1])]);
        board.Touch(State::Down, at);
        board.Touch(State::Up, at);
        EXPECT_NE(board.main->GetInputState(), state);
        // Later choices must be answered again, or PlayGame would wait at the next one until its
        // frame limit and return false. It also returns false at the first mismatch between view
        // and engine.
        board.answerMulti = true;
        EXPECT_TRUE(board.PlayGame());
        EXPECT_FALSE(board.failure) << *board.failure;
    }
    EXPECT_GT(tried, 0);
}

TEST(BoardInputRounds, BetweenRoundsOnlyACompletedTapMovesOn) {
    BoardHarness board;
    board.StartGame(33);
    for (int i = 0; i < 100000 && board.main->GetInputState() != Input::AddTouchCount; ++i) board.Frame();
    ASSERT_EQ(board.main->GetInputState(), Input::AddTouchCount);
    // From here only Touch runs the frames, because Frame would have the auto-player answer this
    // wait as soon as the board is still.
    board.Touch(State::Down, {640, 360});
    // Holding for 300 frames, five seconds, shows that neither the press nor the passing of time
    // moves the match on.
    for (int i = 0; i < 300; ++i) board.Touch(State::Move, {640, 360});
    EXPECT_EQ(board.main->GetInputState(), Input::AddTouchCount);
    board.Touch(State::Up, {640, 360});
    // The engine may take some frames to leave the wait after the release, so it gets up to 300
    // before the check.
    for (int i = 0; i < 300 && board.main->GetInputState() == Input::AddTouchCount; ++i)
        board.Touch(State::None, {});
    EXPECT_NE(board.main->GetInputState(), Input::AddTouchCount);
}

}  // namespace
}  // namespace koikoi::test

// A field whose 14 slots are all taken, when a card that matches nothing must be laid: the
// round ends drawn and no card is lost, duplicated or written outside the field.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "match/MatchChecker.h"

using namespace koikoi;
using namespace koikoi::test;
using State = KoikoiMain::State;
using K = GameActionKind;

namespace {

// Fourteen field cards of eleven months, none of November or December.
const std::vector<int> kFullField = {0, 1, 2, 4, 5, 6, 8, 12, 16, 20, 24, 28, 32, 36};

// Runs to the drawn round's result, checking the card invariants on every frame.
void RunCheckedToResult(Harness& h, MatchChecker& checker) {
    // Stops on the first broken invariant as well as on the result, so a bad frame is reported
    // once. The message dereferences the optional only when the expectation has failed, that is,
    // when it holds a value.
    ASSERT_TRUE(h.RunUntil([&] {
        const auto failure = checker.Check(h.main);
        EXPECT_FALSE(failure.has_value()) << *failure;
        return failure.has_value() || h.main.GetState() == State::ShowResult;
    }));
}

}  // namespace

TEST(FieldFull, AHandCardThatMatchesNothingStaysInHandAndTheRoundIsDrawn) {
    Harness h;
    MatchChecker checker;
    // Records into h.actions for the OfKind calls below; the checker looks first, because the
    // action is moved away afterwards.
    h.main.SetActionCallback([&](GameAction a) {
        checker.Observe(a, h.main);
        h.actions.push_back(std::move(a));
    });
    h.Load({.playerHand = {44, 45}, .opponentHand = {46, 47}, .field = kFullField, .next = {40}});
    checker.Reset(h.main);
    // -1 means no free slot, the precondition of the whole test.
    ASSERT_EQ(h.main.GetBafuda().FindEmptySlot(), -1);
    // Slot 0 holds card 44. All four December cards are in the two hands, so nothing on the field
    // can match it.
    h.main.SetKirifuda(0, true);
    RunCheckedToResult(h, checker);
    EXPECT_EQ(h.main.Winner, 2);
    EXPECT_EQ(h.main.GetTefudaList(0).GetPosition(44), 0) << "the card never left the hand";
    EXPECT_EQ(h.main.Life, 25) << "a card that was not played costs no life";
    EXPECT_TRUE(h.OfKind(K::SlideTefuda).empty());
    EXPECT_TRUE(h.OfKind(K::MoveToBa).empty());
    // Still where loading put it: 2 + 2 hand cards and 14 field cards come first, 18 in all, and
    // card 40 is not drawn.
    EXPECT_EQ(h.main.GetYamafudaIndex(), static_cast<int>(4 + kFullField.size()));
}

TEST(FieldFull, ADrawnCardThatMatchesNothingStaysInThePileAfterTheHandCapture) {
    Harness h;
    MatchChecker checker;
    h.main.SetActionCallback([&](GameAction a) {
        checker.Observe(a, h.main);
        h.actions.push_back(std::move(a));
    });
    std::vector<int> field = kFullField;
    field.back() = 40;  // the Nov rain light instead of the Oct animal
    h.Load({.playerHand = {41, 45}, .opponentHand = {46, 47}, .field = field, .next = {44}});
    checker.Reset(h.main);
    const int pileIndex = h.main.GetYamafudaIndex();
    // Card 41 pairs with the 40 on the field; the next pile card, 44, has no December card there
    // to match.
    h.main.SetKirifuda(0, true);
    RunCheckedToResult(h, checker);
    EXPECT_EQ(h.main.Winner, 2);
    EXPECT_TRUE(h.OfKind(K::TurnOver).empty()) << "the card is not turned";
    EXPECT_EQ(h.main.GetYamafudaIndex(), pileIndex);
    EXPECT_EQ(h.main.GetTorifuda(0).AllCount(), 2) << "the hand card's capture is taken";
    EXPECT_EQ(h.main.GetBafuda().GetCount(), 13);

    // The result is saved in the stored format and loads again.
    SavedGame save;
    save.Capture(h.main);
    // Marks the record as a save at a round result; the resumed engine is expected to wait to show
    // that result.
    save.Agari = true;
    EXPECT_FALSE(save.Validate().has_value()) << *save.Validate();
    Harness resumed;
    save.Resume(resumed.main, GameRandom::Instance());
    EXPECT_EQ(resumed.main.GetState(), State::WaitShowResult);
}

TEST(SavedGameValidate, NamesWhatIsWrong) {
    // Cards 0 to 5 are laid out and the rest follow in order, so FudaOrder[i] is i and FudaIndex
    // is 6. That leaves card 47 undrawn, and copying FudaOrder[41] to position 40 lists card 41
    // twice.
    const Position position{.playerHand = {0, 1}, .opponentHand = {2}, .field = {3}, .playerPile = {4, 5}};
    struct Case {
        const char* name;
        std::function<void(SavedGame&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"a card twice", [](SavedGame& g) { g.Tefuda[1][1] = 0; }, "more than one place"},
        {"a card still in the pile", [](SavedGame& g) { g.Bafuda[1] = 47; }, "still in the pile"},
        {"a drawn card nowhere", [](SavedGame& g) { g.Torifuda[0][1] = -1; }, "is nowhere"},
        {"a hand card past slot 7",
         [](SavedGame& g) {
             // Card 1 is moved, not copied, so the slot is the only thing wrong.
             g.Tefuda[0][9] = g.Tefuda[0][1];
             g.Tefuda[0][1] = -1;
         },
         "slot 9"},
        {"a bad id", [](SavedGame& g) { g.Bafuda[0] = 60; }, "not a card id"},
        {"a repeated pile card", [](SavedGame& g) { g.FudaOrder[40] = g.FudaOrder[41]; }, "twice"},
        {"a bad read position", [](SavedGame& g) { g.FudaIndex = 49; }, "fudaIndex"},
        {"a bad side", [](SavedGame& g) { g.CurrentPlayer = 2; }, "currentPlayer"},
    };
    // The unspoiled save must pass, so each problem found below comes from its own change.
    EXPECT_FALSE(position.ToSave().Validate().has_value());
    for (const auto& c : cases) {
        SavedGame save = position.ToSave();
        c.spoil(save);
        const auto problem = save.Validate();
        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_NE(problem->find(c.message), std::string::npos) << c.name << ": " << *problem;
    }
}

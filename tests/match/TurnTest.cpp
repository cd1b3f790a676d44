/*
 * Plays single turns from prepared positions: the deal, the hand card and its targets, the drawn
 * card, then a yaku, a draw or the change of side. Each test loads a small position, gives the
 * input a player would give and steps the game until a named state, then reads the hands, field,
 * piles and recorded actions. Input methods may change the state at once, but the card moves are
 * sent by the next update, so a short DoUpdate often stands between input and check. Cards are
 * numbered four to a month, so card / 4 is equal for cards that match.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"

using namespace koikoi;
using namespace koikoi::test;
using State = KoikoiMain::State;
using K = GameActionKind;

namespace {

// Time from the first update to the first dealt card and between deal steps.
struct DealTiming {
    float first = -1;
    float step = -1;
};

// Steps the game in updates of 1 ms, so each measured time is exact to about a millisecond. The
// loop ends after four deal steps or 5 s of game time.
DealTiming MeasureDeal(int rounds, int speed) {
    Harness h;
    GameRandom::Instance().SetSeed(5);
    h.main.Rounds = rounds;
    h.main.AnimationSpeed = speed;
    const float dt = 1.0f / 1000.0f;
    float t = 0;
    std::vector<float> at;
    for (int i = 0; i < 5000 && at.size() < 4; ++i) {
        // The action count before the update marks which actions are new. The break records one
        // time per update, however many cards that update deals.
        const size_t before = h.actions.size();
        h.main.DoUpdate(dt);
        t += dt;
        for (size_t k = before; k < h.actions.size(); ++k)
            if (h.actions[k].Kind == K::MoveFormYamaToTefuda || h.actions[k].Kind == K::MoveFormYamaToBa) {
                at.push_back(t);
                break;
            }
    }
    // The checked at() throws if fewer than two deal steps were seen, so a deal that never starts
    // fails the test instead of giving a false time.
    return {at.at(0), at.at(1) - at.at(0)};
}

}  // namespace

TEST(Turn, DealWaitsThenDealsTwoCardsPerStep) {
    struct Case {
        int rounds, speed;
        float first, step;
    };
    // The wait before the first card depends on the round, 1 s in the first and 0.5 s in the
    // second, and is not shortened by the animation speed. The step is: 0.3 s at speed 0 becomes
    // 0.15 s at speed 8.
    const Case cases[] = {
        {1, 0, 1.0f, 0.3f}, {2, 0, 0.5f, 0.3f}, {1, 8, 1.0f, 0.15f}, {1, 1, 1.0f, 0.26666668f}};
    for (const auto& c : cases) {
        const DealTiming timing = MeasureDeal(c.rounds, c.speed);
        EXPECT_NEAR(timing.first, c.first, 0.005f) << "round " << c.rounds << " speed " << c.speed;
        EXPECT_NEAR(timing.step, c.step, 0.0025f) << "round " << c.rounds << " speed " << c.speed;
    }
}

TEST(Turn, DealGivesEightCardsEachAndTheOpponentMovesAtOnceAsOya) {
    Harness h;
    GameRandom::Instance().SetSeed(11);
    // The side to move is set before the deal, so the opponent is the one to open the round.
    h.main.CurrentPlayer = 1;
    ASSERT_TRUE(h.RunToState(State::WaitOpponent));
    EXPECT_EQ(h.main.GetTefudaList(0).GetCount(), 8);
    EXPECT_EQ(h.main.GetTefudaList(1).GetCount(), 8);
    EXPECT_EQ(h.main.GetBafuda().GetCount(), 8);
    // Eight cards to each hand and eight to the field take 3 * 8 = 24 cards, so the next draw is
    // at index 24.
    EXPECT_EQ(h.main.GetYamafudaIndex(), 24);
    EXPECT_EQ(h.OfKind(K::StackingYama).size(), 1u);
    EXPECT_EQ(h.actions.back().Kind, K::SaveData);
    h.main.DoUpdate(1.0f / 60.0f);
    EXPECT_NE(h.main.GetState(), State::WaitOpponent) << "no wait while both hands hold eight cards";
}

TEST(Turn, TwoPlainTargetsNeedNoChoiceAndTheLowerSlotIsTaken) {
    Harness h;
    // Card 4 matches 6 in slot 1 and 7 in slot 2. Both are plain, so the choice would make no
    // difference and the game takes the lower slot without asking. The drawn card 47 matches
    // nothing and leaves the pile at two cards.
    h.Load({.playerHand = {4, 44}, .opponentHand = {45, 46}, .field = {10, 6, 7}, .next = {47}});
    ASSERT_EQ(h.main.GetState(), State::WaitInput);
    h.main.SetKirifuda(0, true);
    EXPECT_EQ(h.main.GetState(), State::MoveTefuda);
    EXPECT_TRUE(h.OfKind(K::ShowThinkMulti).empty());
    h.main.DoUpdate(0.01f);
    const auto moves = h.OfKind(K::MoveToBafuda);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].ValueInt0, 4);
    EXPECT_EQ(moves[0].ValueInt1, 6);
    ASSERT_TRUE(h.RunToState(State::WaitOpponent));
    EXPECT_EQ(h.main.GetTorifuda(0).AllCount(), 2);
    EXPECT_NE(h.main.GetBafuda().GetPosition(7), -1) << "the other plain card stays";
}

TEST(Turn, ThreeTargetsAreAllCapturedAndTheMostValuableIsTheShownTarget) {
    Harness h;
    // Card 0 meets the other three cards of its month. The ribbon 1 becomes the target although
    // the plain card 2 lies in a lower slot, and the action for the other two, 2 and 3, comes
    // directly before the move.
    h.Load({.playerHand = {0, 44}, .opponentHand = {45, 46}, .field = {2, 1, 3, 12}, .next = {47}});
    h.main.SetKirifuda(0, true);
    h.main.DoUpdate(0.01f);
    const int three = h.Find(K::MoveToBafudaThree);
    const int move = h.Find(K::MoveToBafuda);
    ASSERT_GE(three, 0);
    EXPECT_EQ(move, three + 1);
    EXPECT_EQ(h.actions[three].ValueInt0, 1);
    EXPECT_EQ(*h.actions[three].ValueList0, (std::vector<int>{2, 3}));
    EXPECT_EQ(h.actions[move].ValueInt1, 1);
    ASSERT_TRUE(h.RunToState(State::WaitOpponent));
    EXPECT_EQ(h.main.GetTorifuda(0).GetMonth(0), 4);
}

TEST(Turn, TheDrawnCardNeverTargetsTheHandCardsTarget) {
    Harness h;
    // Cards 5, 4 and 6 are of one month. Card 4 is already claimed by card 5 when 6 is drawn, so 6
    // finds no target; without that rule one field card would be captured twice.
    h.Load({.playerHand = {5, 44}, .opponentHand = {45, 46}, .field = {4, 20}, .next = {6}});
    h.main.SetKirifuda(0, true);
    ASSERT_TRUE(h.RunToState(State::MoveTorifuda));
    const auto laid = h.OfKind(K::MoveToBa);
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0].ValueInt0, 6) << "the drawn Feb card is laid, not put on the Feb card being captured";
    EXPECT_FALSE(laid[0].ValueBool0);
    ASSERT_TRUE(h.RunToState(State::WaitOpponent));
    EXPECT_EQ(h.main.GetTorifuda(0).AllCount(), 2);
    EXPECT_NE(h.main.GetBafuda().GetPosition(6), -1);
}

TEST(Turn, PlayerChoosesBetweenTwoTargetsForHandAndDrawnCards) {
    Harness h;
    // Hand Jan light against the Jan ribbon and a Jan plain card; the drawn Mar plain against
    // the Mar light and the Mar ribbon.
    h.Load({.playerHand = {0, 44}, .opponentHand = {45, 46}, .field = {1, 2, 8, 9}, .next = {10}});
    h.main.SetKirifuda(0, true);
    EXPECT_EQ(h.main.GetState(), State::WaitMultiTefuda);
    EXPECT_EQ(h.main.GetInputState(), KoikoiMain::InputState::SelectMultiTefuda);
    ASSERT_EQ(h.OfKind(K::ShowThinkMulti).size(), 1u);
    EXPECT_TRUE(h.OfKind(K::ShowThinkMulti)[0].ValueBool0);
    // The target list holds field slots, not cards: slot 0 is the ribbon 1 and slot 1 the plain
    // card 2.
    EXPECT_EQ(h.main.GetTargetList(), (std::vector<int>{0, 1}));
    EXPECT_EQ(h.main.FindTargetIndex(1), 1);
    h.main.DoUpdate(0.01f);
    h.main.SetSelectTarget(1);  // the plain card
    // The first answer is kept until the next update reads it, so the move must go to card 2 and
    // not to card 1.
    h.main.SetSelectTarget(0);  // a second answer is ignored
    h.main.DoUpdate(0.01f);
    EXPECT_EQ(h.main.GetState(), State::MoveTefuda);
    h.main.DoUpdate(0.01f);
    EXPECT_EQ(h.OfKind(K::MoveToBafuda).at(0).ValueInt1, 2);

    ASSERT_TRUE(h.RunToState(State::WaitMultiMekuri));
    h.main.DoUpdate(0.01f);
    const auto guides = h.OfKind(K::ShowGuide);
    EXPECT_EQ(*guides.back().ValueList0, (std::vector<int>{8, 9}));
    // The answer is an index into the target list, not a slot: 0 picks card 8, the first of the
    // two cards in the guide.
    h.main.SetSelectTarget(0);
    h.main.DoUpdate(0.01f);
    EXPECT_EQ(*h.OfKind(K::DestoryGuide).back().ValueList0, (std::vector<int>{8, 9}));
    ASSERT_TRUE(h.RunToState(State::WaitOpponent));
    const Torifuda& pile = h.main.GetTorifuda(0);
    // The pile holds 0 with 2 from the hand card and 10 with 8 from the drawn card.
    EXPECT_EQ(pile.AllCount(), 4);
    EXPECT_TRUE(pile.IsHasSakura());
    EXPECT_EQ(h.main.GetBafuda().GetPosition(1), 0) << "the Jan ribbon stays on the field";
}

TEST(Turn, TheOpponentTakesTheMoreValuableOfTwoTargetsAndThePlayerCannotChooseForIt) {
    Harness h;
    h.Load(
        {.playerHand = {44, 45}, .opponentHand = {0, 46}, .field = {2, 1}, .next = {47}, .currentPlayer = 1});
    ASSERT_TRUE(h.RunToState(State::WaitMultiTefuda));
    EXPECT_EQ(h.main.GetInputState(), KoikoiMain::InputState::None);
    // Were this answer accepted, it would pick slot 0, the plain card 2. The move to card 1 below
    // shows that it has no effect on the opponent's turn.
    h.main.SetSelectTarget(0);
    h.main.DoUpdate(0.01f);
    h.main.DoUpdate(0.01f);
    const auto moves = h.OfKind(K::MoveToBafuda);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].ValueInt1, 1) << "the ribbon is worth more than the plain card";
    EXPECT_TRUE(moves[0].ValueBool0) << "played from the hidden hand";
}

TEST(Turn, HandGuideListsCapturingCardsAndMayBeEmpty) {
    Harness h;
    h.Load({.playerHand = {44, 4, 0, 5}, .opponentHand = {45, 46}, .field = {6, 2}, .next = {47}});
    // The guide lists cards in hand order, not hand indices. Cards 4 and 5 match 6, card 0 matches
    // 2, and 44 has no match and is left out.
    EXPECT_EQ(*h.OfKind(K::ShowGuide).at(0).ValueList0, (std::vector<int>{4, 0, 5}));
    Harness none;
    none.Load({.playerHand = {44, 45}, .opponentHand = {46, 47}, .field = {6, 2}, .next = {40}});
    const auto guide = none.OfKind(K::ShowGuide).at(0);
    // With no capturing card the list is present but empty, which differs from an action that
    // carries no list at all.
    ASSERT_TRUE(guide.ValueList0.has_value());
    EXPECT_TRUE(guide.ValueList0->empty());
}

TEST(Turn, PlayingCostsOneLifeUntilNoneIsLeft) {
    for (int life : {3, 0}) {
        Harness h;
        h.Load({.playerHand = {44, 45}, .opponentHand = {46, 47}, .field = {6}, .next = {40}, .life = life});
        h.main.SetKirifuda(0, true);
        h.main.DoUpdate(0.01f);
        // Life never goes below 0. From 3 it drops to 2 with one action; at 0 the card can still
        // be played and no action is sent.
        EXPECT_EQ(h.main.Life, life > 0 ? life - 1 : 0);
        EXPECT_EQ(h.OfKind(K::UpdateLife).size(), life > 0 ? 1u : 0u);
    }
}

TEST(Turn, TheRoundIsDrawnWhenTheSideToMoveHasNoCardLeft) {
    Harness h;
    // Neither 44 nor the drawn 40 matches card 6, so nothing is captured. The turn passes to the
    // opponent, whose hand is empty, and that ends the round; this is why CurrentPlayer is 1 in a
    // drawn round here.
    h.Load({.playerHand = {44}, .opponentHand = {}, .field = {6}, .next = {40}});
    h.main.SetKirifuda(0, true);
    ASSERT_TRUE(h.RunToState(State::WaitShowResult));
    EXPECT_EQ(h.main.Winner, 2);
    EXPECT_EQ(h.main.CurrentPlayer, 1);
}

TEST(Turn, AYakuWithTheLastCardWinsWithoutTheKoikoiQuestion) {
    Harness h;
    // Card 28 captures 29 and joins the lights 0 and 8 in the pile as the third one. It was the
    // player's last card, so there is no turn left to go on with.
    h.Load({.playerHand = {28}, .opponentHand = {46}, .field = {29}, .playerPile = {0, 8}, .next = {40}});
    h.main.SetKirifuda(0, true);
    h.main.DoUpdate(0.01f);
    EXPECT_TRUE(h.OfKind(K::MoveToBafuda).at(0).ValueBool1) << "the capture completes a new yaku";
    ASSERT_TRUE(h.RunToState(State::ShowYaku));
    // Each entry packs the yaku into the upper bits and its points into the low 16, here 5 points
    // for three lights.
    EXPECT_EQ(*h.OfKind(K::ShowYaku).at(0).ValueList0, (std::vector<int>{(Yaku::Hikari << 16) | 5}));
    EXPECT_EQ(h.actions.back().Kind, K::Records);
    EXPECT_EQ(h.actions.back().ValueInt0, static_cast<int>(KoikoiMain::RecordsState::KoikoiSuccess));
    // The game stays in ShowYaku until it is told that the display is over; this call moves it on.
    h.main.FinishShowYaku();
    EXPECT_EQ(h.main.GetState(), State::ShowAgari);
    EXPECT_EQ(h.main.Winner, 0);
    EXPECT_TRUE(h.OfKind(K::ShowKoikoiDialog).empty());
}

TEST(Turn, KoikoiHandsTheTurnOverAndStoppingWins) {
    for (bool koikoi : {true, false}) {
        Harness h;
        // The same capture as with the last card, but 44 stays in the hand, and this is what makes
        // the game ask.
        h.Load({.playerHand = {28, 44},
                .opponentHand = {45, 46},
                .field = {29},
                .playerPile = {0, 8},
                .next = {40}});
        h.main.SetKirifuda(0, true);
        ASSERT_TRUE(h.RunToState(State::ShowYaku));
        h.main.FinishShowYaku();
        ASSERT_EQ(h.main.GetState(), State::WaitSelectKoikoi);
        EXPECT_EQ(h.actions.back().Kind, K::ShowKoikoiDialog);
        h.main.SetKoikoi(koikoi);
        EXPECT_EQ(h.actions.back().ValueInt0,
                  static_cast<int>(koikoi ? KoikoiMain::RecordsState::KoikoiOk
                                          : KoikoiMain::RecordsState::KoikoiCancel));
        if (koikoi) {
            // Going on sets the player's bit, 1, which doubles a later win of the opponent.
            // Stopping ends the round with the player as winner.
            EXPECT_EQ(h.main.Koikoi, 1);
            ASSERT_TRUE(h.RunToState(State::WaitOpponent));
            EXPECT_EQ(h.OfKind(K::ShowKoikoi).size(), 1u);
        } else {
            ASSERT_TRUE(h.RunToState(State::ShowAgari));
            EXPECT_EQ(h.main.Winner, 0);
        }
    }
}

TEST(Turn, FieldLayoutFillsSlotsFromTheLeft) {
    using Slots = KoikoiMain::SlotList;
    auto slots = [](std::initializer_list<std::pair<int, int>> slotCard) {
        Slots s;
        // An empty slot is -1, because 0 is a valid card.
        s.fill(-1);
        for (auto [slot, card] : slotCard) s[slot] = card;
        return s;
    };
    struct Case {
        Slots before, after;
        bool moved;
    };
    // Cards close up to the left and keep their order, whatever the gaps: slots 4, 7 and 13 become
    // 0, 1 and 2. The result is true only if some card changed its slot, so a row without gaps and
    // an empty field both give false.
    const Case cases[] = {
        {slots({{0, 10}, {2, 12}, {4, 14}, {6, 16}, {8, 18}}),
         slots({{0, 10}, {1, 12}, {2, 14}, {3, 16}, {4, 18}}), true},
        {slots({{1, 11}, {3, 13}, {5, 15}}), slots({{0, 11}, {1, 13}, {2, 15}}), true},
        {slots({{0, 10}, {1, 11}, {2, 12}}), slots({{0, 10}, {1, 11}, {2, 12}}), false},
        {slots({{4, 14}, {7, 17}, {13, 23}}), slots({{0, 14}, {1, 17}, {2, 23}}), true},
        {slots({}), slots({}), false},
    };
    for (const auto& c : cases) {
        // The target is passed in unset, so the full comparison below holds only if LayoutBafuda
        // writes every slot, the empty ones too.
        Slots after;
        EXPECT_EQ(KoikoiMain::LayoutBafuda(c.before, after), c.moved);
        EXPECT_EQ(after, c.after);
    }
}

TEST(Turn, EmptyBafudaTruncatesTowardZero) {
    EXPECT_EQ(KoikoiMain::EmptyBafudaKasu(8), 0);
    // The result turns negative beyond eight cards, and callers have to cope with that. The three
    // values here fit (8 - n) / 2.
    EXPECT_EQ(KoikoiMain::EmptyBafudaKasu(10), -1);
    EXPECT_EQ(KoikoiMain::EmptyBafudaKasu(0), 4);
    EXPECT_EQ(KoikoiMain::EmptyBafudaLineup(8), 0);
    // Nine already gives -1, where (8 - 9) / 2 would be 0 in C++, so this method and
    // EmptyBafudaKasu cannot stand in for each other.
    EXPECT_EQ(KoikoiMain::EmptyBafudaLineup(9), -1);
    EXPECT_EQ(KoikoiMain::EmptyBafudaLineup(0), 4);
    EXPECT_EQ(KoikoiMain::EmptyBafudaShow(13), 0);
    EXPECT_EQ(KoikoiMain::EmptyBafudaShow(0), 6);
}

TEST(Turn, AnimationSpeedScalesDurations) {
    KoikoiMain main;
    // The values follow duration * 8 / (8 + speed): at speed 4, 0.3 * 8 / 12 = 0.2.
    const float expected[9] = {0.3f,        0.26666668f, 0.24f, 0.21818182f, 0.2f,
                               0.18461539f, 0.17142858f, 0.16f, 0.15f};
    for (int s = 0; s <= 8; ++s) {
        main.AnimationSpeed = s;
        EXPECT_FLOAT_EQ(main.GetAnimationSpeed(0.3f), expected[s]) << s;
    }
    // Speeds run from 0 to 8. The value 9 lies outside and leaves the duration unscaled instead of
    // shortening it further.
    main.AnimationSpeed = 9;
    EXPECT_FLOAT_EQ(main.GetAnimationSpeed(0.3f), 0.3f);
}

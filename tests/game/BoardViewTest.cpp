// The board view against real games: every card where the engine has it after each motion, at
// several screen shapes and speeds, through a window resize, and the motions' timings and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BoardHarness.h"
#include "engine/Camera.h"
#include "game/BoardLayout.h"
#include "game/HintCanvas.h"
#include "game/TakeEffect.h"

namespace koikoi::test {
namespace {

using engine::Vec3;

// One whole game to play: the window's size, the seed and animation speed handed to StartGame, and
// a switch set on the harness before the game starts.
struct GameCase {
    int width, height;
    std::uint32_t seed;
    int speed;
    bool throughInput;
};

class BoardGames : public ::testing::TestWithParam<GameCase> {};

// The failure, the end of the game and the number of checks are tested apart with EXPECT, so one
// run reports them all. The lower bound of 50 checks keeps a game that compared almost nothing
// from passing.
TEST_P(BoardGames, EveryCardWhereTheEngineHasItAfterEachMotion) {
    const GameCase& c = GetParam();
    BoardHarness board(c.width, c.height);
    board.throughInput = c.throughInput;
    board.StartGame(c.seed, c.speed);
    const bool ended = board.PlayGame();
    // The failure's text is dereferenced only when the expectation fails, because gtest evaluates
    // the streamed part only then; an empty optional is not read.
    EXPECT_FALSE(board.failure) << *board.failure;
    EXPECT_TRUE(ended) << "the game did not end in " << board.frames << " frames";
    EXPECT_GT(board.checks, 50);
}

// The shapes are 16:9, 4:3, 21:9 and 3:2, so one of them is wider than the 2:1 at which the board
// stops growing with the screen. Speeds 0, 3 and 8 divide a motion's time by 1, 1.375 and 2: 0.4 s
// at speed 8 becomes 0.2 s.
INSTANTIATE_TEST_SUITE_P(Screens, BoardGames,
                         ::testing::Values(GameCase{1280, 720, 11, 0, false},
                                           GameCase{1024, 768, 12, 0, false},
                                           GameCase{1680, 720, 13, 8, false},
                                           GameCase{1440, 960, 14, 3, false},
                                           GameCase{1280, 720, 15, 0, true}));

TEST(BoardView, WindowResizedMidRoundPutsEveryCardAtItsNewPlace) {
    BoardHarness board(1280, 720);
    board.StartGame(21);
    // Well into the first round: a few turns played.
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(board.RunUntilHandChoice());
        board.autoPlayer.Act(*board.main);
    }
    board.Wait(0.1f);  // cards in flight
    // Kept for the comparison after the loop, which works only because the last size in the list
    // is the starting size again.
    const auto rectBefore = board.view->GetScreenTefudaRects()[0];
    for (const auto& size : {std::pair{1024, 768}, std::pair{1920, 823}, std::pair{1280, 720}}) {
        board.SetScreen(size.first, size.second);
        board.runtime.Tick(board.dt);  // the view notices the new size
        // A single tick after the resize must leave no motion running: a card still in flight
        // would otherwise go on towards a place worked out for the old size.
        EXPECT_TRUE(board.view->IsIdle());
        EXPECT_FALSE(board.view->VerifyAgainst(*board.main)) << *board.view->VerifyAgainst(*board.main);
        ASSERT_TRUE(board.RunUntilHandChoice());
        EXPECT_FALSE(board.view->VerifyAgainst(*board.main)) << *board.view->VerifyAgainst(*board.main);
        EXPECT_EQ(board.view->CalcScreenWidth(), static_cast<float>(size.first));
    }
    // Compared for equality, not nearness: after three resizes the rectangle must come back
    // exactly, so no rounding may build up from one size to the next.
    EXPECT_EQ(board.view->GetScreenTefudaRects()[0], rectBefore);
    // And the game goes on to its end with the board in step.
    EXPECT_TRUE(board.PlayGame());
    EXPECT_FALSE(board.failure) << *board.failure;
}

// Card ids run from 0 to 47, four to a month: 47 / 4 = 11 with remainder 3 gives the twelfth
// month's fourth card, Dec4. The ids just outside both ends must give null, and the ASSERT guards
// the dereference that follows.
TEST(BoardView, CardObjectsOnlyForCardIds) {
    BoardHarness board;
    EXPECT_EQ(board.view->GetFudaObject(48), nullptr);
    EXPECT_EQ(board.view->GetFudaObject(-1), nullptr);
    ASSERT_NE(board.view->GetFudaObject(47), nullptr);
    EXPECT_EQ(board.view->GetFudaObject(47)->GetNode().Name(), "Dec4");
    EXPECT_EQ(board.view->GetFudaObject(0)->GetNode().Name(), "Jan1");
}

// The -1 entries are empty slots. One call closes the gap at slot 2: card 12 goes from slot 3 to 2
// and card 16 from 4 to 3, while 4 and 8, left of the gap, stay where they are.
TEST(BoardView, SlideTefudaClosesOneGapPerCall) {
    BoardHarness board;
    board.view->ShowTefuda(std::vector<int>{4, 8, -1, 12, 16, -1, -1, -1}, 0);
    board.view->SlideTefuda(0, std::vector<int>{4, 8, -1, 12, 16, -1, -1, -1});
    // The placement is the slot the view has noted, the node's position is where the card is
    // drawn; the wait gives the slide time to end so that the two can agree.
    board.Wait(0.4f);
    const BoardLayout& l = board.view->Layout();
    EXPECT_EQ(board.view->GetPlacement(12).slot, 2);
    EXPECT_EQ(board.view->GetPlacement(16).slot, 3);
    EXPECT_LT(Distance(board.view->GetFudaObject(12)->GetNode().Position(), l.TefudaPosition(0, 2)), 1e-5f);
    EXPECT_LT(Distance(board.view->GetFudaObject(8)->GetNode().Position(), l.TefudaPosition(0, 1)), 1e-5f);
}

// Speed 8 halves a scaled time, so Slam3 moves from 0.5 s to 0.25 s, while Tan1 stays at 0.4 s at
// both speeds. The wait of 0.6 s outlasts the latest of them, and a sound that was not played
// keeps its -1 and fails.
TEST(BoardView, CaptureSoundAndStreaksFollowTheSpeedButOtherSoundDelaysDoNot) {
    for (const int speed : {0, 8}) {
        BoardHarness board;
        FudaObject::AnimationSpeed = speed;
        board.view->ShowBafuda(std::vector<int>{0, 1});
        board.view->ShowTefuda(std::vector<int>{2}, 0);
        const double start = board.runtime.Time().time;
        board.view->MoveToBafuda(2, 0, false, true);
        board.view->MoveToBa(1, 3, false);
        board.Wait(0.6f);
        double slam = -1, tan1 = -1;
        for (const auto& s : board.sounds) {
            if (s.se == BoardSe::Slam3) slam = s.time - start;
            if (s.se == BoardSe::Tan1) tan1 = s.time - start;
        }
        EXPECT_NEAR(slam, speed == 8 ? 0.25 : 0.5, 0.02) << speed;
        EXPECT_NEAR(tan1, 0.4, 0.02) << speed;
        // The speed is static and outlives the harness, so it is put back before the next test.
        FudaObject::AnimationSpeed = 0;
    }
}

// Drawing from the shared generator for decoration would shift every later number of a seeded
// game. A second generator with the same seed tells which number must come next if nothing was
// drawn.
TEST(BoardView, CaptureStreaksNeverDrawFromTheGameGenerator) {
    BoardHarness board;
    GameRandom::Instance().SetSeed(5);
    GameRandom::Instance().Count = 0;
    const std::uint32_t next = GameRandom(5).GetNext();
    TakeEffect& effect = *board.view->GetTakeEffect();
    effect.Show({0, 0.002f, 0}, TakeEffect::Type::Agari);
    EXPECT_EQ(effect.ShownStreaks(), 96);
    EXPECT_FLOAT_EQ(effect.GetNode().Child(0).LocalScale().x, TakeEffect::AgariScale);
    effect.Show({0, 0.002f, 0}, TakeEffect::Type::Normal);
    EXPECT_FLOAT_EQ(effect.GetNode().Child(0).LocalScale().x, TakeEffect::NormalScale);
    EXPECT_EQ(GameRandom::Instance().Count, 0);
    // Read after the count, since this call is itself a draw.
    EXPECT_EQ(GameRandom::Instance().GetNext(), next);
    board.Wait(0.6f);
    EXPECT_TRUE(effect.IsDeleted());
    EXPECT_FALSE(effect.GetNode().ActiveSelf());
}

// No tick runs between the three deals, so they share a frame and must give one Shu6 between them.
// Each matching sound adds 1 to the sum.
TEST(BoardView, DealSoundOncePerFrame) {
    BoardHarness board;
    board.view->MoveFormYamaToTefuda(0, 0, 0);
    board.view->MoveFormYamaToTefuda(1, 1, 0);
    board.view->MoveFormYamaToBa(2, 0);
    int shu6 = 0;
    for (const auto& s : board.sounds) shu6 += s.se == BoardSe::Shu6;
    EXPECT_EQ(shu6, 1);
    // The opponent's dealt card goes to the mirrored slot, face down.
    EXPECT_EQ(board.view->GetPlacement(1).slot, 7);
    EXPECT_FALSE(board.view->GetPlacement(1).faceUp);
}

// The hide count is cumulative, so it must stay at 1 through the later calls: the same 17 cards
// for the player, then a single card beside the opponent's full hand.
TEST(BoardView, OpponentsLongCapturedRowHidesTheBanner) {
    BoardHarness board;
    std::vector<int> ribbons{1, 5, 9, 13, 17, 21, 25};
    std::vector<int> animals{4, 12, 16, 20, 24, 29, 33, 37};
    board.view->LineupTorifuda(1, 1, 0, std::vector<int>{0, 8}, ribbons, animals, {}, 0, 0);
    EXPECT_EQ(board.bannerHides, 1);
    board.view->LineupTorifuda(0, 1, 0, std::vector<int>{0, 8}, ribbons, animals, {}, 0, 0);
    EXPECT_EQ(board.bannerHides, 1);  // only the opponent's row runs under the banner
    board.view->LineupTorifuda(1, 8, 0, std::vector<int>{0}, {}, {}, {}, 0, 0);
    EXPECT_EQ(board.bannerHides, 1);
}

// The achievement banners (560 wide from the opponent's hand's left edge) wait while the opponent's
// captured row reaches into their place: with one card or two in hand a long row runs under them.
// Whenever they are not held, no captured card lies under them, on any screen shape.
TEST(BoardView, AchievementBannersWaitWhileTheOpponentsCapturedRowReachesTheirPlace) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1280, 720}, Shape{2560, 1080}, Shape{1440, 1080}, Shape{1624, 750}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        BoardHarness board(shape.width, shape.height);
        std::optional<float> left;
        std::vector<bool> holds;
        board.services.placeAchievementBanners = [&](std::optional<float> at) { left = at; };
        board.services.holdAchievementBanners = [&](bool hold) { holds.push_back(hold); };
        board.services.achievementBannersWidth = 560;
        // The callbacks were set after the board was built, so the layout is run again to make the
        // view report the banners' left edge to them.
        board.view->Relayout();
        ASSERT_TRUE(left.has_value());
        // Whether a captured card of the opponent's lies under the banners, from the cards' places.
        const auto covered = [&](const std::vector<int>& cards) {
            engine::Camera& camera = *engine::Camera::Main(board.runtime);
            const float units = 720.0f / static_cast<float>(shape.height);
            for (const int card : cards) {
                const engine::Vec3 p = board.view->GetFudaObject(card)->GetNode().Position();
                for (const float dz : {-0.5f, 0.5f}) {
                    const float x = camera.WorldToPixel({p.x - BoardLayout::HalfX, p.y, p.z + dz * BoardLayout::FudaSizeZ}).x;
                    if ((x - static_cast<float>(shape.width) * 0.5f) * units < *left + 560) return true;
                }
            }
            return false;
        };
        const auto held = [&] { return !holds.empty() && holds.back(); };
        struct Case {
            const char* name;
            int handCount;
            std::vector<int> lights, ribbons, animals;
            bool reaches;
        };
        const std::vector<Case> cases = {
            {"a short row", 8, {0}, {1, 5}, {}, false},
            {"a long row beside a full hand", 8, {0, 8}, {1, 5, 9, 13}, {4, 12, 16, 20}, false},
            {"a long row beside two cards", 2, {0, 8, 28}, {1, 5, 9, 13, 17, 21, 25}, {4, 12, 16, 20, 24, 29, 33, 37}, true},
            {"a long row beside one card", 1, {0, 8, 28, 40}, {1, 5, 9, 13, 17, 21, 25, 33},
             {4, 12, 16, 20, 24, 29, 36, 41}, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            board.view->ShowTorifuda(1, c.handCount, 0, c.lights, c.ribbons, c.animals, {}, 0, 0);
            board.Wait(1);
            std::vector<int> all = c.lights;
            all.insert(all.end(), c.ribbons.begin(), c.ribbons.end());
            all.insert(all.end(), c.animals.begin(), c.animals.end());
            // The cards' real places are checked before the view's decision, so a layout change
            // that spoils a case shows up apart from a wrong hold.
            EXPECT_EQ(covered(all), c.reaches) << "the case's row as meant";
            EXPECT_EQ(held(), c.reaches);
            if (!held()) {
                EXPECT_FALSE(covered(all)) << "a banner shown covers a captured card";
            }
        }
        // The player's own row plays no part; a new round's deal lets them go.
        board.view->ShowTorifuda(0, 1, 0, std::vector<int>{2, 10}, std::vector<int>{6, 14, 18, 22}, {}, {}, 0, 0);
        // Relies on the last case being one that reaches the banners: that hold must survive a
        // change to the player's row.
        EXPECT_TRUE(held());
        board.view->StackingYama(std::vector<int>{});
        EXPECT_FALSE(held());
        // Holds and releases come in pairs, so an odd number of calls would mean a repeated or
        // unmatched one.
        EXPECT_EQ(holds.size() % 2, 0u) << "every hold let go";
    }
}

}  // namespace
}  // namespace koikoi::test

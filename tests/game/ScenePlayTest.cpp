// Whole games through the game scene, played by the auto-player through the input path (pointer
// presses and releases on the board and the dialogs), with the card invariant checked every frame
// and the board compared with the engine whenever it comes to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "engine/ui/Text.h"
#include "game/GameView.h"
#include "game/KoikoiDialog.h"
#include "game/OneLineMessage.h"
#include "game/ResultDialog.h"
#include "game/GameAdvice.h"
#include "game/autoplay/AutoplayDriver.h"
#include "match/GameActionJson.h"

namespace koikoi {
namespace {

using autoplay::AutoplayDriver;
using autoplay::AutoplayOptions;
using test::SceneHarness;

struct Outcome {
    std::vector<int> scoreList;
    int score = 0;
    int suspensions = 0;
    int resumes = 0;
    std::int64_t boardChecks = 0;
};

// Plays one game; each suspension to the title is followed by a new game scene, which resumes it.
// `watch` sees the scene's controller after its start and after every frame.
Outcome Play(SceneHarness& h, int suspendPercent, unsigned seed = 7,
             const std::function<void(GameController&)>& watch = {}) {
    AutoplayOptions options;
    options.enabled = true;
    options.check = true;
    options.suspendPercent = suspendPercent;
    options.seed = seed;
    h.runtime.Scenes().Persistent().CreateNode("Autoplay").AddComponent<AutoplayDriver>(options);
    h.Build();
    size_t scenesSeen = 0;
    for (long long frame = 0; frame < 400000; ++frame) {
        if (watch && h.controller) watch(*h.controller);
        h.Frame();
        const auto& report = AutoplayDriver::LastReport();
        if (report.failure) ADD_FAILURE() << *report.failure;
        if (report.failure || report.gamesFinished == 1) break;
        if (h.scenes.size() > scenesSeen) {
            scenesSeen = h.scenes.size();
            EXPECT_EQ(h.scenes.back(), "Top");
            h.Build();
        }
    }
    const auto& report = AutoplayDriver::LastReport();
    EXPECT_EQ(report.gamesFinished, 1);
    Outcome outcome;
    outcome.scoreList = SaveDataManager::Instance().GameData().ScoreList;
    outcome.score = SaveDataManager::Instance().GameData().Score;
    outcome.suspensions = report.suspensions;
    outcome.resumes = report.resumes;
    outcome.boardChecks = report.boardChecks;
    return outcome;
}

TEST(ScenePlay, AWholeGameThroughTheInputPathKeepsTheBoardInStep) {
    for (const auto& size : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SceneHarness h(size.first, size.second);
        const Outcome outcome = Play(h, 0);
        EXPECT_GT(outcome.boardChecks, 20);
        EXPECT_FALSE(outcome.scoreList.empty());
        EXPECT_FALSE(SaveDataManager::Instance().GameData().Enabled);
        EXPECT_EQ(SaveDataManager::Instance().RecordsData().PlayCount, 1);
    }
}

// Between rounds, once both hands are shown and a tap starts the next round, the notice says so;
// it goes with the tap.
TEST(ScenePlay, BetweenRoundsTheNoticeAsksForTheTapThatStartsTheNextRound) {
    SceneHarness h;
    AutoplayOptions options;
    options.enabled = true;
    options.seed = 7;
    h.runtime.Scenes().Persistent().CreateNode("Autoplay").AddComponent<AutoplayDriver>(options);
    GameController& game = h.Build();
    const std::string cue = h.Text("game_tap_next_round");
    int cues = 0;
    bool waiting = false;
    for (long long frame = 0; frame < 200000 && cues < 2; ++frame) {
        h.Frame();
        const bool shown = game.oneLineMessage->IsShowing() && game.oneLineMessage->message->GetText() == cue;
        if (game.Main().AwaitsNextRoundTap()) {
            waiting = true;
            EXPECT_TRUE(shown) << "frame " << frame;
        } else if (waiting) {
            waiting = false;
            ++cues;
            EXPECT_FALSE(shown) << "the tap took the notice away";
        } else {
            ASSERT_FALSE(shown) << "the cue only while the tap is taken, frame " << frame;
        }
        if (AutoplayDriver::LastReport().gamesFinished == 1) break;
    }
    EXPECT_EQ(cues, 2) << "two rounds ended with the cue";
}

// Against the Master too: a resumed game keeps its opponent (chosen for new games only) and the
// Master sees what it saw before the suspension.
TEST(ScenePlay, SuspendedAndResumedGamesGoOnAsIfPlayedStraight) {
    for (const OpponentKind kind : {OpponentKind::Standard, OpponentKind::Master}) {
        SCOPED_TRACE(OpponentName(kind));
        const auto choose = [kind](SceneHarness& h) {
            h.services.newGameOpponent = [kind] { return kind; };
            h.services.steadyOpponentFrames = [] { return true; };
        };
        SceneHarness straight;
        choose(straight);
        const Outcome reference = Play(straight, 0);
        SceneHarness suspended;
        choose(suspended);
        const Outcome outcome = Play(suspended, 12);
        EXPECT_GT(outcome.suspensions, 2);
        EXPECT_EQ(outcome.resumes, outcome.suspensions);
        EXPECT_EQ(outcome.scoreList, reference.scoreList);
        EXPECT_EQ(outcome.score, reference.score);
    }
}

// A game against the Master, whose choices come from a worker thread, with and without the advice:
// the same game either way (the advice is shown, and changes nothing that is played or recorded).
TEST(ScenePlay, TheMastersAdviceIsShownAndChangesNothingOfTheGame) {
    struct Run {
        Outcome outcome;
        std::vector<std::string> actions;
        int advised = 0;
    };
    const auto play = [](bool advice) {
        SceneHarness h;
        h.services.newGameOpponent = [] { return OpponentKind::Master; };
        h.services.steadyOpponentFrames = [] { return true; };
        h.services.adviceOn = [advice] { return advice; };
        Run run;
        GameController* listened = nullptr;
        run.outcome = Play(h, 0, 7, [&](GameController& c) {
            if (listened != &c && c.onAction) {  // chained after the driver's own receiver
                listened = &c;
                c.onAction = [&run, driver = c.onAction](const GameAction& a, bool prelude) {
                    driver(a, prelude);
                    run.actions.push_back(ToJsonLine(a));
                };
            }
            if (c.Advice()) run.advised = std::max(run.advised, c.Advice()->ShownCount());
        });
        return run;
    };
    const Run plain = play(false);
    const Run advised = play(true);
    EXPECT_EQ(plain.advised, 0);
    EXPECT_GT(advised.advised, 5) << "the advice came on the player's turns";
    EXPECT_EQ(advised.actions, plain.actions);
    EXPECT_EQ(advised.outcome.scoreList, plain.outcome.scoreList);
    EXPECT_EQ(SaveDataManager::Instance().GameData().Opponent, StoredValue(OpponentKind::Master));
}

// --quit-at: the run quits at the moment asked for, S seconds after it first comes, with the game
// scene as it was then (a card held lifted, the koi-koi question open).
TEST(ScenePlay, QuitAtAMomentQuitsThereWithTheGameAsItWas) {
    struct Case {
        const char* moment;
        double seconds;
        std::function<bool(GameController&)> holds;
    };
    const std::vector<Case> cases = {
        {"lift", 0.5,
         [](GameController& c) {
             bool lifted = false;
             for (int slot = 0; slot < 8; ++slot)
                 if (const int card = c.Main().GetTefuda(slot); card != -1)
                     lifted = lifted || c.gameView->GetPlacement(card).lifted;
             return lifted && c.Main().GetInputState() == KoikoiMain::InputState::SelectTefuda;
         }},
        {"koikoi", 0, [](GameController& c) { return c.koikoiDialog->IsShowing(); }},
        {"result", 1, [](GameController& c) { return c.resultDialog->IsShowing(); }},
    };
    for (const Case& c : cases) {
        SceneHarness h;
        AutoplayOptions options;
        options.enabled = true;
        options.seed = 7;
        options.quitAt = AutoplayOptions::QuitAt{c.moment, c.seconds};
        h.runtime.Scenes().Persistent().CreateNode("Autoplay").AddComponent<AutoplayDriver>(options);
        h.Build();
        long long frame = 0, reached = -1;
        for (; frame < 400000 && !h.runtime.QuitRequested(); ++frame) {
            h.Frame();
            if (reached < 0 && c.holds(*h.controller)) reached = frame;
        }
        ASSERT_TRUE(h.runtime.QuitRequested()) << c.moment;
        EXPECT_EQ(AutoplayDriver::LastReport().quitAt, std::optional<std::string>(c.moment));
        EXPECT_TRUE(c.holds(*h.controller)) << c.moment;
        EXPECT_NEAR(static_cast<double>(frame - reached) / 60.0, c.seconds, 3.0 / 60) << c.moment;
        EXPECT_EQ(autoplay::AutoplayExitCode(0, options), 0) << c.moment;
    }
}

TEST(AutoplayOptions, QuitAtTakesAMomentAndSecondsAndRefusesOthers) {
    const std::vector<std::pair<std::string, std::optional<AutoplayOptions::QuitAt>>> cases = {
        {"deal", AutoplayOptions::QuitAt{"deal", 0}},
        {"draw:2.5", AutoplayOptions::QuitAt{"draw", 2.5}},
        {"gameover:0", AutoplayOptions::QuitAt{"gameover", 0}},
        {"nap", std::nullopt},
        {"deal:", std::nullopt},
        {"deal:-1", std::nullopt},
        {"result:soon", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::string> args = {"--quit-at", text};
        AutoplayOptions options;
        std::string error;
        const bool ok = autoplay::TakeAutoplayOptions(args, options, error);
        EXPECT_EQ(ok, expected.has_value()) << text;
        if (!expected) {
            EXPECT_NE(error.find("--quit-at"), std::string::npos) << text;
            continue;
        }
        ASSERT_TRUE(options.quitAt) << text;
        EXPECT_EQ(options.quitAt->moment, expected->moment);
        EXPECT_EQ(options.quitAt->seconds, expected->seconds);
        EXPECT_TRUE(args.empty());
    }
}

}  // namespace
}  // namespace koikoi

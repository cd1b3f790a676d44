// The Master's advice on the player's turn (the option): once the player may pick a hand card, the
// Master works out on a worker thread which card it would play and what that card would take; when
// its answer is there, both cards get a blue frame and a line near the top says why, where that is
// simple ("Master: take the crane"). Input never waits for it; it is cleared as soon as the player
// acts. It reads the engine and draws on the board, and changes nothing else: the game plays and
// records the same with it on or off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/Advice.h"
#include "ai/AsyncAdvice.h"
#include "ai/MasterOpponent.h"

namespace koikoi {

class GameView;
class KoikoiMain;
class OneLineMessage;
struct GameSceneServices;

class GameAdvice {
public:
    // `steady`: the advice is waited for in the frame the turn begins (a run with a fixed frame time
    // shows it in the same frame on any machine, however fast its auto-player taps).
    GameAdvice(const GameSceneServices& services, bool steady);
    ~GameAdvice();
    GameAdvice(const GameAdvice&) = delete;
    GameAdvice& operator=(const GameAdvice&) = delete;

    // Once a frame, after the engine's update.
    void Update(const KoikoiMain& main, GameView* view, OneLineMessage* message);
    // Removes the advice shown (and drops the one being worked out).
    void Clear(GameView* view, OneLineMessage* message);

    // The advice on the board now (handCard -1: none).
    const ai::Advice& Shown() const { return _shown; }
    // How many times an advice has been shown.
    int ShownCount() const { return _shownCount; }
    // The line for an advice, with the message texts of `services`.
    static std::string Line(const GameSceneServices& services, const ai::Advice& advice);

private:
    void Show(GameView* view, OneLineMessage* message);

    const GameSceneServices& _services;
    bool _steady;
    ai::MasterOpponent _master;  // the game's Master (its seed and budget)
    ai::AsyncAdvice _async;  // after the Master: abandoned workers still read it
    std::uint64_t _turn = 0;  // hash of the view the advice is for, 0 none
    ai::Advice _shown;
    std::vector<int> _marked;  // cards with a frame
    int _shownCount = 0;
};

}  // namespace koikoi

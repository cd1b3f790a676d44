// The "Game" scene: the board, the status display, the dialogs, the result and game-over screens
// and the controller that drives the match engine.
#pragma once

#include "match/OpponentKind.h"

namespace koikoi {

namespace engine {
class Scene;
}

struct BoardServices;
struct GameSceneServices;

// Registers the scene under "Game" (a screen scene of the transition manager).
void RegisterGameScene();
// Builds the scene with the given services (they must outlive it); the registered builder uses
// the services of the running game.
void BuildGameScene(engine::Scene& scene, const GameSceneServices& services, const BoardServices& board);

// New games of the running game start at this time (seconds since 1970), each later one a second
// later, instead of at the local time: for repeatable headless runs.
void SetGameStartTime(int firstStartTime);
// New games of the running game are played against this opponent instead of the option's (the
// autoplay's --opponent). Set before the first game scene is built.
void SetNewGameOpponent(OpponentKind kind);
// Whether the engine waits, in the frame its pause ends, for the Master's thinking (runs with a
// fixed frame time: the same frames on any machine).
void SetSteadyOpponentFrames(bool steady);
// The Master's advice shows whatever the option says (the autoplay's --advice).
void SetAdviceShown();

// The services of the running game, made once.
const GameSceneServices& RunningGameSceneServices();
const BoardServices& RunningBoardServices();

}  // namespace koikoi

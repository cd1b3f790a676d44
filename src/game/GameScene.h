// The "Game" scene: the board, the status display, the dialogs, the result and game-over screens
// and the controller that drives the match engine.
#pragma once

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

// The services of the running game, made once.
const GameSceneServices& RunningGameSceneServices();
const BoardServices& RunningBoardServices();

}  // namespace koikoi

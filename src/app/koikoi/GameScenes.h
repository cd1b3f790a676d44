// Every scene of the game, registered in one place (the game and its whole-game tests share it).
#pragma once

namespace koikoi::engine {
class Runtime;
}

namespace koikoi::app {

// The frame's scenes, the screens, and the engine's developer scenes.
void RegisterGameScenes();
// What a new runtime needs before its first frame (the leaderboard view of the local games service).
void InstallRuntimeServices(engine::Runtime& runtime);

}  // namespace koikoi::app

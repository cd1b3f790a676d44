// The "Collection" scene: the screen's canvas, its controller and the back key.
#pragma once

namespace koikoi {

namespace engine {
class Scene;
}

void BuildCollectionScene(engine::Scene& scene);
// Registers "Collection" as a screen scene.
void RegisterCollectionScene();

}  // namespace koikoi

// The "Gacha" scene: the tatami stage with the chest under a perspective camera, the screen layer
// with the drawn print, the explanation and the buttons, and the back key (the title button).
#pragma once

namespace koikoi {

namespace engine {
class Scene;
}

void BuildGachaScene(engine::Scene& scene);
// Registers "Gacha" as a screen scene.
void RegisterGachaScene();

}  // namespace koikoi

// The small burst shown where the player taps: soft dots flying outwards with a ring that widens and
// fades, as particle effects of the front-most canvas on real time.
#pragma once

#include <string>

#include "engine/Node.h"

namespace koikoi {

namespace engine {
class UiParticles;
}

namespace TapEffect {

// A burst under `parent`, anchored at the canvas's bottom-left so that its position is a canvas point.
engine::UiParticles& Build(engine::Node& parent, std::string name);
// Clears the effect and its children and plays them from the start.
void Replay(engine::UiParticles& effect);

}  // namespace TapEffect

}  // namespace koikoi

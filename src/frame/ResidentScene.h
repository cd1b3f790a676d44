// Builds the resident scene: the objects that live for the whole run.
#pragma once

#include "engine/Scene.h"

namespace koikoi {

void BuildResidentScene(engine::Scene& scene);

}  // namespace koikoi

// The scenes of the application frame: "Boot" (the first scene), "ResidentSystem", "StartGame", and
// a plain "Top" that stands in for the title screen until it exists.
#pragma once

#include <string>

namespace koikoi {

void RegisterFrameScenes();

// The developer scene the stand-in title's Gallery button leads to ("Gallery", else "EngineDemo").
std::string GallerySceneName();

}  // namespace koikoi

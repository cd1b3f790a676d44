// "EngineDemo": a small scene that exercises the engine's drawing, routines and input, for checking
// rendering by eye (koikoi --headless --frames 3 --screenshot 2:/tmp/demo.png).
#pragma once

#include <string_view>

namespace koikoi::app {

inline constexpr std::string_view kDemoSceneName = "EngineDemo";

void RegisterDemoScene();

}  // namespace koikoi::app

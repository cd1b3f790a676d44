// The scene names of the game, and the registry of screen scenes: scenes whose controller reports
// its start to the transition manager (NotifyChangeSceneFinish). Any other registered scene (the
// engine's developer scenes) is opened by the transition manager itself once it has loaded, and
// gets a back key that returns to the title.
#pragma once

#include <string>
#include <string_view>

#include "engine/Scene.h"

namespace koikoi {

namespace SceneName {
inline constexpr std::string_view Boot = "Boot";
inline constexpr std::string_view ResidentSystem = "ResidentSystem";
inline constexpr std::string_view StartGame = "StartGame";
inline constexpr std::string_view Top = "Top";
inline constexpr std::string_view Game = "Game";
inline constexpr std::string_view Settings = "Settings";
inline constexpr std::string_view Help = "Help";
inline constexpr std::string_view Records = "Records";
inline constexpr std::string_view Achievement = "Achievement";
inline constexpr std::string_view Collection = "Collection";
inline constexpr std::string_view Gacha = "Gacha";
}  // namespace SceneName

class ScreenScenes {
public:
    // Registers the builder with the engine and notes the scene as a screen.
    static void Register(std::string name, engine::SceneBuilder builder);
    static bool IsScreen(std::string_view name);
};

}  // namespace koikoi

/*
 * Remembers which scene names were registered as screens while passing their builders on to the
 * engine.
 */
#include "frame/ScreenScenes.h"

#include <set>

namespace koikoi {

namespace {
std::set<std::string, std::less<>>& Screens() {
    static std::set<std::string, std::less<>> screens;
    return screens;
}
}  // namespace

void ScreenScenes::Register(std::string name, engine::SceneBuilder builder) {
    // The set copies the name before the next line moves it away.
    Screens().insert(name);
    engine::SceneManager::Register(std::move(name), std::move(builder));
}

bool ScreenScenes::IsScreen(std::string_view name) {
    return Screens().count(name) != 0;
}

}  // namespace koikoi

/*
 * Ties four menu scene names to the functions that build them, then adds the auto-player's handler
 * for these screens.
 */
#include "meta/screens/MenuScreens.h"

#include <string>

#include "frame/ScreenScenes.h"
#include "frame/help/HelpController.h"
#include "frame/settings/SettingsController.h"
#include "meta/screens/AchievementController.h"
#include "meta/screens/MenuScreensAutoplay.h"
#include "meta/screens/RecordsController.h"

namespace koikoi {

// The auto-player's registration ignores repeated calls by itself; the scene registrations have no
// such guard here.
void RegisterMenuScreens() {
    ScreenScenes::Register(std::string(SceneName::Settings), BuildSettingsScene);
    ScreenScenes::Register(std::string(SceneName::Help), BuildHelpScene);
    ScreenScenes::Register(std::string(SceneName::Records), BuildRecordsScene);
    ScreenScenes::Register(std::string(SceneName::Achievement), BuildAchievementScene);
    autoplay::RegisterMenuScreensAutoplay();
}

}  // namespace koikoi

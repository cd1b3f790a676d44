// The title scene "Top": the backdrop, the turning mat with its cards, the logo, the start button,
// the round buttons along the left and right edges, the version line, the black opening cover and
// the three dialogs.
#pragma once

#include "engine/Scene.h"

namespace koikoi {

void BuildTopScene(engine::Scene& scene);
// The right edge of the logo, in canvas units from the left, for a canvas `canvasWidth` units wide
// whose safe area starts `leftInset` units from its left edge.
float TitleLogoRight(float canvasWidth, float leftInset);
// Registers "Top" as a screen (replacing a stand-in of the same name).
void RegisterTitleScene();

// Names of the title's buttons and dialogs (tests and the headless auto-player look them up).
namespace TitleNames {
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kStartButton = "StartButton";
inline constexpr const char* kCollectionButton = "CollectionButton";
inline constexpr const char* kHelpButton = "HelpButton";
inline constexpr const char* kAchievementButton = "AchievementButton";
inline constexpr const char* kRecordsButton = "RecordsButton";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kRankingButton = "RankingButton";
inline constexpr const char* kResumeDialog = "ResumeDialog";
inline constexpr const char* kQuitDialog = "QuitDialog";
inline constexpr const char* kSocialDialog = "SocialDialog";
}  // namespace TitleNames

}  // namespace koikoi

/*
 * Gathers the scene registrations of the modules in one call and the set-up of a runtime in
 * another.
 */
#include "app/koikoi/GameScenes.h"

#include "app/koikoi/DemoScene.h"
#include "engine/gallery/Gallery.h"
#include "frame/FrameScenes.h"
#include "frame/title/TopScene.h"
#include "game/GameScene.h"
#include "meta/collection/CollectionScene.h"
#include "meta/gacha/GachaScene.h"
#include "meta/screens/MenuScreens.h"
#include "services/leaderboard/LeaderboardView.h"

namespace koikoi::app {

// Needs no runtime, so main calls it before the App exists; the scenes must be registered before
// Run starts one by name.
void RegisterGameScenes() {
    RegisterDemoScene();
    engine::RegisterGalleryScene();
    RegisterFrameScenes();
    RegisterTitleScene();
    RegisterMenuScreens();
    RegisterCollectionScene();
    RegisterGachaScene();
    RegisterGameScene();
}

void InstallRuntimeServices(engine::Runtime& runtime) {
    LeaderboardView::Install(runtime);
}

}  // namespace koikoi::app

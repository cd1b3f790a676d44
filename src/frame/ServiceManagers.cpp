/*
 * Connects scene components to the game's service logic: each Init() gives the matching koikoi
 * singleton a local back end if it has none, and the Start() overrides then start that logic. The
 * social and review back ends share the preferences database, while analytics writes to a file of
 * its own in the same directory. Init() is run by SingletonBehaviour's Awake() for the registered
 * component, so a duplicate installs nothing.
 */
#include "frame/ServiceManagers.h"

#include <filesystem>
#include <memory>

#include "data/PreferencesStore.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAnalytics.h"
#include "services/LocalGamesService.h"
#include "services/LocalReviewService.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"

namespace koikoi::frame {

namespace {

std::filesystem::path DataDir(const engine::Component& c) {
    return c.GetRuntime().DataDir();
}

// The game's SQLite database, shared with the preferences store.
std::filesystem::path Database(const engine::Component& c) {
    return DataDir(c) / PreferencesStore::kFileName;
}

}  // namespace

void SocialManager::Init() {
    // The koikoi:: prefix is needed: inside this namespace the bare name means the component, not
    // the logic. A service that is already set is kept.
    koikoi::SocialManager& logic = koikoi::SocialManager::Instance();
    if (!logic.Service()) logic.SetService(std::make_unique<LocalGamesService>(Database(*this)));
}

void SocialManager::Start() {
    koikoi::SocialManager::Instance().Start();
}

void AnalyticsManager::Init() {
    koikoi::AnalyticsManager& logic = koikoi::AnalyticsManager::Instance();
    if (!logic.Service())
        logic.SetService(std::make_unique<LocalAnalytics>(DataDir(*this) / LocalAnalytics::kFileName));
}

void AnalyticsManager::Start() {
    koikoi::AnalyticsManager::Instance().Start();
}

void StoreReviewManager::Init() {
    koikoi::StoreReviewManager& logic = koikoi::StoreReviewManager::Instance();
    if (!logic.Service()) logic.SetService(std::make_unique<LocalReviewService>(Database(*this)));
}

void StoreReviewManager::RequestReview() {
    koikoi::StoreReviewManager::Instance().RequestReview();
}

}  // namespace koikoi::frame

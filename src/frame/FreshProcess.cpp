/*
 * Closes the save storage first, then drops the process-wide instances and clears the resource
 * cache; a new manager that outlives its scenes needs its own line here.
 */
#include "frame/FreshProcess.h"

#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/MiscManager.h"
#include "frame/ResourceManager.h"
#include "meta/AchievementManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"

namespace koikoi {

void ForgetResidentStateAsANewProcess() {
    SaveStorage::Close();
    SaveDataManager::ResetInstance();
    MiscManager::ResetInstance();
    AppSystemThreadSafe::ResetForTests();
    // The achievement logic in koikoi, not the scene-side class of the same name in koikoi::frame.
    AchievementManager::ResetInstance();
    AnalyticsManager::ResetInstance();
    SocialManager::ResetInstance();
    StoreReviewManager::ResetInstance();
    ResourceManager::CacheClear();
}

}  // namespace koikoi

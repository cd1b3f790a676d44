#include "frame/ResidentSystem.h"

#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/ResourceManager.h"

namespace koikoi {

void ResidentSystem::SaveAll() {
    try {
        SaveDataManager::Instance().SaveAllData();
    } catch (const std::exception&) {
        // Logged by the save manager; the stored data keeps its last good state.
    }
}

void ResidentSystem::OnLowMemory() {
    Log::Info(kLowMemoryMessage);
    // Drops the resource caches; what nothing uses any more is released with them.
    ResourceManager::CacheClear();
}

void ResidentSystem::Awake() {
    _listener = GetRuntime().AddAppListener([](engine::AppEvent event) {
        if (event == engine::AppEvent::LowMemory) OnLowMemory();
        // A screen's pictures and sounds go with it (the next visit loads them again).
        if (event == engine::AppEvent::SceneUnloaded) ResourceManager::ReleaseUnused();
    });
    AppSystemThreadSafe::Initialize();
}

void ResidentSystem::OnDestroy() {
    GetRuntime().RemoveAppListener(_listener);
    // The cached assets belong to this run's renderer and audio device.
    ResourceManager::CacheClear();
}

void ResidentSystem::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void ResidentSystem::OnApplicationQuit() {
    SaveAll();
}

}  // namespace koikoi

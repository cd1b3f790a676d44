#include "data/SaveDataManager.h"

#include <optional>

#include "core/Log.h"
#include "data/SaveStorage.h"

namespace koikoi {

void SaveDataManager::LoadAllData() {
    try {
        _current.LoadAll();
    } catch (const std::exception& e) {
        Log::Warning("LoadAllData() " + FailureText(e));
        throw;
    }
    _isLoadSuccess = true;
}

void SaveDataManager::SaveAllData() {
    if (!_isLoadSuccess) {
        Log::Warning("SaveAllData() IsLoadSuccess == false");
        return;
    }
    try {
        PreferencesStore::Batch batch(SaveStorage::Prefs());
        _current.SaveAll();
        batch.Commit();
    } catch (const std::exception& e) {
        Log::Warning("SaveAllData() " + FailureText(e));
        throw;
    }
}

bool SaveDataUtility::Initialize(const std::filesystem::path& dataDirectory) {
    SaveDataManager& manager = SaveDataManager::Instance();
    try {
        SaveStorage::Open(dataDirectory);
    } catch (const std::exception& e) {
        Log::Warning("LoadAllData() " + FailureText(e));
        return false;
    }
    try {
        manager.LoadAllData();
    } catch (const std::exception&) {
        // Logged by LoadAllData; the run goes on with defaults and saving switched off.
    }
    return manager.IsLoadSuccess();
}

}  // namespace koikoi

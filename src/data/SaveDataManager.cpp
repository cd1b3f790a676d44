#include "data/SaveDataManager.h"

#include <optional>

#include "core/Log.h"
#include "data/PrefsUtility.h"
#include "data/SaveStorage.h"

namespace koikoi {

void SaveDataManager::LoadAllData() {
    const int unreadable = PrefsUtility::UnreadableCount();
    try {
        _current.LoadAll();
    } catch (const std::exception& e) {
        Log::Warning("LoadAllData() " + FailureText(e));
        throw;
    }
    // A record that did not decrypt or decompress starts from its defaults; saving stays off, so
    // that the stored value is not replaced (it may be read again by a build with the right key).
    if (PrefsUtility::UnreadableCount() != unreadable) {
        Log::Warning("LoadAllData() a stored record could not be read: saving is off for this run");
        return;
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

/*
 * Keeps the run's one preferences store in a function-local static that Open fills and Close
 * empties.
 */
#include "data/SaveStorage.h"

#include <memory>

#include "data/StorageError.h"

namespace koikoi::SaveStorage {

namespace {

std::unique_ptr<PreferencesStore>& Slot() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

}  // namespace

void Open(const std::filesystem::path& dataDirectory, PreferencesStore::Options options) {
    // The old store is destroyed before the new one is built; if that constructor throws, the slot
    // stays empty.
    Slot().reset();
    Slot() = std::make_unique<PreferencesStore>(dataDirectory, options);
}

void Close() {
    Slot().reset();
}

bool IsOpen() {
    return Slot() != nullptr;
}

PreferencesStore& Prefs() {
    if (!Slot()) throw PreferencesError("the save storage is not open");
    return *Slot();
}

const std::filesystem::path& DataDirectory() {
    return Prefs().Directory();
}

}  // namespace koikoi::SaveStorage

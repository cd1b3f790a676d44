// The storage of this run: the data directory and the preferences store opened in it. The stores of the
// save records (PrefsUtility, CompJsonLoader) work on it; the program opens it once, before the save
// data is loaded, with the directory it was given (the platform's per-user directory or --data-dir).
#pragma once

#include <filesystem>

#include "data/PreferencesStore.h"

namespace koikoi::SaveStorage {

// Opens (creating when needed) the preferences store in `dataDirectory`, replacing any store opened
// before. Throws PreferencesError when it cannot be opened; the storage is then closed.
void Open(const std::filesystem::path& dataDirectory, PreferencesStore::Options options = {});
void Close();
bool IsOpen();

// The open store and its directory; both throw PreferencesError while the storage is closed.
PreferencesStore& Prefs();
const std::filesystem::path& DataDirectory();

}  // namespace koikoi::SaveStorage

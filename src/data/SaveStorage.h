// The storage of this run: the data directory and the preferences store opened in it. The stores of the
// save records (PrefsUtility, CompJsonLoader) work on it; the program opens it once, before the save
// data is loaded, with the directory it was given (the platform's per-user directory or --data-dir).
#pragma once

#include <filesystem>
#include <optional>

#include "data/PreferencesStore.h"

namespace koikoi::SaveStorage {

// Opens (creating when needed) the preferences store in `dataDirectory`, replacing any store opened
// before. A database that is damaged (see PreferencesStore) is renamed aside, with its journal files,
// to "preferences.sqlite3.damaged-<unix time>" and a fresh store is made: the new name is returned.
// Throws PreferencesError when no store can be opened; the storage is then closed.
std::optional<std::filesystem::path> Open(const std::filesystem::path& dataDirectory,
                                          PreferencesStore::Options options = {});
void Close();
bool IsOpen();

// The open store and its directory; both throw PreferencesError while the storage is closed.
PreferencesStore& Prefs();
const std::filesystem::path& DataDirectory();

}  // namespace koikoi::SaveStorage

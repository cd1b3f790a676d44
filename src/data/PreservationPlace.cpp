/*
 * Connects two storage places to their back ends: ModePrefs to the preferences store, ModeCompJson
 * to the JSON file loader.
 */
#include "data/PreservationPlace.h"

#include "data/CompJsonLoader.h"
#include "data/PrefsUtility.h"

namespace koikoi {

void ModePrefs::WriteJson(const std::string& json, const std::string& key) {
    PrefsUtility::SaveCompressPrefs(key, json);
}

void ModePrefs::ReadJson(const std::string& key, const JsonReader& accept) {
    const std::string text = PrefsUtility::LoadCompressPrefs(key);
    // With empty text `accept` is not called, so ReadData() returns nothing instead of parsing an
    // empty string.
    if (!text.empty()) accept(text);
}

void ModeCompJson::WriteJson(const std::string& json, const std::string& key) {
    // The rename must come before the write, or it would act on the new file.
    CompJsonLoader::RenameToBackup(key);
    CompJsonLoader::SaveToFile(json, key);
}

void ModeCompJson::ReadJson(const std::string& key, const JsonReader& accept) {
    CompJsonLoader::ReadJsonWithBackup(key, accept);
}

}  // namespace koikoi

// Shared helpers of the save-data tests: a temporary data directory with the storage opened on it and
// fresh managers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/TempDir.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"

namespace koikoi::test {

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Storage opened on a temporary directory, a fresh SaveDataManager, and quiet console logging.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        SaveStorage::Open(dir.Path());
        SaveDataManager::ResetInstance();
    }
    void TearDown() override {
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
        Log::SetConsole(true);
    }
    // Closes and reopens the storage and the manager, as a restart of the program does.
    void Restart() {
        SaveStorage::Close();
        SaveStorage::Open(dir.Path());
        SaveDataManager::ResetInstance();
    }
    SaveDataManager& Manager() { return SaveDataManager::Instance(); }
    PreferencesStore& Prefs() { return SaveStorage::Prefs(); }

    TempDir dir;
};

}  // namespace koikoi::test

// The master data of the run: the print catalogue, empty until the start-up step loads it.
#pragma once

#include <stdexcept>
#include <string>

#include "core/Singleton.h"
#include "data/HangaDataBase.h"

namespace koikoi {

class MasterDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MasterDataManager : public Singleton<MasterDataManager> {
public:
    koikoi::HangaDataBase& HangaDataBase() { return _hangaDataBase; }

private:
    koikoi::HangaDataBase _hangaDataBase;
};

// Start-up loading of the master data.
class DataBaseUtility {
public:
    // Loads the text resource "Master/HangaMaster" into the catalogue. Throws MasterDataError when it
    // is missing or malformed (the start-up step logs it and tries again).
    static void BootInitializeLocal();
};

}  // namespace koikoi

// Start-up loading of the master data.
#pragma once

namespace koikoi {

class DataBaseUtility {
public:
    // Loads the text resource "Master/HangaMaster" into the catalogue of MasterDataManager. Throws
    // MasterDataError when it is missing or malformed (the start-up step logs it and tries again).
    static void BootInitializeLocal();
};

}  // namespace koikoi

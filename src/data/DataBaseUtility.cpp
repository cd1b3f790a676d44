/*
 * Hands the print catalogue's JSON text from the resources to FromJson; a missing resource throws
 * before the catalogue is touched.
 */
#include "data/DataBaseUtility.h"

#include "core/Resources.h"
#include "data/MasterDataManager.h"

namespace koikoi {

void DataBaseUtility::BootInitializeLocal() {
    const std::optional<std::string> text = Resources::LoadText("Master/HangaMaster");
    if (!text) throw MasterDataError("the text resource Master/HangaMaster is missing");
    MasterDataManager::Instance().HangaDataBase().FromJson(*text);
}

}  // namespace koikoi

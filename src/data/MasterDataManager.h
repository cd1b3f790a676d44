// The master data of the run: the print catalogue, empty until the start-up step loads it.
#pragma once

#include "core/Singleton.h"
#include "data/HangaDataBase.h"

namespace koikoi {

class MasterDataManager : public Singleton<MasterDataManager> {
public:
    koikoi::HangaDataBase& HangaDataBase() { return _hangaDataBase; }

private:
    koikoi::HangaDataBase _hangaDataBase;
};

}  // namespace koikoi

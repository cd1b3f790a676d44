// The print catalogue parser and the collection queries over whatever it accepted.
#include <cstdint>
#include <string_view>

#include "core/Log.h"
#include "data/CollectionSaveData.h"
#include "data/MasterDataManager.h"

using namespace koikoi;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsole(false);
    Log::SetMinLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    HangaDataBase& db = MasterDataManager::Instance().HangaDataBase();
    try {
        db.FromJson(std::string_view(reinterpret_cast<const char*>(bytes), size));
    } catch (const MasterDataError&) {
        if (db.GetMasterInfoDic().Count() != 0) __builtin_trap();  // a failed load leaves the table empty
        return 0;
    }
    CollectionSaveData collection;
    for (int rank = 0; rank <= 4; ++rank) {
        for (const HangaMasterInfo& info : db.GetRankList(rank)) {
            if (&db.GetMasterInfo(HangaDataBase::GetKey(info.Rank, info.File)) == &HangaMasterInfo::Null())
                __builtin_trap();  // every listed print is found by its key
            collection.SetCollected(rank, info.File, 1);
            collection.SetNewBadge(rank, info.File, false);
            (void)db.GetPageList(rank, info.Page);
        }
        int next = 0;
        (void)collection.ExecuteGacha(rank, [&](int count) { return next++ % count; });
        (void)collection.GetUncollectedList(rank);
    }
    return 0;
}

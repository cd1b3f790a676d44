/*
 * Converts the cleared flags between the fixed array used in play and the vector in the stored
 * form.
 */
#include "data/AchievementSaveData.h"

namespace koikoi {

AchievementSaveData::SaveData AchievementSaveData::MakeData() const {
    SaveData d = NewData();
    d.clearList = ToVector(ClearList);
    return d;
}

void AchievementSaveData::CopyData(const SaveData& d) {
    CopyStoredLength(d.clearList, ClearList, "clearList");
}

}  // namespace koikoi

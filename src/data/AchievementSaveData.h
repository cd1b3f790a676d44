// Which achievements are cleared (key temp2).
#pragma once

#include <array>
#include <vector>

#include "data/LowSaveData.h"

namespace koikoi {

class AchievementSaveData : public SaveRecord<AchievementSaveData> {
public:
    static constexpr SaveKey kSaveKey = SaveKey::AchievementData;
    static constexpr size_t kClearListSize = 200;

    // Entry i is true once achievement i is cleared.
    std::array<bool, kClearListSize> ClearList{};

    struct SaveData {
        int formatVersion = 0;
        std::vector<bool> clearList;

        static constexpr auto Fields() {
            return std::make_tuple(SaveField{"formatVersion", &SaveData::formatVersion},
                                   SaveField{"clearList", &SaveData::clearList});
        }
        KOIKOI_SAVE_FORM(SaveData, "the achievement record")
    };
    SaveData MakeData() const;
    void CopyData(const SaveData& data);
};

}  // namespace koikoi

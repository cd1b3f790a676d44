// The names of the six save records in storage.
#pragma once

#include <string>

namespace koikoi {

enum class SaveKey : int {
    OptionData = 1,
    AchievementData = 2,
    RecordsData = 3,
    GameData = 4,
    CollectionData = 5,
    ClassicData = 6
};

class KeyHolder {
public:
    // "temp1" ... "temp6": the preferences-store key and the file name of a record.
    static std::string Get(SaveKey saveKey);
};

}  // namespace koikoi

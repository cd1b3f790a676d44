// The figures of the records screen, computed from the lifetime records: the ten best games, the
// twenty statistics and the fifteen yaku counts, each as the text its field shows, with the blank
// forms for best-game slots never filled and for averages and rates without a divisor.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "data/RecordsSaveData.h"

namespace koikoi {

class RecordsFigures {
public:
    static constexpr int kBestGameCount = static_cast<int>(RecordsSaveData::kHiScoreCount);
    static constexpr int kStatisticCount = 20;
    static constexpr int kYakuCount = RecordsSaveData::MaxKind;

    // Looks up a message text ("times", "mon", "f2_point", "f2_point_blank").
    using TextSource = std::function<std::string(std::string_view key)>;

    struct BestGame {
        std::string score;
        std::string rounds;
    };

    // Best-game slot `slot`: the score and the rounds as plain integers, both "--" while the slot
    // holds no game (rounds 0). A game against another opponent than the Standard one has the
    // opponent's mark after its rounds ("5  Master", from the text "records_opponent_<name>").
    static BestGame BestGameText(const RecordsSaveData& records, int slot, const TextSource& text = {});
    // Statistic field 0 to 19 of the second page.
    static std::string StatisticText(const RecordsSaveData& records, int field, const TextSource& text);
    // Yaku count field 0 to 14 (RecordsSaveData::YakuKind order) with the "times" unit.
    static std::string YakuCountText(const RecordsSaveData& records, int field, const TextSource& text);

    // The label key of a yaku count field: the yaku's name ("hikari_3" for Goko ... "yaku_10").
    static std::string_view YakuLabelKey(int field);
};

}  // namespace koikoi

// The fixed card table: every card id (0 to 47) and its attribute word, which packs
// month << 16, a yaku flag in bits 8 to 15 and a kind in bits 0 to 7.
#pragma once

#include <array>
#include <cstdint>

#include "rules/Constant.h"

namespace koikoi {

namespace fuda_detail {

inline constexpr std::array<int, Constant::FudaNum> kTable = {
    0x10001, 0x10208, 0x10010, 0x10010,  // Jan
    0x20004, 0x20208, 0x20010, 0x20010,  // Feb
    0x30001, 0x30208, 0x30010, 0x30010,  // Mar
    0x40004, 0x40008, 0x40010, 0x40010,  // Apr
    0x50004, 0x50008, 0x50010, 0x50010,  // May
    0x60104, 0x60408, 0x60010, 0x60010,  // Jun
    0x70104, 0x70008, 0x70010, 0x70010,  // Jul
    0x80001, 0x80004, 0x80010, 0x80010,  // Aug
    0x90804, 0x90408, 0x90010, 0x90010,  // Sep
    0xA0104, 0xA0408, 0xA0010, 0xA0010,  // Oct
    0xB0002, 0xB0004, 0xB0008, 0xB0010,  // Nov
    0xC0001, 0xC0010, 0xC0010, 0xC0010,  // Dec
};

constexpr int ComputeThinkScore(int attribute, bool tsukiHana) {
    const int kind = attribute & 255;
    const int flag = attribute & 65280;
    const int m = attribute >> 16;
    int score = 0;
    if (kind == 1) {  // light
        score = (tsukiHana && (m == 3 || m == 8)) ? 25 : 20;
    } else if (kind == 2) {  // the rain light
        score = 8;
    } else if (kind == 4 || kind == 8) {  // animal or ribbon
        score = 9;
    } else if (kind == 16) {  // plain: more in the months that have a light
        score = (m == 1 || m == 3 || m == 8 || m == 12) ? 2 : 1;
        if (tsukiHana && m == 9) score += 1;
    }
    if (flag == 256 || flag == 512 || flag == 1024) {  // boar/deer/butterflies, red or blue ribbon
        score += 3;
    } else if (tsukiHana && flag == 2048) {  // the sake cup under the house rule
        score += 21;
    }
    return score;
}

constexpr std::array<std::array<int, Constant::FudaNum>, 2> BuildThinkScores() {
    std::array<std::array<int, Constant::FudaNum>, 2> out{};
    for (int i = 0; i < Constant::FudaNum; ++i) {
        out[0][i] = ComputeThinkScore(kTable[i], false);
        out[1][i] = ComputeThinkScore(kTable[i], true);
    }
    return out;
}

inline constexpr auto kThinkScore = BuildThinkScores();

}  // namespace fuda_detail

class Fuda {
public:
    enum class Kind : int { None = 0, Hikari = 1, Ame = 2, Tane = 4, Tansatsu = 8, Kasu = 16 };
    enum class YakuFlag : int { None = 0, Inoshikachou = 256, Akatan = 512, Aotan = 1024, Sakazuki = 2048 };
    enum class Month : int {
        Jan = 1 << 16,
        Feb = 2 << 16,
        Mar = 3 << 16,
        Apr = 4 << 16,
        May = 5 << 16,
        Jun = 6 << 16,
        Jul = 7 << 16,
        Aug = 8 << 16,
        Sep = 9 << 16,
        Oct = 10 << 16,
        Nov = 11 << 16,
        Dec = 12 << 16,
    };

    static constexpr int MaskKind = 255;
    static constexpr int MaskYakuFlag = 65280;
    static constexpr int MaskMonth = 16711680;
    static constexpr int SHIFT_MONTH = 16;

    // Cards the rules name by their picture.
    static constexpr int SakuraId = 8;     // March light, the cherry blossom
    static constexpr int TsukiId = 28;     // August light, the moon
    static constexpr int SakazukiId = 32;  // September animal, the sake cup
    static constexpr int SakuraAttribute = 0x30001;
    static constexpr int TsukiAttribute = 0x80001;

    // The 48 attribute words, indexed by card id.
    static const std::array<int, Constant::FudaNum>& FudaList();

    // Each of these yields 0 for an id outside the table (a negative id means "no card").
    static int GetAttribute(int index) { return IsCard(index) ? fuda_detail::kTable[index] : 0; }
    static Kind GetKind(int index) { return static_cast<Kind>(GetAttribute(index) & MaskKind); }
    static YakuFlag GetYakuFlag(int index) {
        return static_cast<YakuFlag>(GetAttribute(index) & MaskYakuFlag);
    }
    static int GetMonth(int index) { return GetAttribute(index) >> SHIFT_MONTH; }

    // Card value used to rank capture targets and by the opponent's choices; `tsukiHana` is the
    // house rule under which the sake cup scores with the moon and cherry-blossom lights.
    static int GetThinkScore(int index, bool tsukiHana) {
        return IsCard(index) ? fuda_detail::kThinkScore[tsukiHana ? 1 : 0][index] : 0;
    }

    static bool IsCard(int index) {
        return static_cast<unsigned>(index) < static_cast<unsigned>(Constant::FudaNum);
    }
    static bool Is(int index, Kind kind) { return GetKind(index) == kind; }
    static bool Has(int index, YakuFlag flag) { return GetYakuFlag(index) == flag && flag != YakuFlag::None; }
};

}  // namespace koikoi

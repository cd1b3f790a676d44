// Message keys of the yaku names, shared by the yaku announcement and the round result.
#pragma once

#include <string>

#include "rules/Yaku.h"

namespace koikoi {

// "hikari_3" (10 points), "hikari_2" (8), "hikari_1" (7) or "hikari_0" for the lights; "yaku_"
// followed by kind - 1 for the other kinds.
inline std::string YakuNameKey(int kind, int monsuu) {
    if (kind == Yaku::Hikari) {
        const int n = monsuu == 10 ? 3 : monsuu == 8 ? 2 : monsuu == 7 ? 1 : 0;
        return "hikari_" + std::to_string(n);
    }
    return "yaku_" + std::to_string(kind - 1);
}

// Points above the yaku's base (extra ribbons, animals, plain cards), 0 for the fixed yaku.
inline int YakuSurplus(int kind, int monsuu) {
    switch (kind) {
        case Yaku::Akatan:
        case Yaku::Aotan:
        case Yaku::Inoshika:
            return monsuu - 5;
        case Yaku::Tan:
        case Yaku::Tane:
        case Yaku::Kasu:
            return monsuu - 1;
        case Yaku::AkaAotan:
            return monsuu - 10;
        default:
            return 0;
    }
}

}  // namespace koikoi

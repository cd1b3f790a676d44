/*
 * Maps a scored yaku to its counter index through one shared switch, which each public function
 * instantiates with its own record type so that the enumerators of that record supply the numbers.
 */
#include "game/YakuCountIndex.h"

#include "data/GameSaveData.h"
#include "data/RecordsSaveData.h"
#include "rules/Yaku.h"

namespace koikoi {

namespace {

// The index by the enumeration of either record; both name the same yaku.
template <class Kind>
int IndexIn(int kind, int monsuu) {
    // This test has to come before the switch: a Hikari kind with 0 points would otherwise fall
    // through the comparisons to Sanko and be counted. Callers must test for -1 before using the
    // result as an array index.
    if (monsuu <= 0) return -1;
    switch (kind) {
        case Yaku::Hikari:
            return monsuu == 10  ? Kind::Goko
                   : monsuu == 8 ? Kind::Shiko
                   : monsuu == 7 ? Kind::Ameshiko
                                 : Kind::Sanko;
        case Yaku::AkaAotan:
            return Kind::AkaAotan;
        case Yaku::Akatan:
            return Kind::Akatan;
        case Yaku::Aotan:
            return Kind::Aotan;
        case Yaku::Inoshika:
            return Kind::Inoshika;
        case Yaku::Hanami:
            return Kind::Hanami;
        case Yaku::Tsukimi:
            return Kind::Tsukimi;
        case Yaku::Tan:
            return Kind::Tan;
        case Yaku::Tane:
            return Kind::Tane;
        case Yaku::Kasu:
            return Kind::Kasu;
        case Yaku::Teshi:
            return Kind::Teshi;
        case Yaku::Kuttuki:
            return Kind::Kuttuki;
        default:
            return -1;
    }
}

}  // namespace

int GameYakuIndex(int kind, int monsuu) {
    return IndexIn<GameSaveData>(kind, monsuu);
}
int RecordsYakuIndex(int kind, int monsuu) {
    return IndexIn<RecordsSaveData>(kind, monsuu);
}

}  // namespace koikoi

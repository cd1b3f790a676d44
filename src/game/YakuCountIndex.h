// Where a scored yaku is counted: the index in GameSaveData::YakuCount and in RecordsSaveData::YakuCount
// (the two orders differ in entries 7 to 11). The light group is split by its points: 10 Goko, 8 Shiko,
// 7 Ameshiko, any other non-zero value Sanko. -1 when the kind did not score.
#pragma once

namespace koikoi {

int GameYakuIndex(int kind, int monsuu);
int RecordsYakuIndex(int kind, int monsuu);

}  // namespace koikoi

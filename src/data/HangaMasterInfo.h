// One woodblock print of the catalogue. The shared null row (HangaMasterInfo::Null()) stands for a
// print that is not in the catalogue.
#pragma once

#include <string>

#include "core/NullObject.h"

namespace koikoi {

class HangaMasterInfo : public NullObject<HangaMasterInfo> {
public:
    std::string Title;     // "Title"
    std::string TitleEn;   // "Title_en"
    std::string Artist;    // "Artist"
    std::string ArtistEn;  // "Artist_en"
    std::string Year;      // "Year"
    int Rank = 0;          // "Rank": 3 rank S, 2 rank A, 1 rank B
    int File = 0;          // "File": number within the rank, from 1
    int Page = 0;          // "Page": collection page of the rank, from 1
    int PositionX = 0;     // "x": thumbnail position on the page
    int PositionY = 0;     // "y"
};

}  // namespace koikoi

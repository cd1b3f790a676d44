// The texts shown with a print: its title, "artist_format" with its artist and "year_format" with
// its year, in the language of the message texts (Japanese, else English).
#pragma once

#include <optional>
#include <string>

namespace koikoi {

class HangaMasterInfo;

struct HangaInfoText {
    std::string title;
    std::string artist;
    std::string year;

    static HangaInfoText Of(const HangaMasterInfo& info);
    // The catalogue's print `no` of `rank`; nothing (and the catalogue's warning) when it is missing.
    static std::optional<HangaInfoText> Find(int rank, int no);
};

}  // namespace koikoi

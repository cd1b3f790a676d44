// The print catalogue, keyed by File + Rank * 10000.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "data/BasicStylobate.h"
#include "data/HangaMasterInfo.h"

namespace koikoi {

// A catalogue text that cannot be used.
class MasterDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HangaDataBase : public BasicStylobate<HangaMasterInfo> {
public:
    HangaDataBase() : BasicStylobate("HangaMasterInfo") {}

    // Rebuilds the table from the catalogue's JSON text: an array of objects with the keys "Title",
    // "Title_en", "Artist", "Artist_en", "Year", "Rank", "File", "Page", "x", "y". A missing key gives ""
    // or 0; numbers and numeric texts are converted to the field's type. Throws MasterDataError for
    // text that is not such an array; the table is then empty.
    void FromJson(std::string_view json);

    // (Wrapping arithmetic, so that absurd numbers in a damaged catalogue cannot overflow.)
    static int GetKey(int rank, int file) {
        return static_cast<int>(static_cast<unsigned>(file) + static_cast<unsigned>(rank) * 10000u);
    }
    // Prints of the rank (and page), in catalogue order.
    std::vector<HangaMasterInfo> GetRankList(int rank) const;
    std::vector<HangaMasterInfo> GetPageList(int rank, int page) const;
};

}  // namespace koikoi

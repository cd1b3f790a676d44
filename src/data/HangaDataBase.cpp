/*
 * Turns the catalogue's JSON array into a table of prints and answers queries by rank and page.
 * FromJson reads each row through Text and Integer, which accept both numbers and texts and report
 * anything unusable through Malformed with the row and key. Rows gather in a local table that
 * replaces the member only after the last one has been read. The queries scan that table and
 * return copies.
 */
#include "data/HangaDataBase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace koikoi {

namespace {

using nlohmann::json;

// Being noreturn, it lets Text and Integer end in a call to it without returning a value. The
// index counts rows from 0.
[[noreturn]] void Malformed(size_t index, std::string_view key, const std::string& why) {
    throw MasterDataError("Master/HangaMaster: print " + std::to_string(index) + ", \"" + std::string(key) +
                          "\": " + why);
}

// An explicit null counts as a missing key, so callers see a null pointer for both.
const json* Member(const json& row, std::string_view key) {
    const auto it = row.find(key);
    return it == row.end() || it->is_null() ? nullptr : &*it;
}

// Whole floats lose their fraction: 1830.0 becomes "1830", while 12.5 stays "12.5". From 1e15
// upwards the JSON spelling is kept, which also keeps the cast to long long in range.
std::string Text(const json& row, std::string_view key, size_t index) {
    const json* value = Member(row, key);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number_integer()) return value->dump();
    if (value->is_number_float()) {
        const double v = value->get<double>();
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
            return std::to_string(static_cast<long long>(v));
        return value->dump();
    }
    Malformed(index, key, std::string("a text or a number was expected, not ") + value->type_name());
}

// Accepts a value only if it converts exactly: 12, 12.0 and "12" give 12, while 12.5, "12a", " 12"
// and "" are refused. A value of a fitting type but unusable content drops out of its branch to
// the final Malformed call; other types, such as booleans, are refused in the last branch.
int Integer(const json& row, std::string_view key, size_t index) {
    const json* value = Member(row, key);
    if (!value) return 0;
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    // Tested before is_number_integer, which is also true for unsigned values; reading a huge one
    // as int64 could wrap it into the valid range.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
            return static_cast<int>(value->get<std::uint64_t>());
    } else if (value->is_number_integer()) {
        const auto v = value->get<std::int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<int>(v);
    } else if (value->is_number_float()) {
        const double v = value->get<double>();
        if (std::isfinite(v) && v == std::trunc(v) && v >= kMin && v <= kMax) return static_cast<int>(v);
    } else if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars stops at the first character it cannot use, so the end pointer is compared to
        // refuse trailing text.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return v;
    } else {
        Malformed(index, key, std::string("a 32-bit integer was expected, not ") + value->type_name());
    }
    Malformed(index, key, value->dump() + " is not a 32-bit integer");
}

}  // namespace

// The old table is cleared before parsing, so a failure cannot leave the previous catalogue in
// use. An empty array is accepted and gives an empty table.
void HangaDataBase::FromJson(std::string_view text) {
    ClearMasterInfo();
    json rows;
    try {
        rows = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw MasterDataError(std::string("Master/HangaMaster is not valid JSON: ") + e.what());
    }
    if (!rows.is_array())
        throw MasterDataError(std::string("Master/HangaMaster must be a JSON array, not ") +
                              rows.type_name());
    // Built aside, so that a malformed catalogue leaves the table empty rather than half filled.
    Dictionary table;
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        if (!row.is_object())
            throw MasterDataError("Master/HangaMaster: print " + std::to_string(i) + " is not an object");
        HangaMasterInfo info;
        info.Year = Text(row, "Year", i);
        info.Rank = Integer(row, "Rank", i);
        info.File = Integer(row, "File", i);
        info.Page = Integer(row, "Page", i);
        info.PositionX = Integer(row, "x", i);
        info.PositionY = Integer(row, "y", i);
        info.Title = Text(row, "Title", i);
        info.TitleEn = Text(row, "Title_en", i);
        info.Artist = Text(row, "Artist", i);
        info.ArtistEn = Text(row, "Artist_en", i);
        // Rank 2 with File 35 gives 20035. Keys stay distinct between ranks only while File is
        // between 0 and 9999: Rank 1 with File 10035 would give 20035 too.
        const int key = GetKey(info.Rank, info.File);
        table.Set(key, std::move(info));
    }
    masterInfoDic = std::move(table);
}

// Compares the Rank field rather than taking the key apart, so the whole table is scanned. An
// unknown rank gives an empty list.
std::vector<HangaMasterInfo> HangaDataBase::GetRankList(int rank) const {
    std::vector<HangaMasterInfo> list;
    for (const auto& [key, info] : masterInfoDic.Entries())
        if (info.Rank == rank) list.push_back(info);
    return list;
}

// Page is not part of the key, so this too has to look at each print; both values must match.
std::vector<HangaMasterInfo> HangaDataBase::GetPageList(int rank, int page) const {
    std::vector<HangaMasterInfo> list;
    for (const auto& [key, info] : masterInfoDic.Entries())
        if (info.Rank == rank && info.Page == page) list.push_back(info);
    return list;
}

}  // namespace koikoi

// The shipped print catalogue and its pictures: the catalogue is well formed and loads, every picture
// achievement can be reached, its texts can be set in the game's fonts, each page's thumbnails fit the
// page without touching, and every picture and thumbnail that a catalogue row implies exists at its size.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Format.h"
#include "core/Resources.h"
#include "data/HangaDataBase.h"
#include "meta/AchievementManager.h"

using namespace koikoi;

namespace {

struct Size {
    int w = 0;
    int h = 0;
};

// Width and height from a PNG's header; nothing when the file is not a PNG.
std::optional<Size> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    return Size{be32(16), be32(20)};
}

std::string CatalogueText() {
    std::optional<std::string> text = Resources::LoadText("Master/HangaMaster");
    return text.value_or("");
}

std::vector<HangaMasterInfo> AllPrints(const HangaDataBase& db) {
    std::vector<HangaMasterInfo> all;
    for (int rank : {3, 2, 1})
        for (const HangaMasterInfo& info : db.GetRankList(rank)) all.push_back(info);
    return all;
}

HangaDataBase LoadedCatalogue() {
    HangaDataBase db;
    db.FromJson(CatalogueText());
    return db;
}

std::string PicturePath(const HangaMasterInfo& p) {
    return Format("Sprites/Hanga/Rank{0}/hanga{0:D2}_{1:D2}", p.Rank, p.File);
}

std::string ThumbnailFile(const HangaMasterInfo& p) {
    return Format("Sprites/Hanga/Rank{0}/Thumbnail/", p.Rank) +
           Format("hanga{0:D2}_{1:D2}_tmb", p.Rank, p.File);
}

}  // namespace

TEST(PrintCatalogue, EveryRowHasTheTenFieldsWithTheirTypes) {
    const nlohmann::json rows = nlohmann::json::parse(CatalogueText());
    ASSERT_TRUE(rows.is_array());
    const std::set<std::string> texts{"Title", "Title_en", "Artist", "Artist_en", "Year"};
    const std::set<std::string> numbers{"Rank", "File", "Page", "x", "y"};
    for (const nlohmann::json& row : rows) {
        ASSERT_TRUE(row.is_object()) << row.dump();
        EXPECT_EQ(row.size(), texts.size() + numbers.size()) << row.dump();
        for (const std::string& key : texts) {
            ASSERT_TRUE(row.contains(key) && row[key].is_string()) << key << " in " << row.dump();
            EXPECT_FALSE(row[key].get<std::string>().empty()) << key << " in " << row.dump();
        }
        for (const std::string& key : numbers)
            ASSERT_TRUE(row.contains(key) && row[key].is_number_integer()) << key << " in " << row.dump();
        EXPECT_GE(row["Rank"].get<int>(), 1);
        EXPECT_LE(row["Rank"].get<int>(), 3);
        EXPECT_GE(row["Page"].get<int>(), 1);
    }
}

TEST(PrintCatalogue, LoadsWithUniqueKeysNumberedAndPagedWithoutGaps) {
    const nlohmann::json rows = nlohmann::json::parse(CatalogueText());
    HangaDataBase db = LoadedCatalogue();
    EXPECT_EQ(db.GetMasterInfoDic().Count(), rows.size()) << "two rows share a rank and number";
    for (int rank : {1, 2, 3}) {
        const std::vector<HangaMasterInfo> list = db.GetRankList(rank);
        ASSERT_FALSE(list.empty()) << "rank " << rank;
        EXPECT_LE(list.size(), 1024u) << "the collection record holds 1024 prints per rank";
        std::set<int> files;
        std::set<int> pages;
        for (const HangaMasterInfo& p : list) {
            files.insert(p.File);
            pages.insert(p.Page);
        }
        // numbers 1..n and pages 1..m, each page holding prints, so that paging stops at the last one
        EXPECT_EQ(*files.begin(), 1);
        EXPECT_EQ(*files.rbegin(), static_cast<int>(list.size())) << "rank " << rank;
        EXPECT_EQ(*pages.begin(), 1);
        EXPECT_EQ(*pages.rbegin(), static_cast<int>(pages.size())) << "rank " << rank << " skips a page";
    }
}

TEST(PrintCatalogue, EveryPictureAchievementCanBeReached) {
    HangaDataBase db = LoadedCatalogue();
    int pictureRows = 0;
    for (const AchievementManager::AchievementInfo& a : AchievementManager::Table()) {
        if (a.Kind != static_cast<int>(AchievementManager::Kind::Picture1) &&
            a.Kind != static_cast<int>(AchievementManager::Kind::Picture2))
            continue;
        ++pictureRows;
        EXPECT_GE(db.GetRankList(a.Value1).size(), static_cast<size_t>(a.Value2))
            << "achievement " << a.No << " needs " << a.Value2 << " prints of rank " << a.Value1;
    }
    EXPECT_GT(pictureRows, 0);
}

// Code points of a UTF-8 text (the catalogue is valid UTF-8: the JSON parser has checked it).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The detail view and the print draw set titles, artists and years in the bundled fonts, which have no
// fallback: a character missing from them would show as an empty box.
TEST(PrintCatalogue, EveryTextCanBeSetInTheGameFonts) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const nlohmann::json rows = nlohmann::json::parse(CatalogueText());
    for (const char* path : {"Fonts/Mplus2-Regular.otf", "Fonts/Mplus2-Bold.otf"}) {
        const std::optional<std::filesystem::path> file = Resources::ResolveExact(path);
        ASSERT_TRUE(file) << path;
        TTF_Font* font = TTF_OpenFont(file->string().c_str(), 24);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        for (const nlohmann::json& row : rows)
            for (const char* key : {"Title", "Title_en", "Artist", "Artist_en", "Year"})
                for (char32_t cp : CodePoints(row[key].get<std::string>()))
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
                        << path << " has no glyph U+" << std::hex << static_cast<unsigned>(cp) << " for "
                        << row[key].get<std::string>();
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

// A thumbnail is shown at (x, y + 20) with scale 2/3: its frame is 12 larger than the picture and the
// "new" badge (28 high at that scale's source, 56 px art at 2 px per unit) sits 21 below the picture.
TEST(PrintCatalogue, ThumbnailsOfEachPageFitBetweenHeaderAndDotsWithoutTouching) {
    HangaDataBase db = LoadedCatalogue();
    constexpr double kScale = 2.0 / 3.0;
    struct Box {
        double left, right, bottom, top;
        int file;
    };
    std::map<std::pair<int, int>, std::vector<Box>> pages;
    for (const HangaMasterInfo& p : AllPrints(db)) {
        const std::optional<std::filesystem::path> file = Resources::Resolve(ThumbnailFile(p), {".png"});
        ASSERT_TRUE(file) << ThumbnailFile(p);
        const std::optional<Size> size = PngSize(*file);
        ASSERT_TRUE(size) << *file;
        const double cx = p.PositionX;
        const double cy = p.PositionY + 20;
        const double halfW = (size->w + 12) / 2.0 * kScale;
        const double top = (size->h + 12) / 2.0 * kScale;
        const double bottom = (size->h / 2.0 + 21 + 14) * kScale;
        pages[{p.Rank, p.Page}].push_back({cx - halfW, cx + halfW, cy - bottom, cy + top, p.File});
    }
    for (const auto& [key, boxes] : pages) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            EXPECT_GE(a.left, -560) << "rank " << key.first << " print " << a.file
                                    << " runs under the left arrow";
            EXPECT_LE(a.right, 560) << "rank " << key.first << " print " << a.file
                                    << " runs under the right arrow";
            EXPECT_LE(a.top, 250) << "rank " << key.first << " print " << a.file << " runs into the header";
            EXPECT_GE(a.bottom, -258)
                << "rank " << key.first << " print " << a.file << " runs into the page dots";
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& b = boxes[j];
                const bool apart =
                    a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
                EXPECT_TRUE(apart) << "rank " << key.first << " page " << key.second << ": prints " << a.file
                                   << " and " << b.file << " overlap";
            }
        }
    }
}

TEST(PrintPictures, EveryPictureAndThumbnailExistsAtItsSizeAndOrientation) {
    HangaDataBase db = LoadedCatalogue();
    for (const HangaMasterInfo& p : AllPrints(db)) {
        const std::optional<std::filesystem::path> large = Resources::Resolve(PicturePath(p), {".png"});
        const std::optional<std::filesystem::path> thumb = Resources::Resolve(ThumbnailFile(p), {".png"});
        ASSERT_TRUE(large) << PicturePath(p);
        ASSERT_TRUE(thumb) << ThumbnailFile(p);
        const std::optional<Size> ls = PngSize(*large);
        const std::optional<Size> ts = PngSize(*thumb);
        ASSERT_TRUE(ls && ts) << *large << " or " << *thumb << " is not a PNG";
        EXPECT_EQ(std::max(ls->w, ls->h), 1024) << *large;
        EXPECT_EQ(std::max(ts->w, ts->h), 200) << *thumb;
        EXPECT_EQ(ls->w > ls->h, ts->w > ts->h) << *thumb << " is not oriented as its picture";
    }
}

// The print draw looks its picture up by name in the folder sheet "Sprites/Hanga/", whose sprites are
// named by file stem: each picture's stem must name exactly one PNG below that folder.
TEST(PrintPictures, EachPictureNameIsUniqueBelowTheSheetFolder) {
    const std::optional<std::filesystem::path> folder = Resources::ResolveExact("Sprites/Hanga");
    ASSERT_TRUE(folder);
    std::map<std::string, int> stems;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder))
        if (entry.path().extension() == ".png") ++stems[entry.path().stem().string()];
    HangaDataBase db = LoadedCatalogue();
    for (const HangaMasterInfo& p : AllPrints(db))
        EXPECT_EQ(stems[Format("hanga{0:D2}_{1:D2}", p.Rank, p.File)], 1) << PicturePath(p);
}

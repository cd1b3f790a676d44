// The card art the game loads: every card model by month word and number, the back, the small card
// sheet with its 49 sprites, the board effects and one yaku picture per yaku kind.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "PngInfo.h"
#include "core/Resources.h"
#include "engine/SpriteSheet.h"
#include "rules/Constant.h"
#include "rules/Yaku.h"

using namespace koikoi;

namespace {

constexpr std::array<const char*, 12> kMonthWords = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kLargeW = 400, kLargeH = 656;
constexpr int kSmallW = 100, kSmallH = 164;

// A sprite resource as the game asks for it: extension-less path, PNG file.
PngInfo LoadSprite(const std::string& path) {
    const auto file = Resources::Resolve(path, {".png"});
    if (!file) {
        PngInfo missing;
        missing.error = "missing";
        return missing;
    }
    return ReadPngInfo(file->string());
}

std::vector<std::string> CardModelPaths() {
    std::vector<std::string> paths;
    for (int i = 0; i < Constant::FudaNum; ++i)
        paths.push_back(std::string("Cards/") + kMonthWords[i / 4] + std::to_string(i % 4 + 1));
    paths.push_back("Cards/Back");
    return paths;
}

}  // namespace

TEST(CardArt, EveryCardModelIsALargeCardWithTransparentCorners) {
    for (const auto& path : CardModelPaths()) {
        const PngInfo png = LoadSprite(path);
        ASSERT_TRUE(png.valid) << path << ": " << png.error;
        EXPECT_EQ(png.width, uint32_t(kLargeW)) << path;
        EXPECT_EQ(png.height, uint32_t(kLargeH)) << path;
        EXPECT_EQ(png.colourType, 6) << path << ": the rounded corners need an alpha channel";
    }
}

// Read with the engine's own atlas reader, as the game reads it: every card and the back, each a
// small card inside the sheet, none overlapping another.
TEST(CardArt, SmallCardSheetHoldsEveryCardInsideItsBounds) {
    const PngInfo png = LoadSprite("Sprites/fuda");
    ASSERT_TRUE(png.valid) << png.error;
    const auto text = Resources::LoadText("Sprites/fuda");
    ASSERT_TRUE(text.has_value());
    std::string error;
    const auto frames = engine::ParseSpriteAtlas(*text, int(png.width), int(png.height), error);
    ASSERT_TRUE(frames.has_value()) << error;

    std::set<std::string> expected = {"fuda_back"};
    for (int i = 0; i < Constant::FudaNum; ++i) expected.insert("fuda_" + std::to_string(i));

    std::set<std::string> seen;
    for (size_t i = 0; i < frames->size(); ++i) {
        const engine::SpriteFrame& f = (*frames)[i];
        seen.insert(f.name);
        EXPECT_EQ(f.rect.width, float(kSmallW)) << f.name;
        EXPECT_EQ(f.rect.height, float(kSmallH)) << f.name;
        for (size_t j = 0; j < i; ++j) {
            const engine::Rect& o = (*frames)[j].rect;
            const bool apart = f.rect.x + f.rect.width <= o.x || o.x + o.width <= f.rect.x ||
                               f.rect.y + f.rect.height <= o.y || o.y + o.height <= f.rect.y;
            EXPECT_TRUE(apart) << f.name << " overlaps " << (*frames)[j].name;
        }
    }
    EXPECT_EQ(seen, expected);
}

TEST(CardArt, BoardEffectsAndYakuPicturesExist) {
    std::vector<std::string> paths;
    for (const char* name : {"guide_frame", "guide_glow", "guide_line", "guide_inner", "guide_corners",
                             "take_streak", "sparkle", "tap_particle", "tap_ring"})
        paths.push_back(std::string("Sprites/Effects/") + name);

    // One picture per yaku kind, named like the kind, plus the four light yaku.
    constexpr std::array<const char*, Yaku::MaxKind> kKindNames = {
        "Hikari", "AkaAotan", "Akatan", "Aotan", "Inoshika", "Hanami",
        "Tsukimi", "Tan", "Tane", "Kasu", "Teshi", "Kuttuki"};
    for (const char* name : kKindNames) paths.push_back(std::string("Sprites/Yaku/") + name);
    for (const char* name : {"Sanko", "Shiko", "Ameshiko", "Goko"}) paths.push_back(std::string("Sprites/Yaku/") + name);

    for (const auto& path : paths) {
        const PngInfo png = LoadSprite(path);
        EXPECT_TRUE(png.valid) << path << ": " << png.error;
        EXPECT_EQ(png.colourType, 6) << path;
    }
}

/*
 * Looks up a help page's number in fixed tables and hands back a span over static data, so nothing
 * is copied and the result stays valid for the whole run.
 */
#include "frame/help/HelpPictures.h"

#include <array>

namespace koikoi {

namespace {

constexpr std::array<HelpPictures::Picture, 4> kCards = {{
    {"Hikari", ""},
    {"Tane", ""},
    {"Tan", ""},
    {"Kasu", ""},
}};
// Table order is layout order: the scene fills its grid from left to right, then down, so in two
// columns Goko and Shiko share the top row.
constexpr std::array<HelpPictures::Picture, 4> kLights = {{
    {"Goko", "hikari_3"},
    {"Shiko", "hikari_2"},
    {"Ameshiko", "hikari_1"},
    {"Sanko", "hikari_0"},
}};
constexpr std::array<HelpPictures::Picture, 7> kOthers = {{
    {"AkaAotan", "yaku_0"},
    {"Akatan", "yaku_1"},
    {"Aotan", "yaku_2"},
    {"Inoshika", "yaku_3"},
    {"Tan", "yaku_6"},
    {"Tane", "yaku_7"},
    {"Kasu", "yaku_8"},
}};
constexpr std::array<HelpPictures::Picture, 4> kHouseRules = {{
    {"Hanami", "yaku_4"},
    {"Tsukimi", "yaku_5"},
    {"Teshi", "yaku_9"},
    {"Kuttuki", "yaku_10"},
}};

}  // namespace

std::span<const HelpPictures::Picture> HelpPictures::ForPage(int number) {
    switch (number) {
        case 2:
            return kCards;
        case 4:
            return kLights;
        case 5:
            return kOthers;
        case 7:
            return kHouseRules;
        default:
            return {};
    }
}

bool HelpPictures::InRow(int number) {
    return number == 2;
}

}  // namespace koikoi

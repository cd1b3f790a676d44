/*
 * Maps sound ids to clip names and tells from a name whether it is a yaku call and in which
 * language. The ids run in blocks, so a name is found by subtracting the block's first id and
 * indexing a table. The English calls have no table of their own: they reuse the Japanese names
 * with "_en" added, and the name tests take that ending off again.
 */
#include <algorithm>
#include <array>

#include "frame/SoundParam.h"

namespace koikoi {

namespace {

using SeType = SoundParam::SeType;

// Effects from Pi to Decision5 play their names in lower case.
constexpr std::array<std::string_view, 22> kEffectNames{
    "pi",    "deal",  "slam1",   "slam2",   "slam3",   "info",     "shu3", "shu6",
    "tan1",  "tan2",  "tan3",    "bell",    "don1",    "don2",     "don3", "gacha",
    "open1", "open2", "shakin1", "shakin2", "shakin3", "decision5"};

// The order must match the enum both from Gokou and from Gokou_en, since one table serves both
// blocks of 17. A name added or moved here without the same change in the enum shifts the calls
// after it.
constexpr std::array<std::string_view, 17> kVoiceNames{"FHS1_007_Gokou",
                                                       "FHS1_008_Shikou",
                                                       "FHS1_009_Ameshikou",
                                                       "FHS1_010_Sankou",
                                                       "FHS1_011_Hanami de ippai",
                                                       "FHS1_012_Tsukimi de ippai",
                                                       "FHS1_016_Akatan",
                                                       "FHS1_017_Aotan",
                                                       "FHS1_018_Inoshikacho",
                                                       "FHS1_019_Tane",
                                                       "FHS1_020_Tan",
                                                       "FHS1_021_Kasu",
                                                       "FHS1_024_Teshi",
                                                       "FHS1_025_Kuttuki",
                                                       "FHS1_026_Koikoi",
                                                       "FHS1_027_Agari",
                                                       "FHS1_029_AkaAotan"};

}  // namespace

std::string SoundFunc::GetSeFilePath(SeType type) {
    // Slam1 is 7 and Pi is 5, so index 2 gives "slam1". Akatan_en is 50 and the English block
    // starts at 44, so index 6 gives "FHS1_016_Akatan" and then "_en".
    const int value = static_cast<int>(type);
    // This id lies below Pi, outside the table's range, so it is answered separately.
    if (type == SeType::OkButton) return "decision3";
    if (value >= static_cast<int>(SeType::Pi) && value <= static_cast<int>(SeType::Decision5))
        return std::string(kEffectNames[static_cast<size_t>(value - static_cast<int>(SeType::Pi))]);
    if (value >= SoundParam::kFirstVoice && value < SoundParam::kFirstEnglishVoice)
        return std::string(kVoiceNames[static_cast<size_t>(value - SoundParam::kFirstVoice)]);
    if (value >= SoundParam::kFirstEnglishVoice && value < SoundParam::kSeTypeCount)
        return std::string(kVoiceNames[static_cast<size_t>(value - SoundParam::kFirstEnglishVoice)]) + "_en";
    return {};  // None, IconTouch, PopupOpen, CancelButton
}

// Unlike the effect names, to which SeBank adds the folder, these paths carry it already.
std::string SoundFunc::GetBgmFilePath(SoundParam::BgmType type) {
    switch (type) {
        case SoundParam::BgmType::Sakuya3:
            return "Sounds/SolvaneMaterial_Sakuya3_loop";
        case SoundParam::BgmType::n72:
            return "Sounds/n72";
        default:
            return "Sounds/";
    }
}

namespace {
constexpr std::string_view kEnglish = "_en";
bool IsEnglishName(std::string_view fileName) {
    // The name must be longer than the ending, which also keeps the subtraction from wrapping
    // below zero.
    return fileName.size() > kEnglish.size() && fileName.substr(fileName.size() - kEnglish.size()) == kEnglish;
}
}  // namespace

bool SoundFunc::IsVoiceClip(std::string_view fileName) {
    if (IsEnglishName(fileName)) fileName.remove_suffix(kEnglish.size());
    return std::find(kVoiceNames.begin(), kVoiceNames.end(), fileName) != kVoiceNames.end();
}

bool SoundFunc::IsOtherLanguageVoice(std::string_view fileName, bool japanese) {
    // For a Japanese player the English calls match, for others the Japanese ones. The voice test
    // comes first, so that plain effects are not taken for Japanese calls.
    return IsVoiceClip(fileName) && IsEnglishName(fileName) == japanese;
}

const std::vector<std::string>& SoundFunc::AllSeFileNames() {
    // Built on the first call and kept, so the returned reference stays valid. Of the 61 types
    // four have no name, which leaves 57 entries, "decision3" first.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int i = 0; i < SoundParam::kSeTypeCount; ++i) {
            std::string name = GetSeFilePath(static_cast<SeType>(i));
            if (!name.empty() && std::find(all.begin(), all.end(), name) == all.end())
                all.push_back(std::move(name));
        }
        return all;
    }();
    return names;
}

}  // namespace koikoi

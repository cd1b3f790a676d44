// Sound ids: the music tracks, the effect and voice types, and how an effect is played.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koikoi {

struct SoundParam {
    enum class BgmType { None = 0, Sakuya3 = 1, n72 = 2 };
    enum class PlaySeMode { Default = 0, Overrite = 1, Loop = 2 };
    enum class SeKind { Se = 0, Voice = 1 };
    enum class SeType {
        None,
        IconTouch,
        OkButton,
        PopupOpen,
        CancelButton,
        Pi,
        Deal,
        Slam1,
        Slam2,
        Slam3,
        Info,
        Shu3,
        Shu6,
        Tan1,
        Tan2,
        Tan3,
        Bell,
        Don1,
        Don2,
        Don3,
        Gacha,
        Open1,
        Open2,
        Shakin1,
        Shakin2,
        Shakin3,
        Decision5,
        Gokou,
        Shikou,
        Ameshikou,
        Sankou,
        Hanami,
        Tsukimi,
        Akatan,
        Aotan,
        Inoshikacho,
        Tane,
        Tan,
        Kasu,
        Teshi,
        Kuttuki,
        Koikoi,
        Agari,
        AkaAotan,
        Gokou_en,
        Shikou_en,
        Ameshikou_en,
        Sankou_en,
        Hanami_en,
        Tsukimi_en,
        Akatan_en,
        Aotan_en,
        Inoshikacho_en,
        Tane_en,
        Tan_en,
        Kasu_en,
        Teshi_en,
        Kuttuki_en,
        Koikoi_en,
        Agari_en,
        AkaAotan_en,
    };
    static constexpr int kSeTypeCount = 61;
    static constexpr int kFirstVoice = static_cast<int>(SeType::Gokou);            // 27
    static constexpr int kFirstEnglishVoice = static_cast<int>(SeType::Gokou_en);  // 44
};

struct SoundFunc {
    // The clip name of an effect or voice type; empty for the types that play nothing.
    static std::string GetSeFilePath(SoundParam::SeType type);
    // "Sounds/" + the track's name; "Sounds/" alone for any other value.
    static std::string GetBgmFilePath(SoundParam::BgmType type);
    // Every clip name a type can play, in type order without repeats (the common bank's content).
    static const std::vector<std::string>& AllSeFileNames();
    // A clip of a yaku call, in either language (the music ducks under these).
    static bool IsVoiceClip(std::string_view fileName);
    // A yaku call in the language that a Japanese (or any other) player does not hear.
    static bool IsOtherLanguageVoice(std::string_view fileName, bool japanese);
};

}  // namespace koikoi

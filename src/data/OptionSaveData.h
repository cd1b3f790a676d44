// The player's options (key temp1).
#pragma once

#include "data/LowSaveData.h"

namespace koikoi {

class OptionSaveData : public SaveRecord<OptionSaveData> {
public:
    static constexpr SaveKey kSaveKey = SaveKey::OptionData;
    static constexpr int kFullResolution = 4;

    float BgmVolume = 1.0f;
    float SeVolume = 1.0f;
    float VoiceVolume = 1.0f;
    // Render-resolution step 0 to 4 (GetResolutionRate); a new record renders at full resolution.
    int Resolution = kFullResolution;
    // Card animation speed step 0 to 8.
    int AnimationSpeed = 1;
    bool Guide = true;
    bool Hint = true;
    // House rules: the sake-cup yaku are scored; the dealt-hand yaku.
    bool TsukiHana = true;
    bool KuttukiTeshi = false;
    // Completed app starts.
    int StartCount = 0;
    // The opponent of the next new game, an OpponentKind value (0 Standard; records stored before it
    // existed lack it).
    int Opponent = 0;
    // The Master's advice on the player's turn.
    bool Advice = false;

    // The setters change only the value in memory and do not check its range; Save() is what
    // stores it.
    void SetBgmVolume(float volume) { BgmVolume = volume; }
    void SetSeVolume(float volume) { SeVolume = volume; }
    void SetVoiceVolume(float volume) { VoiceVolume = volume; }
    void SetAnimationSpeed(int speed) { AnimationSpeed = speed; }
    void SetResolution(int resolution) { Resolution = resolution; }
    // 0.5, 0.625, 0.75, 0.875 for Resolution 0 to 3; 1.0 for any other value.
    float GetResolutionRate() const;

    struct SaveData {
        int formatVersion = 0;
        float bgmVolume = 1.0f;
        float seVolume = 1.0f;
        float voiceVolume = 1.0f;
        int resolution = kFullResolution;
        int animationSpeed = 1;
        bool guide = true;
        bool hint = true;
        bool tsukiHana = true;
        bool KuttukiTeshi = false;
        int StartCount = 0;
        int opponent = 0;
        bool advice = false;

        static constexpr auto Fields() {
            return std::make_tuple(
                SaveField{"formatVersion", &SaveData::formatVersion},
                SaveField{"bgmVolume", &SaveData::bgmVolume}, SaveField{"seVolume", &SaveData::seVolume},
                SaveField{"voiceVolume", &SaveData::voiceVolume},
                SaveField{"resolution", &SaveData::resolution},
                SaveField{"animationSpeed", &SaveData::animationSpeed}, SaveField{"guide", &SaveData::guide},
                SaveField{"hint", &SaveData::hint}, SaveField{"tsukiHana", &SaveData::tsukiHana},
                SaveField{"KuttukiTeshi", &SaveData::KuttukiTeshi},
                SaveField{"StartCount", &SaveData::StartCount}, SaveField{"opponent", &SaveData::opponent},
                SaveField{"advice", &SaveData::advice});
        }
        KOIKOI_SAVE_FORM(SaveData, "the option record")
    };
    // Called by SaveRecord for both saving and JSON snapshots, so the two have the same content.
    SaveData MakeData() const;
    void CopyData(const SaveData& data);
};

}  // namespace koikoi

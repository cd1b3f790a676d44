/*
 * Maps the live options to and from the form the record stores as JSON, and turns the resolution
 * step into a render scale. Saving goes through MakeData and loading through CopyData, so a field
 * must appear in both to survive a save and a load.
 */
#include "data/OptionSaveData.h"

namespace koikoi {

float OptionSaveData::GetResolutionRate() const {
    switch (Resolution) {
        case 0:
            return 0.5f;
        case 1:
            return 0.625f;
        case 2:
            return 0.75f;
        case 3:
            return 0.875f;
        default:
            return 1.0f;
    }
}

OptionSaveData::SaveData OptionSaveData::MakeData() const {
    SaveData d = NewData();
    d.bgmVolume = BgmVolume;
    d.seVolume = SeVolume;
    d.voiceVolume = VoiceVolume;
    d.resolution = Resolution;
    d.animationSpeed = AnimationSpeed;
    d.guide = Guide;
    d.hint = Hint;
    d.tsukiHana = TsukiHana;
    d.KuttukiTeshi = KuttukiTeshi;
    d.StartCount = StartCount;
    d.opponent = Opponent;
    d.advice = Advice;
    return d;
}

// formatVersion is not read back: NewData stamps it as 1 again at the next MakeData.
void OptionSaveData::CopyData(const SaveData& d) {
    BgmVolume = d.bgmVolume;
    SeVolume = d.seVolume;
    VoiceVolume = d.voiceVolume;
    Resolution = d.resolution;
    AnimationSpeed = d.animationSpeed;
    Guide = d.guide;
    Hint = d.hint;
    TsukiHana = d.tsukiHana;
    KuttukiTeshi = d.KuttukiTeshi;
    StartCount = d.StartCount;
    Opponent = d.opponent;
    Advice = d.advice;
}

}  // namespace koikoi

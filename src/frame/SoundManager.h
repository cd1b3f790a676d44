// Music, sound effects and voices. One looping music player; pools of effect and voice players
// that grow when every player is busy and never shrink. Effects and voices come from the bank of
// the current screen scene, then from the common bank on this object. Volumes are the option
// record's, applied when a sound starts and when the settings change. The music ducks while a yaku
// call plays (MusicDuck); its level under the calls and effects is set in the clips themselves.
// A taiko stroke repeated within kRepeatSeconds of the last plays lighter (kRepeatGain), so that a
// run of result lines does not pound; a change of the volume keeps each player's own level.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "frame/MusicDuck.h"
#include "frame/OnlyOneBehavior.h"
#include "frame/SeBank.h"
#include "frame/SoundParam.h"

namespace koikoi {

class SoundManager : public OnlyOneBehavior<SoundManager> {
public:
    using BgmType = SoundParam::BgmType;
    using PlaySeMode = SoundParam::PlaySeMode;
    using SeKind = SoundParam::SeKind;
    using SeType = SoundParam::SeType;

    static constexpr int kSePlayerCount = 10;
    static constexpr int kVoicePlayerCount = 2;
    // More than this many copies of one clip playing: the longest-playing one restarts instead.
    static constexpr int kMaxSameClip = 5;
    static constexpr double kRepeatSeconds = 1.0;
    static constexpr float kRepeatGain = 0.5f;  // -6 dB

    // Creates the players (once), takes the common bank from this object and looks up the scene bank.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // Makes the bank of the object tagged "SeBank" the scene bank; keeps the old one when there is none.
    void UpdateSceneSeBank();

    void PlayBgm(BgmType type);
    void StopBgm();
    void PauseBgm();
    void ResumeBgm(float delay);
    void FadeOutBgm(float duration);
    BgmType CurrentBgmType() const { return _currentBgmType; }

    void PlaySe(SeType seType, PlaySeMode mode = PlaySeMode::Default, SeKind kind = SeKind::Se);
    void PlaySe(std::string_view fileName, PlaySeMode mode = PlaySeMode::Default, SeKind kind = SeKind::Se);
    void StopSe(SeType seType, SeKind kind = SeKind::Se);
    void StopAllSe(SeKind kind = SeKind::Se);
    bool IsPlayingSe(SeType seType, SeKind kind = SeKind::Se) const;

    void UpdateBgmForSoundOption();
    void UpdateSeForSoundOption();
    void UpdateVoiceForSoundOption();

    // The players (for the settings screen's previews and for tests).
    engine::AudioSource* BgmPlayer() const { return _bgmPlayer.Get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& SePlayers() const { return _sePlayerList; }
    const std::vector<engine::Ref<engine::AudioSource>>& VoicePlayers() const { return _voicePlayerList; }
    SeBank* CommonSeBank() const { return _commonSeBank.Get(); }
    SeBank* SceneSeBank() const { return _sceneSeBank.Get(); }
    bool IsFadingOut() const { return static_cast<bool>(_fadeOutRoutine); }
    // A yaku call plays now, from either pool (koi-koi and stop are called on the effect players).
    bool IsCallPlaying() const;

protected:
    void Update() override;

private:
    using Pool = std::vector<engine::Ref<engine::AudioSource>>;
    Pool& PoolOf(SeKind kind) { return kind == SeKind::Voice ? _voicePlayerList : _sePlayerList; }
    const Pool& PoolOf(SeKind kind) const { return kind == SeKind::Voice ? _voicePlayerList : _sePlayerList; }
    std::vector<float>& GainsOf(SeKind kind) { return kind == SeKind::Voice ? _voiceGains : _seGains; }
    // Sets every player of the pool to the option volume times its own gain.
    void ApplyPoolVolume(SeKind kind, float volume);
    engine::AudioSource& AddPlayer();
    void PlaySeCore(std::string_view fileName, bool loop, SeKind kind);
    float RepeatGain(std::string_view fileName);
    void ApplyBgmVolume();
    std::shared_ptr<engine::AudioClip> FindClip(std::string_view fileName) const;
    static bool Plays(const engine::AudioSource& player, std::string_view fileName);
    engine::Routine FadeOutRoutine();

    engine::Ref<engine::AudioSource> _bgmPlayer;
    BgmType _currentBgmType = BgmType::None;
    engine::RoutineHandle _fadeOutRoutine;
    float _fadeOutStep = 0;
    float _bgmVolume = 0;  // the option's volume, lowered by a fade-out; the duck comes on top
    MusicDuck _duck;
    double _lastTaikoAt = -1e9;
    Pool _sePlayerList;
    Pool _voicePlayerList;
    // Each player's level under the option volume, by its place in the pool (a repeated taiko
    // stroke's is lower), kept when the volume changes.
    std::vector<float> _seGains;
    std::vector<float> _voiceGains;
    engine::Ref<SeBank> _commonSeBank;
    engine::Ref<SeBank> _sceneSeBank;
    engine::Tween _resumeTimer;
    bool _initialized = false;
};

}  // namespace koikoi

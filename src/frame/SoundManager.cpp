/*
 * Plays the music on one player and effects and voices on two pools, and keeps their volumes in
 * step with the options. An effect goes from its id to a clip name, then to a clip from a bank,
 * then to an idle player of the pool that its kind selects. Music volume is the product of two
 * parts, one lowered by fade-outs and one by the duck, which Update drives each frame. Initialize
 * must run before anything can sound, since it makes the players and finds the banks.
 */
#include "frame/SoundManager.h"

#include <algorithm>
#include <limits>

#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "frame/MessageManager.h"
#include "frame/ResourceManager.h"
#include "frame/SoundParam.h"

namespace koikoi {

namespace {

const OptionSaveData& Options() {
    return SaveDataManager::Instance().OptionData();
}

}  // namespace

engine::AudioSource& SoundManager::AddPlayer() {
    return GetNode().AddComponent<engine::AudioSource>();
}

void SoundManager::Initialize() {
    // The players are made once, but the banks below are looked up at each call, so a repeated
    // call refreshes them without adding players.
    if (!_initialized) {
        _initialized = true;
        _bgmPlayer = &AddPlayer();
        for (int i = 0; i < kSePlayerCount; ++i) _sePlayerList.emplace_back(&AddPlayer());
        for (int i = 0; i < kVoicePlayerCount; ++i) _voicePlayerList.emplace_back(&AddPlayer());
        // The gain lists run parallel to the pools: the same index means the same player.
        _seGains.assign(_sePlayerList.size(), 1.0f);
        _voiceGains.assign(_voicePlayerList.size(), 1.0f);
    }
    _commonSeBank = GetComponent<SeBank>();
    UpdateSceneSeBank();
}

void SoundManager::UpdateSceneSeBank() {
    for (SeBank* bank : GetRuntime().FindObjectsOfType<SeBank>()) {
        if (bank->GetNode().CompareTag(SeBank::kTag)) {
            _sceneSeBank = bank;
            return;
        }
    }
}

void SoundManager::Update() {
    // The common bank's clips load in the background, so the first press of a button does not wait
    // for its sound. The yaku calls of the language not spoken are left until played (a decoded clip
    // holds its samples in memory).
    if (SeBank* bank = _commonSeBank.Get()) {
        // Until a message manager exists, the system language decides which calls can wait.
        const bool japanese = (MessageManager::IsInstance() ? MessageManager::Instance().GetLanguage()
                                                            : MessageManager::SystemLanguageNow()) ==
                              SystemLanguage::Japanese;
        bank->PreloadInBackground(
            [japanese](std::string_view name) { return SoundFunc::IsOtherLanguageVoice(name, japanese); });
    }
    // Real time: a call spoken while the game stands still ducks the music all the same.
    if (_duck.Update(GetRuntime().Time().unscaledDeltaTime, IsCallPlaying())) ApplyBgmVolume();
}

bool SoundManager::IsCallPlaying() const {
    for (const Pool* pool : {&_voicePlayerList, &_sePlayerList})
        for (const auto& ref : *pool)
            if (const engine::AudioSource* p = ref.Get();
                p && p->IsPlaying() && p->Clip() && SoundFunc::IsVoiceClip(p->Clip()->Name()))
                return true;
    return false;
}

void SoundManager::ApplyBgmVolume() {
    // The two factors are kept apart so that a fade and a duck can overlap: a volume of 0.8 under
    // a duck gain of 0.5 plays at 0.4 and returns to 0.8 when the gain is back at 1.
    if (engine::AudioSource* player = _bgmPlayer.Get()) player->SetVolume(_bgmVolume * _duck.Gain());
}

// --- music ---

void SoundManager::PlayBgm(BgmType type) {
    if (type == _currentBgmType) return;
    // A fade still running would go on lowering the volume of the new track.
    StopRoutine(_fadeOutRoutine);
    _fadeOutRoutine = {};
    engine::AudioSource* player = _bgmPlayer.Get();
    if (!player) return;
    player->Stop();
    player->SetClip(ResourceManager::LoadSoundBgm(SoundFunc::GetBgmFilePath(type)));
    player->SetLoop(true);
    _bgmVolume = Options().BgmVolume;
    ApplyBgmVolume();
    player->Play();
    _currentBgmType = type;
    // A track begun while game time stands still is paused at once and waits for ResumeBgm.
    if (GetRuntime().Time().timeScale == 0) player->Pause();
}

void SoundManager::StopBgm() {
    if (engine::AudioSource* player = _bgmPlayer.Get()) player->Stop();
    // Clearing the type lets PlayBgm start the same track again; otherwise its first test would
    // turn the request away.
    _currentBgmType = BgmType::None;
}

void SoundManager::PauseBgm() {
    if (engine::AudioSource* player = _bgmPlayer.Get()) player->Pause();
}

void SoundManager::ResumeBgm(float delay) {
    // The latest call decides: a resume still pending from an earlier call is dropped.
    _resumeTimer.Kill();
    if (delay <= 0) {
        if (engine::AudioSource* player = _bgmPlayer.Get()) player->UnPause();
        return;
    }
    // The callback holds a Ref and checks it when it fires, as the player may be gone by then.
    _resumeTimer = GetRuntime()
                       .Tweens()
                       .DelayedCall(delay,
                                    [player = _bgmPlayer] {
                                        if (engine::AudioSource* p = player.Get()) p->UnPause();
                                    })
                       .SetLink(this);
}

void SoundManager::FadeOutBgm(float duration) {
    engine::AudioSource* player = _bgmPlayer.Get();
    if (!player) return;
    // The step is volume per second. From 0.8 over 2 seconds it is 0.4, so a frame of 0.05 seconds
    // takes off 0.02. It starts from the current volume, which an earlier fade may have lowered
    // already.
    _fadeOutStep = duration > 0 ? _bgmVolume / duration : std::numeric_limits<float>::infinity();
    StopRoutine(_fadeOutRoutine);
    _fadeOutRoutine = StartRoutine(FadeOutRoutine(), "FadeOutBgm");
}

engine::Routine SoundManager::FadeOutRoutine() {
    co_await engine::NextFrame();
    while (_bgmPlayer.Get()) {
        _bgmVolume = std::max(_bgmVolume - _fadeOutStep * GetRuntime().Time().deltaTime, 0.0f);
        ApplyBgmVolume();
        if (_bgmVolume <= 0) break;
        co_await engine::NextFrame();
    }
    // Clearing the handle makes IsFadingOut false again, whether the fade reached zero or the
    // player went away.
    _fadeOutRoutine = {};
}

// --- effects and voices ---

bool SoundManager::Plays(const engine::AudioSource& player, std::string_view fileName) {
    return player.IsPlaying() && player.Clip() && player.Clip()->Name() == fileName;
}

void SoundManager::PlaySe(SeType seType, PlaySeMode mode, SeKind kind) {
    PlaySe(SoundFunc::GetSeFilePath(seType), mode, kind);
}

// Decides between a new player and a restart by the copies of this clip already sounding in the
// chosen pool. In default mode five copies still allow a sixth; with six playing, the oldest
// restarts. A restart bypasses PlaySeCore, so that player keeps its volume and gain. A loop
// request is dropped if even a one-shot copy is playing.
void SoundManager::PlaySe(std::string_view fileName, PlaySeMode mode, SeKind kind) {
    if (fileName.empty()) return;
    std::vector<engine::AudioSource*> playing;
    for (const auto& ref : PoolOf(kind))
        if (engine::AudioSource* p = ref.Get(); p && Plays(*p, fileName)) playing.push_back(p);
    // Oldest first, so the front is the copy to restart; copies with equal start times keep their
    // pool order.
    std::stable_sort(playing.begin(), playing.end(),
                     [](const engine::AudioSource* a, const engine::AudioSource* b) {
                         return a->StartedAt() < b->StartedAt();
                     });
    if (!playing.empty()) {
        if (mode == PlaySeMode::Loop) return;  // one loop per clip
        if (mode == PlaySeMode::Overrite || static_cast<int>(playing.size()) > kMaxSameClip) {
            engine::AudioSource* longest = playing.front();
            longest->Stop();
            longest->Play();
            return;
        }
    }
    PlaySeCore(fileName, mode == PlaySeMode::Loop, kind);
}

std::shared_ptr<engine::AudioClip> SoundManager::FindClip(std::string_view fileName) const {
    // The scene bank wins when both know the name. The common bank is also asked when the scene
    // bank has the name but could not load it.
    if (SeBank* scene = _sceneSeBank.Get())
        if (auto clip = scene->Find(fileName)) return clip;
    if (SeBank* common = _commonSeBank.Get()) return common->Find(fileName);
    return nullptr;
}

void SoundManager::PlaySeCore(std::string_view fileName, bool loop, SeKind kind) {
    auto clip = FindClip(fileName);
    if (!clip) return;
    Pool& pool = PoolOf(kind);
    std::vector<float>& gains = GainsOf(kind);
    // Looks for the first live player that is idle. Empty references are passed over, not removed,
    // so that the indexes still agree with the gains.
    size_t index = 0;
    while (index < pool.size() && !(pool[index].Get() && !pool[index]->IsPlaying())) ++index;
    // With all ten effect players busy the index is 10, and the new player becomes the eleventh.
    if (index == pool.size()) pool.emplace_back(&AddPlayer());
    gains.resize(pool.size(), 1.0f);
    engine::AudioSource* player = pool[index].Get();
    // Asked only once a clip and a player are at hand, because the call also records the time of
    // the stroke.
    gains[index] = RepeatGain(fileName);
    player->SetClip(std::move(clip));
    player->SetVolume((kind == SeKind::Voice ? Options().VoiceVolume : Options().SeVolume) * gains[index]);
    player->SetLoop(loop);
    player->Play();
}

float SoundManager::RepeatGain(std::string_view fileName) {
    if (fileName != SoundFunc::GetSeFilePath(SeType::Don1)) return 1;
    const double now = GetRuntime().Audio().Now();
    const bool repeat = now - _lastTaikoAt < kRepeatSeconds;
    _lastTaikoAt = now;
    return repeat ? kRepeatGain : 1.0f;
}

// Only the pool of the given kind is searched, so a call that was started on the effect players
// must be stopped with the effect kind.
void SoundManager::StopSe(SeType seType, SeKind kind) {
    const std::string name = SoundFunc::GetSeFilePath(seType);
    if (name.empty()) return;
    for (const auto& ref : PoolOf(kind))
        if (engine::AudioSource* p = ref.Get(); p && Plays(*p, name)) p->Stop();
}

void SoundManager::StopAllSe(SeKind kind) {
    for (const auto& ref : PoolOf(kind))
        if (engine::AudioSource* p = ref.Get(); p && p->IsPlaying()) p->Stop();
}

bool SoundManager::IsPlayingSe(SeType seType, SeKind kind) const {
    const std::string name = SoundFunc::GetSeFilePath(seType);
    if (name.empty()) return false;
    for (const auto& ref : PoolOf(kind))
        if (const engine::AudioSource* p = ref.Get(); p && Plays(*p, name)) return true;
    return false;
}

// --- volumes ---

void SoundManager::UpdateBgmForSoundOption() {
    _bgmVolume = Options().BgmVolume;
    // The duck's gain is applied again here, so changing the option during a call does not bring
    // the music up to full.
    ApplyBgmVolume();
}

void SoundManager::ApplyPoolVolume(SeKind kind, float volume) {
    const Pool& pool = PoolOf(kind);
    std::vector<float>& gains = GainsOf(kind);
    // Makes sure there is a gain for every index the loop reads; added ones are neutral.
    gains.resize(pool.size(), 1.0f);
    for (size_t i = 0; i < pool.size(); ++i)
        if (engine::AudioSource* p = pool[i].Get()) p->SetVolume(volume * gains[i]);
}

void SoundManager::UpdateSeForSoundOption() {
    // The pool decides which option counts: a yaku call played on the effect players follows the
    // effect volume.
    ApplyPoolVolume(SeKind::Se, Options().SeVolume);
}

void SoundManager::UpdateVoiceForSoundOption() {
    ApplyPoolVolume(SeKind::Voice, Options().VoiceVolume);
}

}  // namespace koikoi

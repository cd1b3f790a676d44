/*
 * Plays sampled effects and streamed music through SDL_mixer. The device records which player
 * holds each mixer channel and which one holds the single music slot; players check that record
 * before they touch or report on playback, so one whose channel or music slot was taken over
 * cannot stop or alter its successor. Clips must be loaded while the device is open, because
 * samples are converted to its format and their length is worked out from it. Playing a clip
 * claims a channel or the music slot, then restarts the player's own clock, from which a sample's
 * position is computed.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/Runtime.h"

namespace koikoi::engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 512;

// Clamps, then rounds to the mixer's 0..128 scale: 0.5 gives 64, and 1.7 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// --- device ---

AudioDevice::~AudioDevice() {
    Close();
}

// Calling it again while open changes nothing.
bool AudioDevice::Open() {
    if (_open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No audio: ") + SDL_GetError());
            return false;
        }
        // Remembered so that Close, or a failed open below, shuts SDL audio down only if it was
        // started here.
        _startedAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);
    // SDL picks its sample format converters at their first use, without a lock. The device's own
    // thread may get there at the same moment as the first clip loaded here, and that load then fails
    // ("No conversion from source format to float"). Make it pick them now, before that thread exists.
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, 44100, AUDIO_F32SYS, 2, 48000);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device: ") + Mix_GetError());
        if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _startedAudio = false;
        return false;
    }
    // The spec is read back from the mixer because clip lengths depend on the real output format;
    // 16-bit samples give 16 / 8 = 2 bytes.
    Uint16 format = 0;
    Mix_QuerySpec(&_frequency, &format, &_channels);
    _bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    _owners.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), nullptr);
    _open = true;
    return true;
}

// Playback is halted before the mixer closes. Clearing the owners makes every later ownership test
// fail, so players left over report not playing.
void AudioDevice::Close() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    if (_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = _startedAudio = false;
    _owners.clear();
    _musicOwner = nullptr;
}

int AudioDevice::PlaySample(const AudioSource* owner, Mix_Chunk* chunk, bool loop) {
    if (!_open || !chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The channel count doubles from 32 up to 512; once there, a sound that finds no free channel
    // is dropped with a warning.
    if (channel < 0 && static_cast<int>(_owners.size()) < kMaxChannels) {
        // Every channel is busy: grow, as players are pooled by the caller and may outnumber them.
        const int grown = Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(_owners.size()) * 2));
        _owners.resize(static_cast<size_t>(grown), nullptr);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning(std::string("Sound not played: ") + Mix_GetError());
        return -1;
    }
    // Overwrites the previous owner. An entry stays after its sound ends, so owning a channel does
    // not by itself mean that it is playing.
    _owners[static_cast<size_t>(channel)] = owner;
    return channel;
}

// The bounds test covers the -1 of a player without a channel.
bool AudioDevice::OwnsChannel(int channel, const AudioSource* owner) const {
    return _open && channel >= 0 && channel < static_cast<int>(_owners.size()) &&
           _owners[static_cast<size_t>(channel)] == owner;
}

void AudioDevice::ReleaseChannel(int channel, const AudioSource* owner) {
    if (OwnsChannel(channel, owner)) _owners[static_cast<size_t>(channel)] = nullptr;
}

// The counter's origin is arbitrary, so only differences between two readings mean anything.
double AudioDevice::Now() const {
    if (_clock) return _clock();
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// --- clips ---

AudioClip::AudioClip(Kind kind, std::string name, Mix_Chunk* chunk, Mix_Music* music, double length)
    : _kind(kind), _name(std::move(name)), _chunk(chunk), _music(music), _length(length) {}

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
    if (_music) Mix_FreeMusic(_music);
}

void FreeChunk::operator()(Mix_Chunk* chunk) const {
    if (chunk) Mix_FreeChunk(chunk);
}

DecodedSample AudioClip::DecodeSample(const std::filesystem::path& file) {
    DecodedSample sample;
    sample.name = file.stem().string();
    sample.chunk.reset(Mix_LoadWAV(file.string().c_str()));
    if (!sample.chunk) {
        // SDL keeps its error text per thread, so it is copied here, on the decoding thread, for
        // FromDecoded to pass on.
        sample.error = Mix_GetError();
        return sample;
    }
    // The mixer converts into a buffer sized for the worst case of the conversion (several times the
    // samples it holds) and keeps all of it; keep only the samples.
    Mix_Chunk& chunk = *sample.chunk;
    // If the shrink fails, the old buffer is still valid and stays in place.
    if (chunk.allocated && chunk.abuf && chunk.alen > 0)
        if (void* tight = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(tight);
    return sample;
}

std::shared_ptr<AudioClip> AudioClip::FromDecoded(const AudioDevice& device, DecodedSample sample,
                                                  std::string& error) {
    if (!sample.chunk) {
        error = sample.error;
        return nullptr;
    }
    // At 44100 Hz, 2 channels and 2 bytes this is 176400 bytes per second, so 88200 bytes of
    // samples last 0.5 s.
    const double bytesPerSecond =
        static_cast<double>(device.Frequency()) * device.Channels() * std::max(device.BytesPerSample(), 1);
    const double length = bytesPerSecond > 0 ? sample.chunk->alen / bytesPerSecond : 0;
    // The clip takes over the chunk here and frees it in its destructor.
    return std::make_shared<AudioClip>(Kind::Sample, std::move(sample.name), sample.chunk.release(), nullptr,
                                       length);
}

std::shared_ptr<AudioClip> AudioClip::LoadSample(const AudioDevice& device, const std::filesystem::path& file,
                                                 std::string& error) {
    if (!device.IsOpen()) {
        error = "no audio device";
        return nullptr;
    }
    return FromDecoded(device, DecodeSample(file), error);
}

std::shared_ptr<AudioClip> AudioClip::LoadStream(const AudioDevice& device, const std::filesystem::path& file,
                                                 std::string& error) {
    if (!device.IsOpen()) {
        error = "no audio device";
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        error = Mix_GetError();
        return nullptr;
    }
    // The mixer reports a negative duration when it is unknown; that becomes 0.
    const double length = std::max(Mix_MusicDuration(music), 0.0);
    return std::make_shared<AudioClip>(Kind::Stream, file.stem().string(), nullptr, music, length);
}

// --- player ---

AudioDevice& AudioSource::Device() const {
    return GetRuntime().Audio();
}


void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Must come before the swap: Stop looks at the old clip's kind to choose between music and
    // channel. It also silences the old clip before its last reference may go.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::ApplyVolume() const {
    const AudioDevice& device = Device();
    if (!_clip || !device.IsOpen()) return;
    if (_clip->GetKind() == AudioClip::Kind::Stream) {
        if (device.MusicOwner() == this) Mix_VolumeMusic(MixVolume(_volume));
    } else if (device.OwnsChannel(_channel, this)) {
        Mix_Volume(_channel, MixVolume(_volume));
    }
}

void AudioSource::SetVolume(float volume) {
    // NaN would pass through the clamp, so any non-finite value, +infinity included, becomes 0.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

void AudioSource::Play() {
    AudioDevice& device = Device();
    Stop();
    if (!_clip || !device.IsOpen() || !IsActiveAndEnabled()) return;
    if (_clip->GetKind() == AudioClip::Kind::Stream) {
        // Music takes the number of plays (1 is once), while sample channels take the number of
        // extra repeats (0 is once); -1 loops forever in both.
        if (Mix_PlayMusic(_clip->Music(), _loop ? -1 : 1) != 0) {
            Log::Warning("Music " + _clip->Name() + " not played: " + Mix_GetError());
            return;
        }
        device.SetMusicOwner(this);
    } else {
        _channel = device.PlaySample(this, _clip->Chunk(), _loop);
        if (_channel < 0) return;
    }
    _paused = false;
    _pausedTotal = 0;
    _startedAt = Now();
    // Comes after the claim, since volume reaches only a channel or music slot this player owns. A
    // mixer channel keeps the volume of its previous user until it is set again.
    ApplyVolume();
}

void AudioSource::Stop() {
    AudioDevice& device = Device();
    if (device.IsOpen() && _clip) {
        if (_clip->GetKind() == AudioClip::Kind::Stream) {
            if (device.MusicOwner() == this) {
                Mix_HaltMusic();
                device.SetMusicOwner(nullptr);
            }
        } else if (device.OwnsChannel(_channel, this)) {
            Mix_HaltChannel(_channel);
            device.ReleaseChannel(_channel, this);
        }
    }
    _channel = -1;
    _paused = false;
}

void AudioSource::Pause() {
    // Passing this test guarantees a clip and ownership, so the calls below need no checks of
    // their own.
    if (!IsPlaying()) return;
    if (_clip->GetKind() == AudioClip::Kind::Stream) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(_channel);
    }
    _paused = true;
    _pausedAt = Now();
}

void AudioSource::UnPause() {
    if (!IsPaused()) return;
    if (_clip->GetKind() == AudioClip::Kind::Stream) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(_channel);
    }
    _paused = false;
    // Paused spans add up and are subtracted in Time: started at 10, paused at 12, resumed at 15,
    // the position at 16 is 16 - 10 - 3 = 3 s.
    _pausedTotal += Now() - _pausedAt;
}

// The flag alone is not enough, as it stays set when another player's stream takes the music slot.
bool AudioSource::IsPaused() const {
    if (!_paused || !_clip) return false;
    const AudioDevice& device = Device();
    if (_clip->GetKind() == AudioClip::Kind::Stream) return device.MusicOwner() == this;
    return device.OwnsChannel(_channel, this) && Mix_GetChunk(_channel) == _clip->Chunk();
}

bool AudioSource::IsPlaying() const {
    if (_paused || !_clip) return false;
    const AudioDevice& device = Device();
    if (!device.IsOpen()) return false;
    if (_clip->GetKind() == AudioClip::Kind::Stream)
        return device.MusicOwner() == this && Mix_PlayingMusic() && !Mix_PausedMusic();
    // The mixer counts a paused channel as playing, which is why the flag is tested first.
    return device.OwnsChannel(_channel, this) && Mix_Playing(_channel) &&
           Mix_GetChunk(_channel) == _clip->Chunk();
}

// A clip that has run out reads 0, not its length.
double AudioSource::Time() const {
    if (!_clip || (!IsPlaying() && !IsPaused())) return 0;
    if (_clip->GetKind() == AudioClip::Kind::Stream)
        return std::max(Mix_GetMusicPosition(_clip->Music()), 0.0);
    const double elapsed = std::max((_paused ? _pausedAt : Now()) - _startedAt - _pausedTotal, 0.0);
    const double length = _clip->Length();
    if (length <= 0) return elapsed;
    // With a 2 s clip and 5 s elapsed, looping gives 1 and a single play gives 2. An unknown
    // length returned the raw elapsed time above, which also keeps fmod from dividing by 0.
    return _loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

}  // namespace koikoi::engine

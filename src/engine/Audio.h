// Sound over SDL_mixer: clips, the audio device, and AudioSource players.
//
// A clip is either a sample (decoded into memory; effects and voices, any number at once) or a
// stream (decoded while it plays; music, one at a time: starting a stream stops the one playing).
// Without an audio device (Open failed) nothing loads and nothing plays: players report not playing,
// and no call fails loudly. With SDL's dummy driver everything works, silently.
//
// SDL_mixer reports no playback position for sample channels, so players keep their own clock:
// StartedAt() is when Play was last called, Time() the position in the clip. The clock is the
// device's: the process clock, or one a test steps by hand (SetClock).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace koikoi::engine {

class AudioSource;

struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
};

// A sample file read and converted to the open device's format, not yet a clip. Decoding touches no
// state of the game, so it may run on a worker thread while the device stays open; the clip is made
// from it on the game's thread (AudioClip::FromDecoded).
struct DecodedSample {
    std::string name;  // the file stem
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
    std::string error;  // why there is no chunk
};

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // Opens the output (initialising SDL audio if needed); false, with a warning, without a device.
    bool Open();
    void Close();
    bool IsOpen() const { return _open; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    int BytesPerSample() const { return _bytesPerSample; }

    // Seconds on the players' clock; SetClock(nullptr) goes back to the process clock.
    double Now() const;
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    // Channel bookkeeping of the players.
    int PlaySample(const AudioSource* owner, Mix_Chunk* chunk, bool loop);
    bool OwnsChannel(int channel, const AudioSource* owner) const;
    void ReleaseChannel(int channel, const AudioSource* owner);
    const AudioSource* MusicOwner() const { return _musicOwner; }
    void SetMusicOwner(const AudioSource* owner) { _musicOwner = owner; }
    int MixingChannels() const { return static_cast<int>(_owners.size()); }

private:
    bool _open = false;
    bool _startedAudio = false;
    int _frequency = 0;
    int _channels = 0;
    int _bytesPerSample = 2;
    std::vector<const AudioSource*> _owners;  // by mixer channel
    const AudioSource* _musicOwner = nullptr;
    std::function<double()> _clock;
};

class AudioClip {
public:
    enum class Kind { Sample, Stream };

    AudioClip(Kind kind, std::string name, Mix_Chunk* chunk, Mix_Music* music, double length);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // `name` is the file stem ("decision3"). Nothing (and `error`) without a device or a readable file.
    static std::shared_ptr<AudioClip> LoadSample(const AudioDevice& device, const std::filesystem::path& file,
                                                 std::string& error);
    // LoadSample in two steps: the decoding (any thread, device open) and the clip (game's thread).
    static DecodedSample DecodeSample(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> FromDecoded(const AudioDevice& device, DecodedSample sample,
                                                  std::string& error);
    static std::shared_ptr<AudioClip> LoadStream(const AudioDevice& device, const std::filesystem::path& file,
                                                 std::string& error);

    Kind GetKind() const { return _kind; }
    const std::string& Name() const { return _name; }
    // Seconds; 0 when the decoder cannot tell.
    double Length() const { return _length; }
    Mix_Chunk* Chunk() const { return _chunk; }
    Mix_Music* Music() const { return _music; }

private:
    Kind _kind;
    std::string _name;
    Mix_Chunk* _chunk;
    Mix_Music* _music;
    double _length;
};

// A player on a node. Disabling or destroying it stops it.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops the player.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // 0..1, applied at once
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Starts the clip from the beginning (restarts it when it plays).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;
    // Position in the clip in seconds.
    double Time() const;
    // Real time (seconds on the device's clock) of the last Play.
    double StartedAt() const { return _startedAt; }

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    AudioDevice& Device() const;
    double Now() const { return Device().Now(); }
    void ApplyVolume() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    int _channel = -1;
    bool _paused = false;
    double _startedAt = 0;
    double _pausedAt = 0;
    double _pausedTotal = 0;
};

}  // namespace koikoi::engine

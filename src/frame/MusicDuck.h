// The music's gain while a yaku call plays: down to kDepthDb within kAttackSeconds once a call
// starts, back to full over kReleaseSeconds once the last call ends. The gain moves in decibels at
// a steady rate, so a second call during the release dips again from where the music is.
#pragma once

namespace koikoi {

class MusicDuck {
public:
    static constexpr float kDepthDb = -10.0f;
    static constexpr float kAttackSeconds = 0.08f;
    static constexpr float kReleaseSeconds = 0.4f;

    // Moves the gain on by `seconds` with a call playing or not; true when it changed.
    bool Update(float seconds, bool callPlaying);
    // The factor on the music's volume, 1 when nothing is ducked.
    float Gain() const;
    float Db() const { return _db; }

private:
    float _db = 0;
};

}  // namespace koikoi

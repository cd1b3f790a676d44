/*
 * Tracks the music's reduction in decibels, moved on by Update, and converts it to a volume factor
 * in Gain.
 */
#include "frame/MusicDuck.h"

#include <algorithm>
#include <cmath>

namespace koikoi {

bool MusicDuck::Update(float seconds, bool callPlaying) {
    const float before = _db;
    seconds = std::max(seconds, 0.0f);
    // kDepthDb is negative: from 0, a call playing for 0.04 s gives -10 * 0.04 / 0.08 = -5 dB.
    if (callPlaying)
        _db = std::max(kDepthDb, _db + kDepthDb * seconds / kAttackSeconds);
    else
        _db = std::min(0.0f, _db - kDepthDb * seconds / kReleaseSeconds);
    return _db != before;
}

float MusicDuck::Gain() const {
    return _db >= 0 ? 1.0f : std::pow(10.0f, _db / 20.0f);
}

}  // namespace koikoi

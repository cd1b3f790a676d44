/*
 * Builds a pair of callbacks that look up the sound manager at each call, so neither keeps a
 * pointer to it.
 */
#include "services/ads/AdsMusic.h"

#include "frame/SoundManager.h"

namespace koikoi {

AdsMusicControl SoundManagerMusic() {
    AdsMusicControl music;
    music.pause = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PauseBgm();
    };
    music.resume = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->ResumeBgm(0);
    };
    return music;
}

}  // namespace koikoi

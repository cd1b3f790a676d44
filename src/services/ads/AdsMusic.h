// How the advertising manager pauses and resumes the music around full-screen advertisements.
#pragma once

#include <functional>

namespace koikoi {

struct AdsMusicControl {
    std::function<void()> pause;
    std::function<void()> resume;
};

// The sound manager's music: PauseBgm, and ResumeBgm at once (nothing while there is no sound manager).
AdsMusicControl SoundManagerMusic();

}  // namespace koikoi

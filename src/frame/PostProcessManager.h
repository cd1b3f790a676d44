// Blurs the screen behind an open dialog and removes the blur again, through the screen blur of the
// resident scene (nothing happens when there is none).
//
// FadeInBlur raises the amount from 0 by maxAmount x 0.0003 per second up to maxAmount; FadeOutBlur
// stops the raising, lowers the amount at the same rate from where the blur is fully visible, and
// switches processing off at 0. Both count scaled time.
#pragma once

#include <vector>

#include "engine/Routine.h"
#include "frame/ScreenBlur.h"
#include "frame/SingletonBehaviour.h"

namespace koikoi {

class PostProcessManager : public SingletonBehaviour<PostProcessManager> {
public:
    void FadeInBlur(float maxAmount);
    void FadeOutBlur();

    float addAmount = 0;

    // The screen blur in the loaded scenes (active or not), or null.
    static ScreenBlur* Feature();
    bool IsFading() const;

private:
    engine::Routine FadeInRoutine(float maxAmount);
    engine::Routine FadeOutRoutine();
    std::vector<engine::RoutineHandle> _fadeIns;
    engine::RoutineHandle _fadeOut;
};

}  // namespace koikoi

// What the particle components share: their simulation and how it is played back each frame.
#pragma once

#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/ParticleSimulation.h"

namespace koikoi::engine {

struct ParticlePlayback {
    ParticleSimulation simulation;
    Sprite sprite;              // none: flat coloured squares
    bool additive = false;      // light-like effects add to what is behind
    float simulationSpeed = 1;  // 2 runs twice as fast
    bool unscaledTime = false;
    bool playOnEnable = false;
    // Stretches each particle along its motion by this many seconds of travel (streaks); 0: round.
    float stretch = 0;

    void Tick(const Runtime& runtime, Vec3 origin) {
        const FrameTime& t = runtime.Time();
        const float dt = (unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * std::max(0.0f, simulationSpeed);
        simulation.Step(dt, origin);
    }
};

}  // namespace koikoi::engine

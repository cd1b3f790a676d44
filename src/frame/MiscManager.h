// Flags of the run that several screens look at.
#pragma once

#include <optional>

#include "core/Singleton.h"
#include "frame/StartupFailure.h"

namespace koikoi {

class MiscManager : public Singleton<MiscManager> {
public:
    // Set by the last start-up step; the start-up scene waits for it.
    bool IsStartInitializeFinish = false;
    // Set instead when a step found a required file missing or damaged; the start-up then shows the
    // error screen.
    std::optional<StartupFailure> StartInitializeFailure;
};

}  // namespace koikoi

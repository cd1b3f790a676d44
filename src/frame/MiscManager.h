// Flags of the run that several screens look at.
#pragma once

#include "core/Singleton.h"

namespace koikoi {

class MiscManager : public Singleton<MiscManager> {
public:
    // Set by the last start-up step; the start-up scene waits for it.
    bool IsStartInitializeFinish = false;
};

}  // namespace koikoi

// koikoi-sim play --data-dir: whole games through the real save data and game records (see
// StoredPlay.cpp); `play` hands its arguments over when --data-dir or --resume-every is given.
#pragma once

#include "app/sim/SimCommand.h"

namespace koikoi::sim {

bool IsStoredPlay(const Args& args);
int RunStoredPlay(const Args& args);

}  // namespace koikoi::sim

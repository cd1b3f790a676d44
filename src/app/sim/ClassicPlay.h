// koikoi-sim play --mode classic: whole classic matches through the real save data (see ClassicPlay.cpp).
#pragma once

#include "app/sim/SimCommand.h"

namespace koikoi::sim {

int RunClassicPlay(const Args& args);

}  // namespace koikoi::sim

// The keyboard and controller focus against the layout check's view of a frame: every control the
// pointer can reach there is one the focus can take, and Tab from the focused element goes round
// all of them and back.
#pragma once

#include <string>
#include <vector>

#include "LayoutWalker.h"

namespace koikoi::test {

// Findings as "view: ..." lines (none: all reached).
std::vector<std::string> CheckFocusReach(engine::Runtime& runtime, const LayoutFrame& frame,
                                         const std::string& view);

}  // namespace koikoi::test

// JSON-line form of a GameAction: {"Kind":"TurnOver","ValueInt0":12}, with the kind by name and
// every field that is not at its default, in declaration order. An empty list is not the
// default (no list is), so it is written as [].
#pragma once

#include <string>

#include "match/GameAction.h"

namespace koikoi {

std::string ToJsonLine(const GameAction& action);
// Appends the line (without a newline) to `out`; reuses its capacity.
void AppendJsonLine(const GameAction& action, std::string& out);

}  // namespace koikoi

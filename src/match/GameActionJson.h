// JSON-line form of a GameAction: {"Kind":"TurnOver","ValueInt0":12}, with the kind by name and
// every field that is not at its default, in declaration order; and back. An empty list is not the
// default (no list is), so it is written as [].
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/GameAction.h"

namespace koikoi {

std::string ToJsonLine(const GameAction& action);
// Appends the line (without a newline) to `out`; reuses its capacity.
void AppendJsonLine(const GameAction& action, std::string& out);
// The action of a line in that form, also with a leading "Prelude":true member (ActionLogFile.h);
// nothing for any other line (a marker line, another member, a malformed value).
std::optional<GameAction> ParseJsonLine(std::string_view line);

}  // namespace koikoi

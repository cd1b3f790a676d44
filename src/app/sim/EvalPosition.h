// The position file of `koikoi-sim eval`: a JSON object describing one moment of a game.
#pragma once

#include <string>

#include "match/MemoryMatchRecords.h"
#include "match/SavedGame.h"

namespace koikoi::sim {

struct EvalPosition {
    SavedGame game;
    MemoryMatchRecords records;
};

// Parses and validates the text; throws UsageError naming what is wrong.
EvalPosition ParseEvalPosition(const std::string& text);

}  // namespace koikoi::sim

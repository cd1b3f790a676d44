// The interrupted game between the game save record and the engine's save form (SavedGame), which
// holds the engine's save and load sides, the generator's save rule and the validity check.
#pragma once

#include <optional>
#include <string>

#include "data/GameSaveData.h"
#include "match/SavedGame.h"

namespace koikoi {

// The engine's part of the record: counters, draw pile, field, captured piles, hands, generator state,
// Agari and InputTefuda.
SavedGame ToSavedGame(const GameSaveData& record);
void CopySavedGame(const SavedGame& game, GameSaveData& record);

// Why the interrupted game that the record holds cannot be resumed (the game then starts a new one),
// or nothing when it can, or when the record holds no interrupted game. The game's load and the
// simulator's dump-save both judge by this.
std::optional<std::string> ResumeProblem(const GameSaveData& record);

}  // namespace koikoi

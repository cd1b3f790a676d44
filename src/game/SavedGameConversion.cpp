/*
 * Copies an interrupted game field by field between the save record and the engine's own form, in
 * both directions, and judges whether a record can be resumed. The two copy functions mirror each
 * other: a field handled in only one of them would be lost on the way out or back. ResumeProblem
 * converts first, so the record is judged by the engine's own rules.
 */
#include "game/SavedGameConversion.h"

#include <algorithm>

namespace koikoi {

// std::copy writes the source's whole length and does not look at the destination's size, so
// arrays of different lengths must stop the build here.
static_assert(GameSaveData::kFudaOrderSize == std::tuple_size_v<decltype(SavedGame::FudaOrder)>);
static_assert(GameSaveData::kBafudaSize == std::tuple_size_v<decltype(SavedGame::Bafuda)>);
static_assert(GameSaveData::kTorifudaSize == SavedGame::TorifudaSlots);
static_assert(GameSaveData::kTefudaSize == FudaList::MaxFuda);

// Values are taken over as they stand, with no range checks; whether they form a playable game is
// for Validate to say.
SavedGame ToSavedGame(const GameSaveData& record) {
    SavedGame game;
    game.Rounds = record.Rounds;
    game.Life = record.Life;
    game.Score = record.Score;
    game.KoikoiSuccess = record.KoikoiSuccess;
    game.KoikoiBlock = record.KoikoiBlock;
    game.TsukiHana = record.TsukiHana;
    game.KuttukiTeshi = record.KuttukiTeshi;
    game.Koikoi = record.Koikoi;
    game.CurrentPlayer = record.CurrentPlayer;
    game.FudaIndex = record.FudaIndex;
    game.RandomSeed = record.RandomSeed;
    game.RandomCount = record.RandomCount;
    game.Agari = record.Agari;
    game.Winner = record.Winner;
    game.InputTefuda = record.InputTefuda;
    std::copy(record.FudaOrder.begin(), record.FudaOrder.end(), game.FudaOrder.begin());
    std::copy(record.Bafuda.begin(), record.Bafuda.end(), game.Bafuda.begin());
    for (int side = 0; side < 2; ++side) {
        std::copy(record.Fuda[side].torifuda.begin(), record.Fuda[side].torifuda.end(),
                  game.Torifuda[side].begin());
        std::copy(record.Fuda[side].tefuda.begin(), record.Fuda[side].tefuda.end(),
                  game.Tefuda[side].begin());
        game.LaidVoidMonths[side] = record.LaidVoidMonths[side];
    }
    return game;
}

// Overwrites only the fields listed here. The rest of the record, Enabled among them, keeps what
// it held, so the caller sets that itself.
void CopySavedGame(const SavedGame& game, GameSaveData& record) {
    record.Rounds = game.Rounds;
    record.Life = game.Life;
    record.Score = game.Score;
    record.KoikoiSuccess = game.KoikoiSuccess;
    record.KoikoiBlock = game.KoikoiBlock;
    record.TsukiHana = game.TsukiHana;
    record.KuttukiTeshi = game.KuttukiTeshi;
    record.Koikoi = game.Koikoi;
    record.CurrentPlayer = game.CurrentPlayer;
    record.FudaIndex = game.FudaIndex;
    record.RandomSeed = game.RandomSeed;
    record.RandomCount = game.RandomCount;
    record.Agari = game.Agari;
    record.Winner = game.Winner;
    record.InputTefuda = game.InputTefuda;
    std::copy(game.FudaOrder.begin(), game.FudaOrder.end(), record.FudaOrder.begin());
    std::copy(game.Bafuda.begin(), game.Bafuda.end(), record.Bafuda.begin());
    for (int side = 0; side < 2; ++side) {
        std::copy(game.Torifuda[side].begin(), game.Torifuda[side].end(), record.Fuda[side].torifuda.begin());
        std::copy(game.Tefuda[side].begin(), game.Tefuda[side].end(), record.Fuda[side].tefuda.begin());
        record.LaidVoidMonths[side] = game.LaidVoidMonths[side];
    }
}

std::optional<std::string> ResumeProblem(const GameSaveData& record) {
    if (!record.Enabled) return std::nullopt;
    return ToSavedGame(record).Validate();
}

}  // namespace koikoi

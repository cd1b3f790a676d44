// The interrupted game as the save record keeps it: the engine's counters and board, the draw
// pile, and the generator's seed and draw count. Capture() and Restore() follow the save and
// load sides of the engine; the simulator and the tests use it in place of the save record,
// and the persistence layer can use Validate() on what it loaded.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "match/KoikoiMain.h"
#include "rules/Constant.h"

namespace koikoi {

class GameRandom;

struct SavedGame {
    // Captured cards per side in the stored form: the ids then -1 (45 entries).
    static constexpr int TorifudaSlots = 45;

    int Rounds = 1;
    int Life = 25;
    int Score = 0;
    int KoikoiSuccess = 0;
    int KoikoiBlock = 0;
    bool TsukiHana = false;
    bool KuttukiTeshi = false;
    int Koikoi = 0;
    int CurrentPlayer = 0;
    int FudaIndex = 0;
    int RandomSeed = 0;
    int RandomCount = 0;
    bool Agari = false;
    int Winner = -1;
    int InputTefuda = -1;
    std::array<int, Constant::FudaNum> FudaOrder{};
    std::array<int, FudaList::MaxFuda> Bafuda{};
    std::array<std::array<int, TorifudaSlots>, 2> Torifuda{};
    std::array<std::array<int, FudaList::MaxFuda>, 2> Tefuda{};
    // KoikoiMain::GetLaidVoidMonths of each side.
    std::array<int, 2> LaidVoidMonths{};

    // Copies the engine's save side (fields, pile, field, captured piles, hands).
    void Capture(const KoikoiMain& main);
    // The save's generator rule: when values were drawn since the stored count, draw a new seed,
    // keep it with the count and reseed, so that the stored pair describes the live generator.
    void UpdateRandom(GameRandom& random);
    // A whole save at a SaveData point (agari false) or at a round's result (agari true).
    void Save(const KoikoiMain& main, GameRandom& random, bool agari);

    // The load side on a fresh engine, everything but FinishLoadData.
    void Restore(KoikoiMain& main) const;
    // Restore, seed the generator with the stored pair, then FinishLoadData.
    void Resume(KoikoiMain& main, GameRandom& random) const;

    // Why this record cannot be a game (every card exactly once across the unread pile, the
    // hands, the field and the captured piles; counters in range), or nothing when it can.
    std::optional<std::string> Validate() const;

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

}  // namespace koikoi

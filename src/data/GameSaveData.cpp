/*
 * Converts the interrupted game between its in-memory record, with fixed arrays, and its stored
 * form, with vectors, and holds the small state changes of that record. MakeData and CopyData walk
 * the same two member tables for the plain numbers and flags and handle the arrays one by one, so
 * the two must stay mirror images. SetInputTefuda is the one method here that starts a write
 * itself; the resets change memory only.
 */
#include "data/GameSaveData.h"

#include <utility>

#include "core/Log.h"
#include "data/SaveDataManager.h"

namespace koikoi {

namespace {

using G = GameSaveData;
using D = GameSaveData::SaveData;

// Pairs each plain number with its stored twin. A number added to both structs but not here still
// compiles, yet is neither saved nor restored.
constexpr std::pair<int G::*, int D::*> kInts[] = {
    {&G::Rounds, &D::rounds},
    {&G::Life, &D::life},
    {&G::Score, &D::score},
    {&G::KoikoiSuccess, &D::koikoiSuccess},
    {&G::KoikoiBlock, &D::koikoiBlock},
    {&G::Koikoi, &D::koikoi},
    {&G::CurrentPlayer, &D::currentPlayer},
    {&G::Oya, &D::oya},
    {&G::FudaIndex, &D::fudaIndex},
    {&G::RandomSeed, &D::randomSeed},
    {&G::RandomCount, &D::randomCount},
    {&G::Winner, &D::winner},
    {&G::InputTefuda, &D::inputTefuda},
    {&G::GameStartTime, &D::gameStartTime},
    {&G::ResultRounds, &D::resultRounds},
    {&G::WorkKoikoiSuccess, &D::workKoikoiSuccess},
    {&G::WorkKoikoiSuccessCpu, &D::workKoikoiSuccessCpu},
    {&G::WorkKoikoiCountCpu, &D::workKoikoiCountCpu},
    {&G::WorkKoikoiChance, &D::workKoikoiChance},
    {&G::WorkKoikoiCount, &D::workKoikoiCount},
    {&G::OwedGachaRank, &D::owedGachaRank},
    {&G::Opponent, &D::opponent},
};

constexpr std::pair<bool G::*, bool D::*> kBools[] = {
    {&G::Enabled, &D::enabled},   {&G::TsukiHana, &D::tsukiHana}, {&G::KuttukiTeshi, &D::kuttukiTeshi},
    {&G::Rewarded, &D::rewarded}, {&G::Agari, &D::agari},
};

}  // namespace

void GameSaveData::SetInputTefuda(int index) {
    // Set before the load check, so the pick counts in memory even when nothing is written.
    InputTefuda = index;
    if (!SaveDataManager::Instance().IsLoadSuccess()) {
        Log::Warning("SetInputTefuda() IsLoadSuccess == false");
        return;
    }
    try {
        DoSave();
    } catch (const std::exception& e) {
        // The pick also reaches storage with the turn's next full save.
        Log::Warning("SetInputTefuda() " + FailureText(e));
        SaveDataManager::Instance().ReportSaveFailure(e);
    }
}

// Seed and draw count are reset together, since the pair describes the generator's position.
// Rounds, Life, Score, the cards and OwedGachaRank are left as they were.
void GameSaveData::ResetPlayData(int time) {
    ResetAdjustCount();
    ResetYakuCount();
    ResetWorkKoikoiCount();
    GameStartTime = time;
    ResultRounds = 0;
    Rewarded = false;
    RandomSeed = time;
    RandomCount = 0;
    // -1 because 0 is a valid hand slot.
    InputTefuda = -1;
    ScoreList.clear();
}

void GameSaveData::ResetAdjustCount() {
    AdjustCount.fill(0);
    TryCount.fill(0);
}

void GameSaveData::ResetYakuCount() {
    YakuCount.fill(0);
}

void GameSaveData::ResetWorkKoikoiCount() {
    WorkKoikoiSuccess = 0;
    WorkKoikoiSuccessCpu = 0;
    WorkKoikoiCountCpu = 0;
    WorkKoikoiChance = 0;
    WorkKoikoiCount = 0;
}

// Tests the highest threshold first: a score of 75 fails 120, passes 60 and gives 2, while 9 gives
// 0.
int GameSaveData::GetGachaRank() const {
    if (Score >= RankS) return 3;
    if (Score >= RankA) return 2;
    if (Score >= RankB) return 1;
    return 0;
}

GameSaveData::SaveData GameSaveData::MakeData() const {
    SaveData d = NewData();
    for (const auto& [record, stored] : kInts) d.*stored = this->*record;
    for (const auto& [record, stored] : kBools) d.*stored = this->*record;
    d.yakuCount = ToVector(YakuCount);
    d.fudaOrder = ToVector(FudaOrder);
    d.bafuda = ToVector(Bafuda);
    // Indexing d.fuda relies on a new SaveData starting with two entries.
    for (size_t p = 0; p < Fuda.size(); ++p) {
        d.fuda[p].torifuda = ToVector(Fuda[p].torifuda);
        d.fuda[p].tefuda = ToVector(Fuda[p].tefuda);
    }
    d.scoreList = ScoreList;
    d.adjustCount = ToVector(AdjustCount);
    d.tryCount = ToVector(TryCount);
    d.laidVoidMonths = ToVector(LaidVoidMonths);
    return d;
}

void GameSaveData::CopyData(const SaveData& d) {
    for (const auto& [record, stored] : kInts) this->*record = d.*stored;
    for (const auto& [record, stored] : kBools) this->*record = d.*stored;
    CopyStoredLength(d.yakuCount, YakuCount, "yakuCount");
    CopyStoredLength(d.fudaOrder, FudaOrder, "fudaOrder");
    CopyStoredLength(d.bafuda, Bafuda, "bafuda");
    // Checked before the loop because operator[] does no bounds check; entries beyond the second
    // are ignored.
    if (d.fuda.size() < Fuda.size())
        throw RecordFormatError("member 'fuda' has " + std::to_string(d.fuda.size()) +
                                " entries; the record needs 2");
    for (size_t p = 0; p < Fuda.size(); ++p) {
        CopyStoredLength(d.fuda[p].torifuda, Fuda[p].torifuda, "torifuda");
        CopyStoredLength(d.fuda[p].tefuda, Fuda[p].tefuda, "tefuda");
    }
    ScoreList = d.scoreList;
    CopyRecordLength(d.adjustCount, AdjustCount, "adjustCount");
    CopyRecordLength(d.tryCount, TryCount, "tryCount");
    CopyStoredLength(d.laidVoidMonths, LaidVoidMonths, "laidVoidMonths");
}

}  // namespace koikoi

/*
 * Tracks which prints of each rank are owned and which have been viewed, and draws a new one from
 * those still missing. The setters and queries go through Collected and Opened, which turn a rank
 * and print number into an array entry or null. The lists filter the catalogue of
 * MasterDataManager by those entries, and the draw works on the uncollected list. A draw changes
 * nothing here, so the caller has to record it with SetCollected or the same print can come up
 * again.
 */
#include "data/CollectionSaveData.h"

#include <random>

#include "core/Format.h"
#include "core/Log.h"
#include "data/MasterDataManager.h"

namespace koikoi {

namespace {

bool FileInRange(int file) {
    if (file >= 1 && file <= static_cast<int>(CollectionSaveData::kPrintsPerRank)) return true;
    Log::Warning(Format("CollectionSaveData: print number {0} is outside 1 to 1024", file));
    return false;
}

// Draws of the very first print of a rank that look for one on page 1.
constexpr int kFirstDrawTries = 64;

}  // namespace

// Reuses the const lookup. Dropping const is allowed because this object is not const here.
int* CollectionSaveData::Collected(int rank, int file) {
    return const_cast<int*>(static_cast<const CollectionSaveData*>(this)->Collected(rank, file));
}

const int* CollectionSaveData::Collected(int rank, int file) const {
    const std::array<int, kPrintsPerRank>* list = rank == 3   ? &RankS
                                                  : rank == 2 ? &RankA
                                                  : rank == 1 ? &RankB
                                                              : nullptr;
    // The rank is tested first, so an unknown rank gives null silently, while a bad print number
    // also logs a warning.
    if (!list || !FileInRange(file)) return nullptr;
    // Print numbers count from 1: print 1 is entry 0 and print 1024 is entry 1023.
    return &(*list)[static_cast<size_t>(file - 1)];
}

bool* CollectionSaveData::Opened(int rank, int file) {
    return const_cast<bool*>(static_cast<const CollectionSaveData*>(this)->Opened(rank, file));
}

const bool* CollectionSaveData::Opened(int rank, int file) const {
    const std::array<bool, kPrintsPerRank>* list = rank == 3   ? &NewRankS
                                                   : rank == 2 ? &NewRankA
                                                   : rank == 1 ? &NewRankB
                                                               : nullptr;
    if (!list || !FileInRange(file)) return nullptr;
    return &(*list)[static_cast<size_t>(file - 1)];
}

void CollectionSaveData::SetCollected(int rank, int file, int collected) {
    if (int* entry = Collected(rank, file)) *entry = collected;
}

bool CollectionSaveData::IsCollected(int rank, int file) const {
    const int* entry = Collected(rank, file);
    return entry && *entry > 0;
}

// The array stores "opened", the opposite of the badge, so showing the badge writes false.
void CollectionSaveData::SetNewBadge(int rank, int file, bool badge) {
    if (bool* entry = Opened(rank, file)) *entry = !badge;
}

bool CollectionSaveData::IsNewBadge(int rank, int file) const {
    const bool* entry = Opened(rank, file);
    // A print without an entry counts as new, just like one that has not been opened.
    return !entry || !*entry;
}

std::vector<HangaMasterInfo> CollectionSaveData::RankList(int rank, bool collected) const {
    std::vector<HangaMasterInfo> list;
    // Catalogue order is kept. The collected state is looked up under the requested rank, so rows
    // of another rank are skipped first.
    for (HangaMasterInfo& info : MasterDataManager::Instance().HangaDataBase().GetRankList(rank))
        if (info.Rank == rank && IsCollected(rank, info.File) == collected) list.push_back(std::move(info));
    return list;
}

std::vector<HangaMasterInfo> CollectionSaveData::GetCollectedList(int rank) const {
    return RankList(rank, true);
}

std::vector<HangaMasterInfo> CollectionSaveData::GetUncollectedList(int rank) const {
    return RankList(rank, false);
}

bool CollectionSaveData::IsExecuteGacha(int rank) const {
    return !GetUncollectedList(rank).empty();
}

std::optional<HangaMasterInfo> CollectionSaveData::ExecuteGacha(int rank) const {
    // Seeded once and shared by later calls, so each draw continues the same sequence.
    static std::mt19937 engine{std::random_device{}()};
    return ExecuteGacha(rank,
                        [](int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine); });
}

// The generator is passed in, so a caller can make the draw predictable.
std::optional<HangaMasterInfo> CollectionSaveData::ExecuteGacha(int rank, const UniformRandom& random) const {
    std::vector<HangaMasterInfo> list = GetUncollectedList(rank);
    // This also guarantees a count of at least 1, which the distribution from 0 to count - 1
    // needs.
    if (list.empty()) return std::nullopt;
    const int count = static_cast<int>(list.size());
    auto draw = [&] {
        const int r = random(count);
        // A generator that returns a value outside the list gets the first print instead of an
        // invalid index.
        return static_cast<size_t>(r >= 0 && r < count ? r : 0);
    };
    size_t r = draw();
    // The draw above is try 1, so up to 63 more follow. After that the last draw stands whatever
    // its page, which ends the loop even when page 1 has no print to offer.
    if (GetCollectedList(rank).empty()) {
        // The first print of this rank: prefer one of page 1.
        for (int tries = 1; tries < kFirstDrawTries && list[r].Page != 1; ++tries) r = draw();
    }
    return list[r];
}

CollectionSaveData::SaveData CollectionSaveData::MakeData() const {
    SaveData d = NewData();
    d.rankS = ToVector(RankS);
    d.rankA = ToVector(RankA);
    d.rankB = ToVector(RankB);
    d.newRankS = ToVector(NewRankS);
    d.newRankA = ToVector(NewRankA);
    d.newRankB = ToVector(NewRankB);
    return d;
}

void CollectionSaveData::CopyData(const SaveData& d) {
    CopyStoredLength(d.rankS, RankS, "rankS");
    CopyStoredLength(d.rankA, RankA, "rankA");
    CopyStoredLength(d.rankB, RankB, "rankB");
    CopyStoredLength(d.newRankS, NewRankS, "newRankS");
    CopyStoredLength(d.newRankA, NewRankA, "newRankA");
    CopyStoredLength(d.newRankB, NewRankB, "newRankB");
}

}  // namespace koikoi

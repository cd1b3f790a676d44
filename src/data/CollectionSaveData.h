// The prints the player owns (key temp5), and the draw of a new print.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "data/HangaMasterInfo.h"
#include "data/LowSaveData.h"

namespace koikoi {

class CollectionSaveData : public SaveRecord<CollectionSaveData> {
public:
    static constexpr SaveKey kSaveKey = SaveKey::CollectionData;
    static constexpr size_t kPrintsPerRank = 1024;

    // Entry File - 1 is greater than 0 once that print of rank S (3), A (2) or B (1) is collected.
    std::array<int, kPrintsPerRank> RankS{}, RankA{}, RankB{};
    // Entry File - 1 is true once the print's detail view has been opened (the "new" badge is gone).
    std::array<bool, kPrintsPerRank> NewRankS{}, NewRankA{}, NewRankB{};

    // Ranks other than 1 to 3 are ignored by the setters; `file` counts from 1 (1 to 1024).
    void SetCollected(int rank, int file, int collected);
    bool IsCollected(int rank, int file) const;
    void SetNewBadge(int rank, int file, bool badge);
    bool IsNewBadge(int rank, int file) const;

    // The catalogue's prints of the rank, in catalogue order, that are (not) collected.
    std::vector<HangaMasterInfo> GetCollectedList(int rank) const;
    std::vector<HangaMasterInfo> GetUncollectedList(int rank) const;
    // A draw of the rank can still give a new print.
    bool IsExecuteGacha(int rank) const;

    // A uniform integer in 0 ... count - 1.
    using UniformRandom = std::function<int(int count)>;
    // Chooses a print not yet collected (nothing when every print of the rank is collected); the very
    // first print of a rank is preferably one of page 1. The choice is not marked as collected.
    std::optional<HangaMasterInfo> ExecuteGacha(int rank) const;
    std::optional<HangaMasterInfo> ExecuteGacha(int rank, const UniformRandom& random) const;

    struct SaveData {
        int formatVersion = 0;
        std::vector<int> rankS, rankA, rankB;
        std::vector<bool> newRankS, newRankA, newRankB;

        static constexpr auto Fields() {
            using D = SaveData;
            return std::make_tuple(SaveField{"formatVersion", &D::formatVersion},
                                   SaveField{"rankS", &D::rankS}, SaveField{"rankA", &D::rankA},
                                   SaveField{"rankB", &D::rankB}, SaveField{"newRankS", &D::newRankS},
                                   SaveField{"newRankA", &D::newRankA}, SaveField{"newRankB", &D::newRankB});
        }
        KOIKOI_SAVE_FORM(SaveData, "the collection record")
    };
    SaveData MakeData() const;
    void CopyData(const SaveData& data);

private:
    // The arrays of a rank; null for other ranks or a file outside 1 to 1024.
    int* Collected(int rank, int file);
    const int* Collected(int rank, int file) const;
    bool* Opened(int rank, int file);
    const bool* Opened(int rank, int file) const;
    std::vector<HangaMasterInfo> RankList(int rank, bool collected) const;
};

}  // namespace koikoi

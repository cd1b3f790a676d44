// The interrupted game (key temp4): everything needed to resume it card for card and draw for draw.
#pragma once

#include <array>
#include <vector>

#include "data/LowSaveData.h"

namespace koikoi {

class GameSaveData : public SaveRecord<GameSaveData> {
public:
    static constexpr SaveKey kSaveKey = SaveKey::GameData;

    // Index order of YakuCount (it differs from RecordsSaveData::YakuKind in entries 7 to 11).
    enum YakuKind : int {
        Goko = 0,
        Shiko = 1,
        Ameshiko = 2,
        Sanko = 3,
        AkaAotan = 4,
        Akatan = 5,
        Aotan = 6,
        Inoshika = 7,
        Hanami = 8,
        Tsukimi = 9,
        Tan = 10,
        Tane = 11,
        Kasu = 12,
        Teshi = 13,
        Kuttuki = 14,
        MaxKind = 15,
    };
    // Score thresholds of the print ranks.
    enum RankScore : int { RankS = 120, RankA = 60, RankB = 10 };

    static constexpr size_t kFudaOrderSize = 48;
    static constexpr size_t kBafudaSize = 14;
    static constexpr size_t kTorifudaSize = 45;
    static constexpr size_t kTefudaSize = 14;
    static constexpr size_t kCounterSize = 3;

    // One side's cards: the captured pile (ids followed by -1) and the hand's slots (ids or -1).
    struct FudaInfo {
        std::array<int, kTorifudaSize> torifuda{};
        std::array<int, kTefudaSize> tefuda{};
        friend bool operator==(const FudaInfo&, const FudaInfo&) = default;
    };

    bool Enabled = false;  // an interrupted game can be resumed
    int Rounds = 0;
    int Life = 0;
    int Score = 0;
    int KoikoiSuccess = 0;
    int KoikoiBlock = 0;
    bool TsukiHana = false;  // the rules the game was started with
    bool KuttukiTeshi = false;
    int Koikoi = 0;         // 0 nobody, 1 the player, 2 the opponent called koi-koi this round
    int CurrentPlayer = 0;  // 0 the player, 1 the opponent
    int Oya = 0;            // kept in the stored form only: the engine has no dealer seat
    int FudaIndex = 0;      // next card to draw from FudaOrder
    bool Rewarded = false;  // the rewarded extra print draw was used in this game
    int RandomSeed = 0;     // game random generator: seed and draws since seeding
    int RandomCount = 0;
    bool Agari = false;     // saved at a round result
    int Winner = 0;         // -1 none yet, 0 the player, 1 the opponent, 2 draw
    int InputTefuda = 0;    // hand slot picked in the current turn, -1 none
    int GameStartTime = 0;  // local start time, seconds since 1970-01-01 00:00:00
    int ResultRounds = 0;   // last round whose result has been counted
    int WorkKoikoiSuccess = 0;
    int WorkKoikoiSuccessCpu = 0;
    int WorkKoikoiCountCpu = 0;
    int WorkKoikoiChance = 0;
    int WorkKoikoiCount = 0;
    std::array<int, MaxKind> YakuCount{};
    std::array<int, kFudaOrderSize> FudaOrder{};
    std::array<int, kBafudaSize> Bafuda{};
    std::vector<int> ScoreList;  // one entry per counted round: the player's points when won, else 0
    std::array<int, kCounterSize> AdjustCount{};
    std::array<int, kCounterSize> TryCount{};
    std::array<int, 2> Percent{};    // the opponent's working values; not stored
    std::array<FudaInfo, 2> Fuda{};  // 0 the player, 1 the opponent
    // The rank of a print draw that a finished game has earned and the player has not received yet
    // (0 none): stored with the game's end, cleared when the draw records its print, and honoured at
    // the next start when the program stopped in between. Records stored before it existed lack it.
    int OwedGachaRank = 0;
    // The opponent the game was started with, an OpponentKind value (0 Standard; records stored
    // before it existed lack it).
    int Opponent = 0;
    // Months of the field cards each side laid a hand card beside without a capture this round, bit
    // m for month m (what the Master infers from the turns it saw; absent in older records: none).
    std::array<int, 2> LaidVoidMonths{};

    // Picks a hand slot in the current turn and writes this record alone at once; nothing is written
    // while the save data has not been loaded successfully (the stored game was never read).
    void SetInputTefuda(int index);
    // The start of a new game at `time`.
    void ResetPlayData(int time);
    void ResetAdjustCount();
    void ResetYakuCount();
    void ResetWorkKoikoiCount();
    // 3 for a score of at least 120, 2 from 60, 1 from 10, else 0.
    int GetGachaRank() const;

    struct SaveData {
        struct FudaData {
            std::vector<int> torifuda = std::vector<int>(kTorifudaSize, 0);
            std::vector<int> tefuda = std::vector<int>(kTefudaSize, 0);
            static constexpr auto Fields() {
                return std::make_tuple(SaveField{"torifuda", &FudaData::torifuda},
                                       SaveField{"tefuda", &FudaData::tefuda});
            }
        };

        int formatVersion = 0;
        bool enabled = false;
        int rounds = 0, life = 0, score = 0, koikoiSuccess = 0, koikoiBlock = 0;
        bool tsukiHana = false, kuttukiTeshi = false;
        int koikoi = 0, currentPlayer = 0, oya = 0, fudaIndex = 0;
        bool rewarded = false;
        int randomSeed = 0, randomCount = 0;
        bool agari = false;
        int winner = 0, inputTefuda = 0, gameStartTime = 0, resultRounds = 0, workKoikoiSuccess = 0,
            workKoikoiSuccessCpu = 0, workKoikoiCountCpu = 0, workKoikoiChance = 0, workKoikoiCount = 0;
        std::vector<int> yakuCount = std::vector<int>(MaxKind, 0);
        std::vector<int> fudaOrder = std::vector<int>(kFudaOrderSize, 0);
        std::vector<int> bafuda = std::vector<int>(kBafudaSize, 0);
        std::vector<FudaData> fuda = std::vector<FudaData>(2);
        std::vector<int> scoreList;
        std::vector<int> adjustCount = std::vector<int>(kCounterSize, 0);
        std::vector<int> tryCount = std::vector<int>(kCounterSize, 0);
        int owedGachaRank = 0;
        int opponent = 0;
        std::vector<int> laidVoidMonths = std::vector<int>(2, 0);

        static constexpr auto Fields() {
            using D = SaveData;
            return std::make_tuple(
                SaveField{"formatVersion", &D::formatVersion}, SaveField{"enabled", &D::enabled},
                SaveField{"rounds", &D::rounds}, SaveField{"life", &D::life}, SaveField{"score", &D::score},
                SaveField{"koikoiSuccess", &D::koikoiSuccess}, SaveField{"koikoiBlock", &D::koikoiBlock},
                SaveField{"tsukiHana", &D::tsukiHana}, SaveField{"kuttukiTeshi", &D::kuttukiTeshi},
                SaveField{"koikoi", &D::koikoi}, SaveField{"currentPlayer", &D::currentPlayer},
                SaveField{"oya", &D::oya}, SaveField{"fudaIndex", &D::fudaIndex},
                SaveField{"rewarded", &D::rewarded}, SaveField{"randomSeed", &D::randomSeed},
                SaveField{"randomCount", &D::randomCount}, SaveField{"agari", &D::agari},
                SaveField{"winner", &D::winner}, SaveField{"inputTefuda", &D::inputTefuda},
                SaveField{"gameStartTime", &D::gameStartTime}, SaveField{"resultRounds", &D::resultRounds},
                SaveField{"workKoikoiSuccess", &D::workKoikoiSuccess},
                SaveField{"workKoikoiSuccessCpu", &D::workKoikoiSuccessCpu},
                SaveField{"workKoikoiCountCpu", &D::workKoikoiCountCpu},
                SaveField{"workKoikoiChance", &D::workKoikoiChance},
                SaveField{"workKoikoiCount", &D::workKoikoiCount}, SaveField{"yakuCount", &D::yakuCount},
                SaveField{"fudaOrder", &D::fudaOrder}, SaveField{"bafuda", &D::bafuda},
                SaveField{"fuda", &D::fuda}, SaveField{"scoreList", &D::scoreList},
                SaveField{"adjustCount", &D::adjustCount}, SaveField{"tryCount", &D::tryCount},
                SaveField{"owedGachaRank", &D::owedGachaRank}, SaveField{"opponent", &D::opponent},
                SaveField{"laidVoidMonths", &D::laidVoidMonths});
        }
        KOIKOI_SAVE_FORM(SaveData, "the game record")
    };
    SaveData MakeData() const;
    void CopyData(const SaveData& data);
};

}  // namespace koikoi

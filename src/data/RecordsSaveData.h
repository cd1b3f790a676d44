// Lifetime statistics (key temp3).
#pragma once

#include <array>
#include <vector>

#include "data/LowSaveData.h"

namespace koikoi {

class RecordsSaveData : public SaveRecord<RecordsSaveData> {
public:
    static constexpr SaveKey kSaveKey = SaveKey::RecordsData;

    // Index order of YakuCount (it differs from GameSaveData::YakuKind in entries 7 to 11).
    enum YakuKind : int {
        Goko = 0,
        Shiko = 1,
        Ameshiko = 2,
        Sanko = 3,
        AkaAotan = 4,
        Akatan = 5,
        Aotan = 6,
        Tan = 7,
        Inoshika = 8,
        Tane = 9,
        Hanami = 10,
        Tsukimi = 11,
        Kasu = 12,
        Teshi = 13,
        Kuttuki = 14,
        MaxKind = 15,
    };

    struct HiScore {
        int score = 0;
        int rounds = 0;
        int opponent = 0;  // the game's OpponentKind value (entries stored before it existed lack it)
        friend bool operator==(const HiScore&, const HiScore&) = default;
    };
    static constexpr size_t kHiScoreCount = 10;

    int PlayCount = 0;      // games finished
    int RoundCount = 0;     // rounds played
    int AveRoundCount = 0;  // sum of the rounds reached in finished games
    int MaxRoundCount = 0;
    int MaxScore = 0;
    int TotalScore = 0;     // points of the rounds the player won
    int AveTotalScore = 0;  // sum of the final scores of finished games
    int TotalScoreCpu = 0;  // points of the rounds the opponent won
    int WinCount = 0;
    int LoseCount = 0;
    int DrawCount = 0;
    int MaxStraightWin = 0;
    int MaxStraightLose = 0;
    int MaxRoundScore = 0;
    int KoikoiChance = 0;
    int KoikoiCount = 0;
    int KoikoiSuccess = 0;
    int KoikoiChanceCpu = 0;
    int KoikoiCountCpu = 0;
    int KoikoiSuccessCpu = 0;
    int OverNanamon = 0;
    int OverNanamonCpu = 0;
    int StraightWin = 0;
    int StraightLose = 0;
    int GameStartTime = 0;  // the game whose rounds were last counted
    int GameRounds = 0;     // the round last counted for that game
    std::array<int, MaxKind> YakuCount{};
    std::array<HiScore, kHiScoreCount> HiScoreList{};  // best first

    // Enters a finished game: the list stays ordered by score, then rounds, both descending; a game
    // that ties an older one on both goes ahead of it.
    void CheckHiScore(int score, int rounds, int opponent = 0);

    struct SaveData {
        struct HiScoreData {
            int score = 0;
            int rounds = 0;
            int opponent = 0;
            static constexpr auto Fields() {
                return std::make_tuple(SaveField{"score", &HiScoreData::score},
                                       SaveField{"rounds", &HiScoreData::rounds},
                                       SaveField{"opponent", &HiScoreData::opponent});
            }
        };

        int formatVersion = 0;
        int playCount = 0, roundCount = 0, aveRoundCount = 0, maxRoundCount = 0, maxScore = 0, totalScore = 0,
            aveTotalScore = 0, totalScoreCpu = 0, winCount = 0, loseCount = 0, drawCount = 0,
            maxStraightWin = 0, maxStraightLose = 0, maxRoundScore = 0, koikoiChance = 0, koikoiCount = 0,
            koikoiSuccess = 0, koikoiChanceCpu = 0, koikoiCountCpu = 0, koikoiSuccessCpu = 0, overNanamon = 0,
            overNanamonCpu = 0, straightWin = 0, straightLose = 0, gameStartTime = 0, gameRounds = 0;
        std::vector<int> yakuCount = std::vector<int>(MaxKind, 0);
        std::vector<HiScoreData> hiScoreList = std::vector<HiScoreData>(kHiScoreCount);

        static constexpr auto Fields() {
            using D = SaveData;
            return std::make_tuple(
                SaveField{"formatVersion", &D::formatVersion}, SaveField{"playCount", &D::playCount},
                SaveField{"roundCount", &D::roundCount}, SaveField{"aveRoundCount", &D::aveRoundCount},
                SaveField{"maxRoundCount", &D::maxRoundCount}, SaveField{"maxScore", &D::maxScore},
                SaveField{"totalScore", &D::totalScore}, SaveField{"aveTotalScore", &D::aveTotalScore},
                SaveField{"totalScoreCpu", &D::totalScoreCpu}, SaveField{"winCount", &D::winCount},
                SaveField{"loseCount", &D::loseCount}, SaveField{"drawCount", &D::drawCount},
                SaveField{"maxStraightWin", &D::maxStraightWin},
                SaveField{"maxStraightLose", &D::maxStraightLose},
                SaveField{"maxRoundScore", &D::maxRoundScore}, SaveField{"koikoiChance", &D::koikoiChance},
                SaveField{"koikoiCount", &D::koikoiCount}, SaveField{"koikoiSuccess", &D::koikoiSuccess},
                SaveField{"koikoiChanceCpu", &D::koikoiChanceCpu},
                SaveField{"koikoiCountCpu", &D::koikoiCountCpu},
                SaveField{"koikoiSuccessCpu", &D::koikoiSuccessCpu},
                SaveField{"overNanamon", &D::overNanamon}, SaveField{"overNanamonCpu", &D::overNanamonCpu},
                SaveField{"straightWin", &D::straightWin}, SaveField{"straightLose", &D::straightLose},
                SaveField{"gameStartTime", &D::gameStartTime}, SaveField{"gameRounds", &D::gameRounds},
                SaveField{"yakuCount", &D::yakuCount}, SaveField{"hiScoreList", &D::hiScoreList});
        }
        KOIKOI_SAVE_FORM(SaveData, "the records record")
    };
    SaveData MakeData() const;
    void CopyData(const SaveData& data);
};

}  // namespace koikoi

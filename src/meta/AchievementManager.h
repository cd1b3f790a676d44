// The 116 achievements (800 points in all): the fixed table, its evaluation at the moments the game
// records and the print draw report, the cleared marks in the achievement save record, the banner for
// each newly cleared achievement, and the total of cleared points sent to the games service.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "meta/AchievementUi.h"
#include "rules/Yaku.h"

namespace koikoi {

class AchievementManager : public Singleton<AchievementManager> {
public:
    enum class Kind : int {
        Yaku = 0,
        YakuPlus = 1,
        GameScore = 2,
        GameYakuCount = 3,
        KoikoiSuccess = 4,
        KoikoiBlock = 5,
        KoikoiSuccessCount = 6,
        KoikoiBlockCount = 7,
        RoundScore = 8,
        Stright7Mon = 9,
        RoundCount = 10,
        StrightWin = 11,
        RoundYakuCount = 12,
        FirstWin = 13,
        Win = 14,
        Hikari = 15,
        SevenScore = 16,
        Picture1 = 17,
        Picture2 = 18,
        Max = 19,
    };

    struct AchievementInfo {
        int No = 0;
        int Point = 0;
        int Kind = 0;
        int Value1 = 0;
        int Value2 = 0;
    };

    // What a round result tells the checks (built by the game records at a round that is not drawn).
    struct CheckInfo {
        static constexpr int kYakuCountSize = 15;

        CheckInfo() { Clear(); }
        void Clear();

        std::vector<int> ScoreList;  // one entry per counted round of the game, this one included
        koikoi::Yaku YakuList;       // the winner's yaku of the round
        int WinCount = 0;            // lifetime rounds won, this one included
        int Player = 0;              // side to move at the result
        int Winner = 0;
        int Koikoi = 0;         // 0 nobody, 1 the player, 2 the opponent called koi-koi
        int StrightWin = 0;     // lifetime current winning run, this round included
        int KoikoiSuccess = 0;  // the game's counters
        int KoikoiBlock = 0;
        std::array<int, kYakuCountSize> YakuCount{};  // the game's yaku counts by GameSaveData::YakuKind
    };

    static constexpr int kAchievementCount = 116;

    // Looks up the message texts (key to text; the game's message manager).
    using TextSource = std::function<std::string(std::string_view key)>;

    AchievementManager();

    // ---- checks ----
    // Every kind a round result decides; nothing unless the player won the round.
    void Check(const CheckInfo& checkInfo);
    void CheckScore(int score);
    void CheckRounds(int rounds);
    void KoikoiBlock(int blockCount);
    void CheckPicture(int rank, int num);

    // Clears one achievement: marks it, queues its banner, sends the cleared points. Nothing for an
    // achievement cleared before or a number outside the table.
    void Report(int no);

    // ---- queries ----
    bool IsClear(int no) const;
    int GetAllCount() const { return kAchievementCount; }
    int GetAllPoint() const { return _allPoint; }
    int GetClearPoint() const;
    // The achievement's text; with `addNo` prefixed by its number from 1 ("1. ").
    std::string GetString(int index, bool addNo) const;
    // "achieve_pts" with the achievement's points.
    std::string GetStringPoint(int no) const;

    static const std::array<AchievementInfo, kAchievementCount>& Table() { return _achievementInfo; }
    const std::vector<AchievementInfo>& Group(int group) const { return _info[group]; }

    void SetTextSource(TextSource source) { _text = std::move(source); }
    // The banner queue; the screen side draws its board and updates it every frame.
    AchievementUi& achievementUi() { return _achievementUi; }

private:
    // The group an entry is checked in.
    static int GroupOf(int kind);
    // Whether a row of group 0 matches yaku kind `kind` scored with `monsuu` points.
    static bool MatchesYaku(const AchievementInfo& info, int kind, int monsuu);
    // Reports the uncleared rows of a group for which `reached` holds.
    template <class Predicate>
    void ReportGroup(int group, Predicate reached);
    std::string Text(std::string_view key) const;
    std::string YakuName(int code) const;

    static const std::array<AchievementInfo, kAchievementCount> _achievementInfo;
    std::array<std::vector<AchievementInfo>, static_cast<int>(Kind::Max)> _info;
    int _allPoint = 0;
    TextSource _text;
    AchievementUi _achievementUi;
};

}  // namespace koikoi

/*
 * Decides which achievements the results of play have cleared, and announces them. The constructor
 * sorts the table into groups, and each check compares one figure with the uncleared entries of a
 * group through ReportGroup. Report then sets the flag, queues the banner and sends the new point
 * total. The flags live in the save data, so clear state and points are read from there each time.
 * The text methods build their strings from numbered keys through the lookup in _text.
 */
#include "meta/AchievementManager.h"

#include "core/CountKey.h"
#include "core/Format.h"
#include "core/MessageDictionary.h"
#include "data/SaveDataManager.h"
#include "services/SocialManager.h"

namespace koikoi {

namespace {

using K = AchievementManager::Kind;

constexpr int GroupIndex(K kind) {
    return static_cast<int>(kind);
}

// Returned by reference, so Report's write goes straight into the save data.
std::array<bool, AchievementSaveData::kClearListSize>& ClearList() {
    return SaveDataManager::Instance().AchievementData().ClearList;
}

}  // namespace

// Leaves Winner at 0, the one value that Check does not turn away.
void AchievementManager::CheckInfo::Clear() {
    ScoreList.clear();
    YakuList.Clear();
    WinCount = 0;
    Player = 0;
    Winner = 0;
    Koikoi = 0;
    StrightWin = 0;
    KoikoiSuccess = 0;
    KoikoiBlock = 0;
    YakuCount.fill(0);
}

AchievementManager::AchievementManager() {
    for (const AchievementInfo& info : _achievementInfo) {
        _info[GroupOf(info.Kind)].push_back(info);
        _allPoint += info.Point;
    }
}

// Kinds that measure the same figure share a group, so one pass covers them: FirstWin entries are
// tested against WinCount along with the Win entries. Their Value1 must therefore mean the same as
// in the group they join. Other kinds are their own group, and the number is used directly as an
// index into _info.
int AchievementManager::GroupOf(int kind) {
    switch (static_cast<K>(kind)) {
        case K::YakuPlus:
            return GroupIndex(K::Yaku);
        case K::KoikoiSuccess:
            return GroupIndex(K::KoikoiSuccessCount);
        case K::KoikoiBlock:
            return GroupIndex(K::KoikoiBlockCount);
        case K::FirstWin:
            return GroupIndex(K::Win);
        default:
            return kind;
    }
}

// Value1 names the yaku. For Hikari the points pick exactly one code, so 10 matches code 0 alone
// and does not clear the lesser ones. Where Value2 is compared, it counts points above the base:
// Akatan at 7 points gives 7 - 5 = 2 and matches Value2 of 0, 1 and 2, while Tan at 3 points gives
// 3 - 1 = 2.
bool AchievementManager::MatchesYaku(const AchievementInfo& info, int kind, int monsuu) {
    switch (kind) {
        case koikoi::Yaku::Hikari:
            switch (monsuu) {
                case 10:
                    return info.Value1 == 0;
                case 8:
                    return info.Value1 == 1;
                case 7:
                    return info.Value1 == 2;
                case 5:
                    return info.Value1 == 3;
                default:
                    return false;
            }
        case koikoi::Yaku::AkaAotan:
            return info.Value1 == 4;
        case koikoi::Yaku::Akatan:
            return info.Value1 == 5 && monsuu - 5 >= info.Value2;
        case koikoi::Yaku::Aotan:
            return info.Value1 == 6 && monsuu - 5 >= info.Value2;
        case koikoi::Yaku::Inoshika:
            return info.Value1 == 7 && monsuu - 5 >= info.Value2;
        case koikoi::Yaku::Hanami:
            return info.Value1 == 8;
        case koikoi::Yaku::Tsukimi:
            return info.Value1 == 9;
        case koikoi::Yaku::Tan:
            return info.Value1 == 10 && monsuu - 1 >= info.Value2;
        case koikoi::Yaku::Tane:
            return info.Value1 == 11 && monsuu - 1 >= info.Value2;
        case koikoi::Yaku::Kasu:
            return info.Value1 == 12 && monsuu - 1 >= info.Value2;
        default:
            return false;  // the hand yaku have no achievement
    }
}

template <class Predicate>
void AchievementManager::ReportGroup(int group, Predicate reached) {
    for (const AchievementInfo& info : _info[group])
        if (!IsClear(info.No) && reached(info)) Report(info.No);
}

// Only a round won by side 0 is examined; the running counts in checkInfo are not looked at after
// other rounds.
void AchievementManager::Check(const CheckInfo& checkInfo) {
    if (checkInfo.Winner != 0) return;

    ReportGroup(GroupIndex(K::Win), [&](const AchievementInfo& a) { return checkInfo.WinCount >= a.Value1; });

    int total = 0;
    int kinds = 0;
    for (int kind = 0; kind < koikoi::Yaku::MaxKind; ++kind) {
        const int monsuu = checkInfo.YakuList.GetYakuInfo(kind).monsuu;
        // A yaku without points was not made, so it counts neither towards the total nor towards
        // the number of kinds.
        if (monsuu <= 0) continue;
        total += monsuu;
        ++kinds;
        ReportGroup(GroupIndex(K::Yaku),
                    [&](const AchievementInfo& a) { return MatchesYaku(a, kind, monsuu); });
    }
    // The round's worth with its doublings: a total of 6 stays 6 and 7 becomes 14, or 28 when side
    // 0 is the player and Koikoi is 2.
    int score = total;
    if (total > 6) score *= 2;
    if (checkInfo.Player == 0 && checkInfo.Koikoi == 2) score *= 2;

    ReportGroup(GroupIndex(K::GameYakuCount), [&](const AchievementInfo& a) {
        // Value1 comes from the table and serves as an index, so its range is tested before the
        // array is read.
        return a.Value1 >= 0 && a.Value1 < CheckInfo::kYakuCountSize &&
               checkInfo.YakuCount[a.Value1] >= a.Value2;
    });
    // Counters 0 to 3 follow the same codes that MatchesYaku uses for the Hikari point values, so
    // this adds up all of them.
    const int lights =
        checkInfo.YakuCount[0] + checkInfo.YakuCount[1] + checkInfo.YakuCount[2] + checkInfo.YakuCount[3];
    ReportGroup(GroupIndex(K::Hikari), [&](const AchievementInfo& a) { return lights >= a.Value1; });
    ReportGroup(GroupIndex(K::StrightWin),
                [&](const AchievementInfo& a) { return checkInfo.StrightWin >= a.Value1; });
    ReportGroup(GroupIndex(K::RoundYakuCount), [&](const AchievementInfo& a) { return kinds >= a.Value1; });
    ReportGroup(GroupIndex(K::KoikoiSuccessCount),
                [&](const AchievementInfo& a) { return checkInfo.KoikoiSuccess >= a.Value1; });
    ReportGroup(GroupIndex(K::KoikoiBlockCount),
                [&](const AchievementInfo& a) { return checkInfo.KoikoiBlock >= a.Value1; });
    ReportGroup(GroupIndex(K::RoundScore), [&](const AchievementInfo& a) { return score >= a.Value1; });

    int run = 0;
    // Counts back from the latest score and stops at the first below 7: for 7, 3, 8, 9 the run is
    // 2, while the count of sevens further down is 3.
    for (auto it = checkInfo.ScoreList.rbegin(); it != checkInfo.ScoreList.rend() && *it >= 7; ++it) ++run;
    ReportGroup(GroupIndex(K::Stright7Mon), [&](const AchievementInfo& a) { return run >= a.Value1; });

    int sevens = 0;
    for (int s : checkInfo.ScoreList) sevens += s > 6 ? 1 : 0;
    ReportGroup(GroupIndex(K::SevenScore), [&](const AchievementInfo& a) { return sevens >= a.Value1; });
}

void AchievementManager::CheckScore(int score) {
    ReportGroup(GroupIndex(K::GameScore), [&](const AchievementInfo& a) { return score >= a.Value1; });
}

void AchievementManager::CheckRounds(int rounds) {
    ReportGroup(GroupIndex(K::RoundCount), [&](const AchievementInfo& a) { return rounds >= a.Value1; });
}

// Uses the same group as Check, for callers that have only the block count. What one of them
// clears, the other skips.
void AchievementManager::KoikoiBlock(int blockCount) {
    ReportGroup(GroupIndex(K::KoikoiBlockCount),
                [&](const AchievementInfo& a) { return blockCount >= a.Value1; });
}

// The rank must match exactly and the number is a minimum, so pictures of a higher rank do not
// count towards a lower one.
void AchievementManager::CheckPicture(int rank, int num) {
    for (K kind : {K::Picture1, K::Picture2})
        ReportGroup(GroupIndex(kind),
                    [&](const AchievementInfo& a) { return a.Value1 == rank && num >= a.Value2; });
}

void AchievementManager::Report(int no) {
    if (no < 0 || no >= kAchievementCount || IsClear(no)) return;
    // Set before GetClearPoint is called, so that the total sent includes this achievement.
    ClearList()[no] = true;
    // The number serves as a table index in GetString and as a flag index in IsClear, so each
    // entry's No must equal its position in the table.
    _achievementUi.Add(GetString(no, false));
    // Named by the achievement, the total it brings and the game it came in, so that clearing it
    // again after a restart that came before the save does not enter the total twice.
    const int points = GetClearPoint();
    SocialManager::Instance().SendScore(SocialManager::LeaderBoardKind::Achievements, points,
                                        Format("achievement {0} total {1} game {2}", no, points,
                                               SaveDataManager::Instance().GameData().GameStartTime));
}

// A number out of range counts as not clear, which is why Report tests the range itself before
// writing.
bool AchievementManager::IsClear(int no) const {
    const auto& clearList = ClearList();
    return no >= 0 && no < static_cast<int>(clearList.size()) && clearList[no];
}

int AchievementManager::GetClearPoint() const {
    int points = 0;
    for (const AchievementInfo& info : _achievementInfo)
        if (IsClear(info.No)) points += info.Point;
    return points;
}

std::string AchievementManager::Text(std::string_view key) const {
    // Without a lookup function each text becomes the dictionary's placeholder instead of failing.
    return _text ? _text(key) : MessageDictionary::NoneText();
}

// The light names are numbered the other way round from the codes: code 0 gives hikari_3 and code
// 3 gives hikari_0. The rest start again from 0, so code 12 gives yaku_8.
std::string AchievementManager::YakuName(int code) const {
    if (code >= 0 && code <= 3) return Text("hikari_" + std::to_string(3 - code));
    return Text("yaku_" + std::to_string(code - 4));
}

std::string AchievementManager::GetString(int index, bool addNo) const {
    if (index < 0 || index >= kAchievementCount) return {};
    const AchievementInfo& info = _achievementInfo[index];
    const std::string pattern = Text("achieve_kind_" + std::to_string(info.Kind));
    std::string text;
    switch (static_cast<K>(info.Kind)) {
        case K::Yaku:
        case K::YakuPlus:
        case K::GameYakuCount:
            // Both values are passed for all three kinds, and the pattern decides where they
            // appear.
            text = Format(pattern, YakuName(info.Value1), info.Value2);
            break;
        case K::KoikoiSuccess:
        case K::KoikoiBlock:
        case K::FirstWin:
            text = Format(pattern);
            break;
        case K::Picture1:
        case K::Picture2:
            // Rank 3 shows as S and 2 as A; any other rank shows as B.
            text = Format(pattern, info.Value1 == 3 ? "S" : info.Value1 == 2 ? "A" : "B", info.Value2);
            break;
        default:
            text = Format(pattern, info.Value1);
            break;
    }
    // The printed number starts from 1, so index 0 reads as "1. ". Report asks for the text
    // without it.
    return addNo ? std::to_string(index + 1) + ". " + text : text;
}

std::string AchievementManager::GetStringPoint(int no) const {
    if (no < 0 || no >= kAchievementCount) return {};
    // The points are used twice: CountKey takes them to choose the text key, and Format puts them
    // into the text.
    return Format(Text(CountKey("achieve_pts", _achievementInfo[no].Point)), _achievementInfo[no].Point);
}

}  // namespace koikoi

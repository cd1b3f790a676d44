/*
 * Keeps the ranked result list and converts the statistics between the live record and its stored
 * form. One table of member pointer pairs drives both directions, so an int left out of it is
 * neither saved nor loaded. MakeData builds the form to store, and CopyData does the reverse.
 */
#include "data/RecordsSaveData.h"

#include <utility>

namespace koikoi {

namespace {

using R = RecordsSaveData;
using D = RecordsSaveData::SaveData;

// The int fields and their stored members.
constexpr std::pair<int R::*, int D::*> kInts[] = {
    {&R::PlayCount, &D::playCount},
    {&R::RoundCount, &D::roundCount},
    {&R::AveRoundCount, &D::aveRoundCount},
    {&R::MaxRoundCount, &D::maxRoundCount},
    {&R::MaxScore, &D::maxScore},
    {&R::TotalScore, &D::totalScore},
    {&R::AveTotalScore, &D::aveTotalScore},
    {&R::TotalScoreCpu, &D::totalScoreCpu},
    {&R::WinCount, &D::winCount},
    {&R::LoseCount, &D::loseCount},
    {&R::DrawCount, &D::drawCount},
    {&R::MaxStraightWin, &D::maxStraightWin},
    {&R::MaxStraightLose, &D::maxStraightLose},
    {&R::MaxRoundScore, &D::maxRoundScore},
    {&R::KoikoiChance, &D::koikoiChance},
    {&R::KoikoiCount, &D::koikoiCount},
    {&R::KoikoiSuccess, &D::koikoiSuccess},
    {&R::KoikoiChanceCpu, &D::koikoiChanceCpu},
    {&R::KoikoiCountCpu, &D::koikoiCountCpu},
    {&R::KoikoiSuccessCpu, &D::koikoiSuccessCpu},
    {&R::OverNanamon, &D::overNanamon},
    {&R::OverNanamonCpu, &D::overNanamonCpu},
    {&R::StraightWin, &D::straightWin},
    {&R::StraightLose, &D::straightLose},
    {&R::GameStartTime, &D::gameStartTime},
    {&R::GameRounds, &D::gameRounds},
};

}  // namespace

void RecordsSaveData::CheckHiScore(int score, int rounds, int opponent) {
    for (size_t i = 0; i < HiScoreList.size(); ++i) {
        const HiScore& entry = HiScoreList[i];
        if (entry.score < score || (entry.score == score && entry.rounds <= rounds)) {
            // Shifts from the back so that no entry is overwritten before it has moved; the last
            // one drops out. At the last index the range is empty and only the assignment acts.
            std::move_backward(HiScoreList.begin() + static_cast<std::ptrdiff_t>(i), HiScoreList.end() - 1,
                               HiScoreList.end());
            HiScoreList[i] = {score, rounds, opponent};
            return;
        }
    }
}

RecordsSaveData::SaveData RecordsSaveData::MakeData() const {
    SaveData d = NewData();
    for (const auto& [record, stored] : kInts) d.*stored = this->*record;
    d.yakuCount = ToVector(YakuCount);
    // A default form already holds ten entries; appending to them would make twenty, which
    // CopyStoredLength refuses on the next load.
    d.hiScoreList.clear();
    for (const HiScore& h : HiScoreList) d.hiScoreList.push_back({h.score, h.rounds, h.opponent});
    return d;
}

void RecordsSaveData::CopyData(const SaveData& d) {
    std::vector<HiScore> hiScores;
    for (const auto& h : d.hiScoreList) hiScores.push_back({h.score, h.rounds, h.opponent});
    // Both length checks come before the ints, so a list that is too long throws with no int
    // assigned. Twelve stored counts fill entries 0 to 11 and leave 12 to 14 as they were.
    CopyStoredLength(d.yakuCount, YakuCount, "yakuCount");
    CopyStoredLength(hiScores, HiScoreList, "hiScoreList");
    for (const auto& [record, stored] : kInts) this->*record = d.*stored;
}

}  // namespace koikoi

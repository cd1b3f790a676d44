/*
 * Turns the lifetime records into display strings, with no state of its own: the caller passes the
 * records, a field index and a function that looks up message texts. The small helpers each handle
 * one kind of figure (count, points, average, percentage) and decide what a missing divisor shows;
 * StatisticText picks the helper and the operands by index. Field indexes are shared with the
 * scene, which uses the same numbers for its labels, so both must change together.
 */
#include "meta/screens/RecordsFigures.h"

#include <array>

#include "core/CountKey.h"
#include "core/Format.h"
#include "match/OpponentKind.h"

namespace koikoi {

namespace {

constexpr std::string_view kBlankSlot = "--";
constexpr std::string_view kBlankNumber = "---.--";

// The quotient in single precision, as the records are counted in whole numbers.
float Quotient(int dividend, int divisor) {
    // Both operands are converted before the division, so 7 / 2 gives 3.5 and not 3. Callers rule
    // out a divisor of 0 first.
    return static_cast<float>(dividend) / static_cast<float>(divisor);
}

std::string Count(int value, const RecordsFigures::TextSource& text) {
    return std::to_string(value) + text("times");
}

std::string Points(int value, const RecordsFigures::TextSource& text) {
    // The unit's key is chosen by the value, so that the wording can differ with the number.
    return std::to_string(value) + text(CountKey("mon", value));
}

// "{0:f2}" + unit, or the blank number + unit without a divisor.
std::string Average(int dividend, int divisor, std::string_view unitKey,
                    const RecordsFigures::TextSource& text) {
    // The dividend must be a total, not an average: 18 over 4 gives "4.50" and the unit.
    if (divisor <= 0) return std::string(kBlankNumber) + text(unitKey);
    return Format("{0:f2}", Quotient(dividend, divisor)) + text(unitKey);
}

// An average in points through "f2_point"; `blank` when there is nothing to average.
std::string PointAverage(int dividend, int divisor, const std::string& blank,
                         const RecordsFigures::TextSource& text) {
    if (divisor <= 0) return blank;
    // The message itself is the format, so each language places the number and its unit in its own
    // way.
    return Format(text("f2_point"), Quotient(dividend, divisor));
}

std::string Percent(int dividend, int divisor) {
    if (divisor <= 0) return std::string(kBlankNumber) + "%";
    // 3 of 8 gives 0.375, shown as "37.50%".
    return Format("{0:f2}%", Quotient(dividend, divisor) * 100.0f);
}

}  // namespace

RecordsFigures::BestGame RecordsFigures::BestGameText(const RecordsSaveData& records, int slot,
                                                     const TextSource& text) {
    if (slot < 0 || slot >= kBestGameCount) return {std::string(kBlankSlot), std::string(kBlankSlot)};
    const RecordsSaveData::HiScore& entry = records.HiScoreList[static_cast<size_t>(slot)];
    // Zero rounds mark an unused slot; a score of 0 with rounds played is still shown as a game.
    if (entry.rounds == 0) return {std::string(kBlankSlot), std::string(kBlankSlot)};
    BestGame best{std::to_string(entry.score), std::to_string(entry.rounds)};
    const OpponentKind opponent = StoredOpponentKind(entry.opponent);
    // The default `text` is an empty function, and calling it would throw, so without a source the
    // mark is left out.
    if (opponent != OpponentKind::Standard && text)
        best.rounds += "  " + text("records_opponent_" + std::string(OpponentName(opponent)));
    return best;
}

// The case numbers are also the suffixes of the "records_stat_<n>" labels that the scene sets
// beside the values; moving a case without its label would show a figure under the wrong name.
std::string RecordsFigures::StatisticText(const RecordsSaveData& r, int field, const TextSource& text) {
    switch (field) {
        case 0:
            return Count(r.PlayCount, text);
        case 1:
            return Count(r.RoundCount, text);
        case 2:
            return Count(r.MaxRoundCount, text);
        case 3:
            // Despite its name AveRoundCount is used as a sum here and divided by the games
            // played; AveTotalScore in case 5 is treated likewise.
            return Average(r.AveRoundCount, r.PlayCount, "times", text);
        case 4:
            return Points(r.MaxScore, text);
        case 5:
            return PointAverage(r.AveTotalScore, r.PlayCount, std::string(kBlankNumber) + text("mon"), text);
        case 6:
            return Count(r.WinCount, text);
        case 7:
            return Count(r.LoseCount, text);
        case 8:
            return Count(r.DrawCount, text);
        case 9:
            // Drawn rounds do not count: 9 wins in 20 rounds with 2 draws are 9 / 18, "50.00%". If
            // all rounds were draws the divisor is 0 and the blank shows.
            return Percent(r.WinCount, r.RoundCount - r.DrawCount);
        case 10:
            return Count(r.MaxStraightWin, text);
        case 11:
            return Count(r.MaxStraightLose, text);
        case 12:
            return Points(r.MaxRoundScore, text);
        case 13:
            return Percent(r.KoikoiCount, r.KoikoiChance);
        case 14:
            return Percent(r.KoikoiSuccess, r.KoikoiCount);
        case 15:
            // The share of the computer's calls that did not succeed: 10 calls with 7 successes
            // give 3 / 10, "30.00%".
            return Percent(r.KoikoiCountCpu - r.KoikoiSuccessCpu, r.KoikoiCountCpu);
        case 16:
            return PointAverage(r.TotalScore, r.WinCount, text("f2_point_blank"), text);
        case 17:
            return PointAverage(r.TotalScoreCpu, r.LoseCount, text("f2_point_blank"), text);
        case 18:
            return Percent(r.OverNanamon, r.WinCount);
        case 19:
            return Percent(r.OverNanamonCpu, r.LoseCount);
        default:
            return {};
    }
}

std::string RecordsFigures::YakuCountText(const RecordsSaveData& records, int field, const TextSource& text) {
    if (field < 0 || field >= kYakuCount) return {};
    return Count(records.YakuCount[static_cast<size_t>(field)], text);
}

std::string_view RecordsFigures::YakuLabelKey(int field) {
    // The position is the field index and the key's number is not: field 7 is "yaku_6" and field 8
    // is "yaku_3". The views point at string literals, so they stay valid after the call.
    static constexpr std::array<std::string_view, kYakuCount> kKeys = {
        "hikari_3", "hikari_2", "hikari_1", "hikari_0", "yaku_0", "yaku_1", "yaku_2",  "yaku_6",
        "yaku_3",   "yaku_7",   "yaku_4",   "yaku_5",   "yaku_8", "yaku_9", "yaku_10",
    };
    if (field < 0 || field >= kYakuCount) return {};
    return kKeys[static_cast<size_t>(field)];
}

}  // namespace koikoi

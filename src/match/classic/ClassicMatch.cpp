/*
 * Keeps the table of a classic match and derives everything else from it: totals, winner, dealer
 * and end. RoundResult adds a month, and Dealer reads the month before to decide who deals next.
 * Restore rebuilds a match from stored parts by applying the same dealer rule month by month.
 */
#include "match/classic/ClassicMatch.h"

#include <algorithm>

namespace koikoi {

// Puts bad input right instead of refusing it: a dealer other than 1 becomes 0 and an unknown
// length becomes 12. Restore therefore has to test both before it constructs.
ClassicMatch::ClassicMatch(ClassicRules rules, int firstDealer)
    : _rules(rules), _firstDealer(firstDealer == 1 ? 1 : 0) {
    if (!ClassicRules::IsValidLength(_rules.months)) _rules.months = 12;
}

int ClassicMatch::DrawFirstDealer(std::uint32_t seed) {
    // One round of a 32-bit mix, so that neighbouring seeds do not simply alternate.
    std::uint32_t x = seed + 0x9e3779b9u;
    x = (x ^ (x >> 16)) * 0x85ebca6bu;
    x = (x ^ (x >> 13)) * 0xc2b2ae35u;
    x ^= x >> 16;
    return static_cast<int>(x & 1u);
}

std::optional<ClassicMatch> ClassicMatch::Restore(const ClassicRules& rules, int firstDealer,
                                                  std::vector<ClassicMonth> table, std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<ClassicMatch> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (!ClassicRules::IsValidLength(rules.months)) return fail("a match of " + std::to_string(rules.months) + " months");
    if (firstDealer != 0 && firstDealer != 1) return fail("first dealer " + std::to_string(firstDealer));
    if (static_cast<int>(table.size()) > rules.months)
        return fail(std::to_string(table.size()) + " months played of " + std::to_string(rules.months));
    ClassicMatch match(rules, firstDealer);
    for (size_t i = 0; i < table.size(); ++i) {
        const ClassicMonth& month = table[i];
        const std::string at = " in month " + std::to_string(i + 1);
        if (month.winner < 0 || month.winner > 2) return fail("winner " + std::to_string(month.winner) + at);
        // Dealer looks at the months already accepted, so each month is checked before it is
        // appended. For month 3 it reads the stored month 2.
        if (month.dealer != match.Dealer(static_cast<int>(i) + 1)) return fail("a dealer out of turn" + at);
        if (month.points[0] < 0 || month.points[1] < 0) return fail("negative points" + at);
        match._table.push_back(month);
    }
    return match;
}

int ClassicMatch::Total(int side) const {
    int total = 0;
    for (const ClassicMonth& month : _table) total += month.points[side == 1 ? 1 : 0];
    return total;
}

int ClassicMatch::Winner() const {
    if (!IsFinished()) return -1;
    const int margin = Margin();
    return margin > 0 ? 0 : margin < 0 ? 1 : 2;
}

int ClassicMatch::Dealer(int round) const {
    // The month before round r sits at index r - 2, so round 5 reads index 3. Round 1, or a round
    // whose previous month is not in the table, gets the first dealer.
    if (round <= 1 || static_cast<size_t>(round - 2) >= _table.size()) return _firstDealer;
    const ClassicMonth& before = _table[round - 2];
    if (!_rules.winnerDeals) return 1 - before.dealer;
    // After a drawn month the same side deals again.
    return before.winner == 2 ? before.dealer : before.winner;
}

// Both doublings can apply: 7 points against a side that called koi-koi give a factor of 4. The
// points themselves are not multiplied here.
int ClassicMatch::Multiplier(int points, bool otherKoikoi) const {
    int factor = 1;
    if (_rules.doubleAtSeven && points >= 7) factor *= 2;
    if (_rules.doubleOnKoikoi && otherKoikoi) factor *= 2;
    return factor;
}

void ClassicMatch::RoundResult(int round, int winner, int points) {
    const size_t index = static_cast<size_t>(std::max(round, 1) - 1);
    // With 3 months stored, round 4 is appended, rounds 1 to 3 are replaced and round 5 is
    // ignored. A round below 1 counts as round 1.
    if (index > _table.size() || static_cast<int>(index) >= _rules.months) return;  // not this match's next month
    ClassicMonth month;
    month.dealer = Dealer(round);
    // Any winner value other than 0 or 1 is stored as 2, nobody. The side that does not score
    // keeps the 0 it starts with.
    month.winner = winner == 0 || winner == 1 ? winner : 2;
    if (month.winner != 2)
        month.points[month.winner] = std::max(points, 0);
    else if (_rules.dealerPrivilege)
        month.points[month.dealer] = ClassicRules::DealerPrivilegePoints;
    if (index == _table.size())
        _table.push_back(month);
    else
        _table[index] = month;  // the same result shown again after a resume
}

}  // namespace koikoi

namespace koikoi {

// The match is exact, including case. The position in the list is the stored index, so reordering
// the names would change what stored values mean.
int ClassicOpponentIndex(std::string_view name) {
    for (int i = 0; i < ClassicOpponentCount; ++i)
        if (name == ClassicOpponents[i]) return i;
    return -1;
}

}  // namespace koikoi

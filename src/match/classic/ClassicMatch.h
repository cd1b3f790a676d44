// The classic match: a fixed number of months (rounds) against one opponent, each side's points added
// up, the higher total winning. The rounds are the engine's; this mode decides the dealer, the worth of
// a round and the end, and keeps the month-by-month table that the screens show and the save stores.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/IMatchMode.h"

namespace koikoi {

struct ClassicRules {
    int months = 12;             // 3, 6 or 12
    bool winnerDeals = true;     // false: the deal passes to the other side every month
    bool doubleAtSeven = true;   // a total of 7 or more counts twice
    bool doubleOnKoikoi = true;  // twice again when the losing side had called koi-koi
    bool dealerPrivilege = false;  // a round without a yaku: 6 to the dealer (else 0 for both)

    static constexpr int DealerPrivilegePoints = 6;
    static bool IsValidLength(int months) { return months == 3 || months == 6 || months == 12; }
    friend bool operator==(const ClassicRules&, const ClassicRules&) = default;
};

// One played month: its dealer, its winner (0 the player, 1 the opponent, 2 nobody) and each side's
// points.
struct ClassicMonth {
    int dealer = 0;
    int winner = 2;
    std::array<int, 2> points{};
    friend bool operator==(const ClassicMonth&, const ClassicMonth&) = default;
};

class ClassicMatch final : public IMatchMode {
public:
    ClassicMatch(ClassicRules rules, int firstDealer);
    // The first dealer drawn for a match whose seed is `seed` (the same seed, the same dealer).
    static int DrawFirstDealer(std::uint32_t seed);
    // A match part-way through, from its stored parts; nothing when they cannot be a match (a length
    // other than 3, 6 or 12, more months than the length, a side or winner out of range, negative
    // points, a dealer that the rules would not have given), with the reason in `problem`.
    static std::optional<ClassicMatch> Restore(const ClassicRules& rules, int firstDealer,
                                               std::vector<ClassicMonth> table, std::string* problem = nullptr);

    const ClassicRules& Rules() const { return _rules; }
    int FirstDealer() const { return _firstDealer; }
    const std::vector<ClassicMonth>& Table() const { return _table; }
    int Total(int side) const;
    bool IsFinished() const { return static_cast<int>(_table.size()) >= _rules.months; }
    // 0 the player, 1 the opponent, 2 a draw (equal totals); -1 while months remain.
    int Winner() const;
    // The player's total minus the opponent's.
    int Margin() const { return Total(0) - Total(1); }
    // The calendar month (1 to 12) of round `round` (from 1): the match runs from January.
    static int MonthOfRound(int round) { return (round - 1) % 12 + 1; }

    // IMatchMode
    int Dealer(int round) const override;
    int Multiplier(int points, bool otherKoikoi) const override;
    void RoundResult(int round, int winner, int points) override;
    bool IsOver(int round) const override { return round >= _rules.months; }

    friend bool operator==(const ClassicMatch& a, const ClassicMatch& b) {
        return a._rules == b._rules && a._firstDealer == b._firstDealer && a._table == b._table;
    }

private:
    ClassicRules _rules;
    int _firstDealer = 0;
    std::vector<ClassicMonth> _table;
};

}  // namespace koikoi

namespace koikoi {

// The opponents a classic match can be played against, by their stored index.
inline constexpr const char* ClassicOpponents[] = {"standard", "gentle", "master"};
inline constexpr int ClassicOpponentCount = 3;
// The index of an opponent's name, or -1.
int ClassicOpponentIndex(std::string_view name);

}  // namespace koikoi

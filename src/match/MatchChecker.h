// Invariants of a running match, checked from outside the engine: every card id is in exactly
// one place (the pile's unread part, a hand, the field, a captured pile, the pending capture
// list, the card in motion, or the two cards the end-of-round reveal took out), and the life,
// score and round counters agree with the actions that reported them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/GameAction.h"
#include "match/KoikoiMain.h"

namespace koikoi {

class MatchChecker {
public:
    // Follow a new game from its creation values, or a resumed engine from its current values.
    void Reset(const KoikoiMain& main);
    // Every action, in order (before Check of the frame).
    void Observe(const GameAction& action, const KoikoiMain& main);
    // The first violation found so far, or nothing.
    std::optional<std::string> Check(const KoikoiMain& main);

private:
    void Fail(std::string message);

    std::vector<int> _opened;  // cards taken out by the end-of-round reveal
    int _life = 25;
    int _score = 0;
    int _rounds = 1;
    std::optional<std::string> _failure;
};

}  // namespace koikoi

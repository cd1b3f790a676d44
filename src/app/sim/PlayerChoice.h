// Who plays which seat in `koikoi-sim play`: --player auto|gentle|standard|master (auto: the
// auto-player's own simple rules), --opponent gentle|standard|master, --rig on|off (default: on with
// the Standard opponent, off otherwise), and the Master's budget (--master-worlds, --master-ms).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ai/SearchBudget.h"
#include "app/sim/SimCommand.h"
#include "match/IOpponent.h"

namespace koikoi::sim {

// The options above that take a value.
extern const std::vector<std::string_view> kPlayerChoiceOptions;

// Reads --master-worlds and --master-ms (UsageError when out of range).
ai::SearchBudget ReadSearchBudget(const Args& args);

struct PlayerChoice {
    std::unique_ptr<IOpponent> player;    // nullptr: the auto-player's rules
    std::unique_ptr<IOpponent> opponent;  // never nullptr
    bool rigging = true;

    // Throws UsageError for an unknown name or a malformed --rig.
    static PlayerChoice Read(const Args& args, long long seed);
    template <class Settings>
    void ApplyTo(Settings& settings) const {
        settings.player = player.get();
        settings.opponent = opponent.get();
        settings.rigging = rigging;
    }
};

}  // namespace koikoi::sim

/*
 * Chooses who sits in each seat from the command line, building the opponents by name with a seed
 * and a search budget. The result owns them and lends plain pointers to the runner's settings.
 */
#include "app/sim/PlayerChoice.h"

#include <string>

#include "ai/Duel.h"

namespace koikoi::sim {

const std::vector<std::string_view> kPlayerChoiceOptions = {"--player", "--opponent", "--rig", "--master-worlds",
                                                            "--master-ms"};

ai::SearchBudget ReadSearchBudget(const Args& args) {
    ai::SearchBudget budget;
    // The budget's own defaults serve as fallbacks when an option is absent.
    budget.worlds = static_cast<int>(args.Integer("--master-worlds", budget.worlds, 1, 10'000'000));
    budget.maxMs = args.Number("--master-ms", budget.maxMs, 0.0, 600'000.0);
    return budget;
}

PlayerChoice PlayerChoice::Read(const Args& args, long long seed) {
    PlayerChoice c;
    const ai::SearchBudget budget = ReadSearchBudget(args);
    // Doubling keeps the seats' seeds apart: seed 42 gives the player 85 and the opponent 84.
    const auto seatSeed = static_cast<std::uint64_t>(seed);
    const std::string player = args.Value("--player").value_or("auto");
    if (player != "auto") {
        // "random" is refused before MakeOpponent is asked; "auto" leaves the pointer null.
        if (player == "random" || !(c.player = ai::MakeOpponent(player, seatSeed * 2 + 1, budget)))
            throw UsageError{"--player: '" + player + "' is not one of auto, gentle, standard, master"};
    }
    const std::string opponent = args.Value("--opponent").value_or("standard");
    if (opponent == "random" || !(c.opponent = ai::MakeOpponent(opponent, seatSeed * 2, budget)))
        throw UsageError{"--opponent: '" + opponent + "' is not one of gentle, standard, master"};
    // Read after the opponent is made, because its IsRigged supplies the default.
    const std::string rig = args.Value("--rig").value_or(c.opponent->IsRigged() ? "on" : "off");
    if (rig != "on" && rig != "off") throw UsageError{"--rig: '" + rig + "' is neither on nor off"};
    c.rigging = rig == "on";
    return c;
}

}  // namespace koikoi::sim

// The command-line options of the headless autoplay:
//
//   --autoplay            an auto-player taps through the game like a player would
//   --games N             games to play before the program quits (default 1)
//   --check               every frame: the card invariant; after every motion: the board against
//                         the engine. A violation ends the run with exit code 1
//   --suspend P           chance in percent, per turn of the player, to suspend the game from the
//                         in-game menu (the title then resumes it); default 0
//   --autoplay-seed S     seed of the auto-player's own choices (never the game's generator)
//   --game-time S         start time (seconds since 1970) of the first new game, one second more for
//                         each later one: with --fixed-dt the same games every run
//   --actions FILE        every action of the games as JSON lines, a resumed game's prelude marked
//                         (ActionLogFile.h)
//   --quit-after-suspensions N
//                         after the Nth suspension the program quits at the title (a later run
//                         resumes the game): restarts between suspension and resumption
//   --always-resume       the title always resumes a suspended game (else now and then a new game
//                         is started instead), so that a run's games are those of straight play
//   --opponent KIND       new games are played against gentle, standard or master (default: the
//                         option's); at the end the Master's thinking times are logged
//   --advice              the Master's advice shows on the player's turn (whatever the option says)
//   --quit-at MOMENT[:S]  quit the program S seconds (default 0, game time) after the run first
//                         reaches MOMENT: deal (a round's first card is dealt), lift (a hand card
//                         is pressed and held lifted; the auto-player then waits), koikoi (the
//                         koi-koi question shows), result (a round's result shows), gameover (the
//                         game is over), draw (the print draw screen shows)
//   --mode endless|classic  the mode to play: the title chooses it, --games counts classic matches
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/OpponentKind.h"

namespace koikoi::autoplay {

struct AutoplayOptions {
    bool enabled = false;
    int games = 1;
    bool check = false;
    int suspendPercent = 0;
    unsigned seed = 1;
    std::optional<int> gameTime;
    std::string actionsPath;
    std::optional<int> quitAfterSuspensions;
    bool alwaysResume = false;
    std::optional<OpponentKind> opponent;
    bool advice = false;
    struct QuitAt {
        std::string moment;
        double seconds = 0;
    };
    std::optional<QuitAt> quitAt;
    // --mode endless|classic: the mode the run plays (the title's choice and the game scene's mode);
    // unset, the one chosen last.
    std::optional<bool> classic;
};

// The moments --quit-at knows, in the order a game reaches them.
inline constexpr const char* kQuitMoments[] = {"deal", "lift", "koikoi", "result", "gameover", "draw"};

// Takes the autoplay options out of `args` (the arguments the engine did not know). An error such
// as "--games: 'x' is not a positive whole number" leaves the options unchanged.
bool TakeAutoplayOptions(std::vector<std::string>& args, AutoplayOptions& options, std::string& error);

std::string AutoplayUsage();

}  // namespace koikoi::autoplay

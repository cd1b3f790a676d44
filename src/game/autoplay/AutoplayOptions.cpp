/*
 * Picks the auto-player's options out of a command line and supplies their help text.
 * TakeAutoplayOptions walks the arguments once, hands numbers to ParseInt and quit moments to
 * ParseQuitAt, and collects arguments it does not recognise in a separate list. It works on
 * copies: `options` and `args` are assigned only after the last argument has passed, so a bad
 * value leaves both as they were and fills in `error`. Options that are not given keep the value
 * the caller passed in, and a repeated one ends with its last value.
 */
#include "game/autoplay/AutoplayOptions.h"

#include "core/CharConv.h"

namespace koikoi::autoplay {

namespace {

// Accepts `text` only when the whole of it is a number within low..high: "12x" stops before the
// end, an empty text gives an error code, and a number too large for int is reported as out of
// range. `out` is written on success only.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// "MOMENT" or "MOMENT:S" with S seconds from 0 to 3600.
bool ParseQuitAt(const std::string& text, AutoplayOptions::QuitAt& out) {
    // Without a colon `find` gives npos, so `substr` takes the whole text as the moment and the
    // delay stays 0. "koikoi:2.5" splits into "koikoi" and 2.5 seconds.
    const size_t colon = text.find(':');
    const std::string moment = text.substr(0, colon);
    bool known = false;
    for (const char* m : kQuitMoments) known = known || moment == m;
    if (!known) return false;
    double seconds = 0;
    if (colon != std::string::npos) {
        const char* first = text.data() + colon + 1;
        const char* last = text.data() + text.size();
        const auto [end, ec] = std::from_chars(first, last, seconds);
        // "deal:" is refused because nothing follows the colon. The range is tested in negated
        // form so that a NaN, for which both comparisons are false, is refused too.
        if (first == last || ec != std::errc() || end != last || !(seconds >= 0 && seconds <= 3600)) return false;
    }
    out = {moment, seconds};
    return true;
}

}  // namespace

// Returns false with `error` set at the first bad value. On success `args` holds only the
// arguments left over, in their old order.
bool TakeAutoplayOptions(std::vector<std::string>& args, AutoplayOptions& options, std::string& error) {
    AutoplayOptions result = options;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--games=3" into the name "--games" and the value "3". The first '=' counts, so
        // "--actions=a=b" names the file "a=b". The value has to be cut out before `name` is
        // shortened.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Fetches the option's value: the part after '=' if there was one, else the next argument,
        // which `++i` also keeps the loop from reading as an option. When neither exists it
        // returns false and leaves `out` untouched, so the messages below show an empty text.
        auto next = [&](std::string& out) {
            if (inlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // The plain switches match only without '='. "--check=1" matches no branch and ends up
        // among the leftover arguments.
        if (name == "--autoplay" && !inlineValue) {
            result.enabled = true;
        } else if (name == "--check" && !inlineValue) {
            result.check = true;
        } else if (name == "--always-resume" && !inlineValue) {
            result.alwaysResume = true;
        } else if (name == "--advice" && !inlineValue) {
            result.advice = true;
        } else if (name == "--actions") {
            if (!next(result.actionsPath) || result.actionsPath.empty()) {
                error = name + ": a file name is missing";
                return false;
            }
        } else if (name == "--mode") {
            std::string mode;
            if (!next(mode) || (mode != "endless" && mode != "classic")) {
                error = name + ": '" + mode + "' is neither endless nor classic";
                return false;
            }
            result.classic = mode == "classic";
        } else if (name == "--opponent") {
            std::string text;
            const auto kind = next(text) ? ParseOpponentKind(text) : std::nullopt;
            if (!kind) {
                error = name + ": '" + text + "' is not one of gentle, standard, master";
                return false;
            }
            result.opponent = kind;
        } else if (name == "--quit-at") {
            std::string text;
            AutoplayOptions::QuitAt quitAt;
            if (!next(text) || !ParseQuitAt(text, quitAt)) {
                error = name + ": '" + text +
                        "' is not MOMENT[:S] with MOMENT one of deal, lift, koikoi, result, gameover, draw and S "
                        "seconds from 0 to 3600";
                return false;
            }
            result.quitAt = quitAt;
        } else if (name == "--games" || name == "--suspend" || name == "--autoplay-seed" ||
                   name == "--game-time" || name == "--quit-after-suspensions") {
            std::string text;
            if (!next(text)) {
                error = name + ": a value is missing";
                return false;
            }
            int number = 0;
            const bool games = name == "--games", suspend = name == "--suspend", time = name == "--game-time",
                       quit = name == "--quit-after-suspensions";
            // The limits depend on the option: 1 to 1000000000 for --games and
            // --quit-after-suspensions, 0 to 100 for --suspend, 0 to 2000000000 for --game-time
            // and 0 to 1000000000 for the seed. They all fit in an int, and none admits a negative
            // number, so the cast of the seed below keeps its value.
            const int low = games || quit ? 1 : 0, high = suspend ? 100 : time ? 2000000000 : 1000000000;
            if (!ParseInt(text, low, high, number)) {
                error = name + ": '" + text + "' is not a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high);
                return false;
            }
            if (games)
                result.games = number;
            else if (suspend)
                result.suspendPercent = number;
            else if (time)
                result.gameTime = number;
            else if (quit)
                result.quitAfterSuspensions = number;
            else
                result.seed = static_cast<unsigned>(number);
        } else {
            // Pushes the argument as it was given, not `name`, which may have lost its "=value"
            // part.
            rest.push_back(args[i]);
        }
    }
    options = result;
    args = std::move(rest);
    return true;
}

// The text is kept by hand: an option added to TakeAutoplayOptions, or a moment added to
// kQuitMoments, needs its line changed here as well.
std::string AutoplayUsage() {
    return "  --autoplay               an auto-player taps through the game\n"
           "  --games N                games to play, then quit (default 1)\n"
           "  --check                  check the cards every frame and the board after every motion\n"
           "  --suspend P              per turn, P% chance to suspend and resume from the title\n"
           "  --autoplay-seed S        seed of the auto-player's choices\n"
           "  --game-time S            start time of the first new game (the same games every run)\n"
           "  --actions FILE           write every game action to FILE as JSON lines\n"
           "  --quit-after-suspensions N  quit at the title after the Nth suspension\n"
           "  --always-resume          the title always resumes a suspended game\n"
           "  --mode endless|classic   the mode to play (--games then counts classic matches)\n"
           "  --opponent KIND          new games against gentle, standard or master (default: the option's)\n"
           "  --advice                 the Master's advice shows on the player's turn\n"
           "  --quit-at MOMENT[:S]     quit S s after first reaching deal, lift, koikoi, result, gameover or draw\n";
}

}  // namespace koikoi::autoplay

/*
 * Turns command-line arguments into an AppOptions. ParseAppOptions handles the plain flags itself
 * and looks up other names in the ValueOptions table, whose setters check the text and write the
 * field. A setter reports a bad value by throwing Problem, which ParseAppOptions catches and turns
 * into false and a message. Arguments are applied from left to right straight into the caller's
 * struct, so a repeated option overwrites the earlier value, screenshots add up, and options set
 * before a bad one stay set.
 */
#include "engine/AppOptions.h"

#include <cmath>
#include <functional>
#include <map>

#include "core/CharConv.h"

namespace koikoi::engine {

namespace {

// The whole text must be a number: from_chars stops at the first character it cannot use, so "12x"
// is caught by comparing ptr with the end. Leading spaces, a plus sign and values too large for 64
// bits are refused too. `out` may have been written even when this returns false.
bool ToInt(std::string_view s, std::int64_t& out) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

// from_chars also reads "inf" and "nan", hence the isfinite test. A NaN would otherwise pass the
// range check in Number, where both comparisons are false for it.
bool ToDouble(std::string_view s, double& out) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Thrown by the setters and their helpers and caught in ParseAppOptions; the message is the
// complete text the caller gets, so it has to name the option.
struct Problem {
    std::string message;
};

// Both bounds are allowed values. The setters that cast the result to int rely on their bounds to
// make it fit.
std::int64_t WholeNumber(std::string_view name, std::string_view value, std::int64_t min, std::int64_t max) {
    std::int64_t n = 0;
    if (!ToInt(value, n))
        throw Problem{std::string(name) + ": '" + std::string(value) + "' is not a whole number"};
    if (n < min || n > max)
        throw Problem{std::string(name) + ": " + std::string(value) + " is outside " + std::to_string(min) +
                      " to " + std::to_string(max)};
    return n;
}

// The bounds are printed by std::to_string with six decimals: a render scale of 2 is reported as
// outside 0.250000 to 1.000000. A lower bound under 0.000001 would be printed as zero.
double Number(std::string_view name, std::string_view value, double min, double max) {
    double d = 0;
    if (!ToDouble(value, d))
        throw Problem{std::string(name) + ": '" + std::string(value) + "' is not a number"};
    if (d < min || d > max)
        throw Problem{std::string(name) + ": " + std::string(value) + " is outside " + std::to_string(min) +
                      " to " + std::to_string(max)};
    return d;
}

// Empty parts are kept, so the callers can check the number of parts: "4,0,," gives four, and the
// two empty ones then fail in WholeNumber. An empty text gives one empty part. The parts are views
// into `s` and live no longer than its characters.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

using Setter = std::function<void(AppOptions&, std::string_view name, std::string_view value)>;

// Built at the first call and shared from then on. std::less<> lets the parser search with a
// string_view without making a string first.
const std::map<std::string, Setter, std::less<>>& ValueOptions() {
    static const std::map<std::string, Setter, std::less<>> options = {
        {"--fixed-dt", [](AppOptions& o, auto n, auto v) { o.fixedDt = Number(n, v, 1e-6, 10.0); }},
        {"--frames", [](AppOptions& o, auto n, auto v) { o.frames = WholeNumber(n, v, 0, 1'000'000'000); }},
        {"--screenshot",
         [](AppOptions& o, auto n, auto v) {
             // Only the first colon separates, so the path may hold more of them: "10:C:/a.png" is
             // frame 10 and the path "C:/a.png". An empty path is refused here, an empty frame by
             // WholeNumber.
             const size_t colon = v.find(':');
             if (colon == std::string_view::npos || colon + 1 >= v.size())
                 throw Problem{std::string(n) + ": expected FRAME:PATH, found '" + std::string(v) + "'"};
             o.screenshots.push_back(
                 {WholeNumber(n, v.substr(0, colon), 0, 1'000'000'000), std::string(v.substr(colon + 1))});
         }},
        {"--data-dir",
         [](AppOptions& o, auto n, auto v) {
             if (v.empty()) throw Problem{std::string(n) + ": the directory is empty"};
             o.dataDir = std::string(v);
         }},
        {"--lang",
         [](AppOptions& o, auto n, auto v) {
             if (v == "ja") {
                 o.language = SystemLanguage::Japanese;
             } else if (v == "en") {
                 o.language = SystemLanguage::English;
             } else {
                 throw Problem{std::string(n) + ": '" + std::string(v) + "' is not ja or en"};
             }
         }},
        {"--safe-area",
         [](AppOptions& o, auto n, auto v) {
             // "0,44,0,34" means 44 at the top and 34 at the bottom. The insets are gathered in a
             // local and stored only once all four are valid.
             const auto parts = Split(v, ',');
             if (parts.size() != 4)
                 throw Problem{std::string(n) + ": expected L,T,R,B, found '" + std::string(v) + "'"};
             SafeAreaInsets s;
             s.left = static_cast<int>(WholeNumber(n, parts[0], 0, 4096));
             s.top = static_cast<int>(WholeNumber(n, parts[1], 0, 4096));
             s.right = static_cast<int>(WholeNumber(n, parts[2], 0, 4096));
             s.bottom = static_cast<int>(WholeNumber(n, parts[3], 0, 4096));
             o.safeArea = s;
         }},
        {"--script",
         [](AppOptions& o, auto n, auto v) {
             if (v.empty()) throw Problem{std::string(n) + ": the file name is empty"};
             o.scriptPath = std::string(v);
         }},
        {"--scene",
         [](AppOptions& o, auto n, auto v) {
             if (v.empty()) throw Problem{std::string(n) + ": the scene name is empty"};
             o.scene = std::string(v);
         }},
        {"--size",
         [](AppOptions& o, auto n, auto v) {
             // The separator is a small x: "1920X1080" stays one part and is refused. The lower
             // bounds are the window's minimum size from the header.
             const auto parts = Split(v, 'x');
             if (parts.size() != 2)
                 throw Problem{std::string(n) + ": expected WxH, found '" + std::string(v) + "'"};
             o.width = static_cast<int>(WholeNumber(n, parts[0], kMinWindowWidth, 16384));
             o.height = static_cast<int>(WholeNumber(n, parts[1], kMinWindowHeight, 16384));
             o.sizeGiven = true;
         }},
        {"--render-scale",
         [](AppOptions& o, auto n, auto v) { o.renderScale = static_cast<float>(Number(n, v, 0.25, 1.0)); }},
        {"--draw-every",
         [](AppOptions& o, auto n, auto v) { o.drawEvery = static_cast<int>(WholeNumber(n, v, 1, 1000)); }},
        {"--renderer",
         [](AppOptions& o, auto n, auto v) {
             if (v.empty()) throw Problem{std::string(n) + ": the driver name is empty"};
             o.renderer = std::string(v);
         }},
    };
    return options;
}

}  // namespace

bool ParseAppOptions(std::span<const std::string> args, AppOptions& options, std::string& error) {
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            std::string_view arg = args[i];
            // The flags must match the whole argument. "--headless=1" is not this flag; it finds
            // no entry in the table below either and ends up in `extra`.
            if (arg == "--headless") {
                options.headless = true;
                continue;
            }
            if (arg == "--draw-unchanged") {
                options.drawUnchanged = true;
                continue;
            }
            if (arg == "--help" || arg == "-h") {
                options.help = true;
                continue;
            }
            std::string_view name = arg;
            std::optional<std::string_view> value;
            // Splits at the first '=', so a value may itself contain one. "--scene=" yields a
            // value that is present but empty, which the setter refuses, whereas "--scene" alone
            // takes the next argument.
            if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
            }
            const auto it = ValueOptions().find(name);
            if (it == ValueOptions().end()) {
                // Kept as typed, with any "=value". A value given as a separate argument gets its
                // own turn of the loop and normally lands in `extra` right behind its name.
                options.extra.emplace_back(arg);
                continue;
            }
            if (!value) {
                if (i + 1 >= args.size()) throw Problem{std::string(name) + " needs a value"};
                // Takes the next argument whatever it looks like, even one starting with "--", and
                // moves `i` past it so that the loop does not read it as an option.
                value = args[++i];
            }
            it->second(options, name, *value);
        }
    } catch (const Problem& p) {
        error = p.message;
        return false;
    }
    return true;
}

// This text is written by hand, apart from the ValueOptions table: a new option or a changed range
// has to be entered in both.
std::string AppOptionsUsage() {
    return "Options:\n"
           "  --headless               offscreen video, dummy audio, no frame pacing\n"
           "  --fixed-dt S             every frame lasts S seconds\n"
           "  --frames N               stop after N frames\n"
           "  --screenshot FRAME:PATH  save that frame as a PNG (repeatable)\n"
           "  --data-dir DIR           directory for saved data\n"
           "  --lang ja|en             language (default: the system's)\n"
           "  --safe-area L,T,R,B      safe-area insets in window points\n"
           "  --script FILE            timed input events\n"
           "  --scene NAME             start scene\n"
           "  --size WxH               window size (default 1280x720, at least 960x540)\n"
           "  --render-scale F         render at F (0.25 to 1) of the window size\n"
           "  --renderer NAME          SDL render driver (software, opengl, ...)\n"
           "  --draw-every N           headless: draw only every Nth frame and the screenshot frames\n"
           "  --draw-unchanged         in a window, draw also the frames that show nothing new\n"
           "  --help                   this text\n";
}

}  // namespace koikoi::engine

// koikoi-sim: plays and examines games with no rendering at all.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/sim/SimCommand.h"
#include "core/Log.h"

namespace koikoi::sim {

// A function-local static is built on first use. Commands register during static initialization in
// other source files, whose order is not fixed, so a plain global list might not exist yet when
// the first one arrives.
std::vector<Command>& CommandList() {
    static std::vector<Command> list;
    return list;
}

// The result carries no information; it gives KOIKOI_SIM_COMMAND a value to initialize its static
// variable with.
bool RegisterCommand(const Command& command) {
    CommandList().push_back(command);
    return true;
}

const std::vector<Command>& Commands() {
    return CommandList();
}

bool Args::Flag(std::string_view name) const {
    for (const auto& a : _args)
        if (a == name) return true;
    return false;
}

// Accepts "--games 5" and "--games=5"; the first occurrence wins. The following argument is taken
// as it stands, even if it begins with a dash, so "--seed -1" reaches the range test. "--games="
// yields an empty string, not a missing value.
std::optional<std::string> Args::Value(std::string_view name) const {
    for (size_t i = 0; i < _args.size(); ++i) {
        if (_args[i] == name) {
            if (i + 1 >= _args.size()) throw UsageError{std::string(name) + " needs a value"};
            return _args[i + 1];
        }
        const std::string prefix = std::string(name) + "=";
        if (_args[i].rfind(prefix, 0) == 0) return _args[i].substr(prefix.size());
    }
    return std::nullopt;
}

// The fallback is returned without a range test, so callers choose one that suits them.
long long Args::Integer(std::string_view name, long long fallback, long long min, long long max) const {
    const auto text = Value(name);
    if (!text) return fallback;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would look
    // like a failure.
    errno = 0;
    const long long v = std::strtoll(text->c_str(), &end, 10);
    // The empty text needs its own test: strtoll returns 0 for it with end at the terminator, just
    // as after a full parse. For "12x" end stops at the x.
    if (text->empty() || *end != '\0' || errno == ERANGE)
        throw UsageError{std::string(name) + ": '" + *text + "' is not an integer"};
    if (v < min || v > max)
        throw UsageError{std::string(name) + ": " + *text + " is out of range [" + std::to_string(min) +
                         ", " + std::to_string(max) + "]"};
    return v;
}

double Args::Number(std::string_view name, double fallback, double min, double max) const {
    const auto text = Value(name);
    if (!text) return fallback;
    char* end = nullptr;
    const double v = std::strtod(text->c_str(), &end);
    // Written as a negated range so that "nan", which strtod accepts, fails too; every comparison
    // with NaN is false.
    if (text->empty() || *end != '\0' || !(v >= min && v <= max))
        throw UsageError{std::string(name) + ": '" + *text + "' is not a number in [" + std::to_string(min) +
                         ", " + std::to_string(max) + "]"};
    return v;
}

std::vector<std::string> Args::Positional(const std::vector<std::string_view>& optionsWithValues) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < _args.size(); ++i) {
        const std::string& a = _args[i];
        if (a.rfind("--", 0) == 0) {
            // Only the exact name takes the next argument with it; "--games=5" carries its own
            // value. From "--games 5 extra" just "extra" remains.
            for (auto o : optionsWithValues)
                if (a == o) {
                    ++i;
                    break;
                }
            continue;
        }
        out.push_back(a);
    }
    return out;
}

void Args::RejectUnknown(const std::vector<std::string_view>& flags,
                         const std::vector<std::string_view>& options) const {
    for (size_t i = 0; i < _args.size(); ++i) {
        const std::string& a = _args[i];
        if (a.rfind("--", 0) != 0) continue;
        // Without an equals sign find gives npos and substr keeps the whole argument.
        const std::string name = a.substr(0, a.find('='));
        bool known = false;
        for (auto f : flags) known = known || name == f;
        for (auto o : options) {
            if (name == o) {
                known = true;
                // Steps over the separate value, so a value that begins with "--" is not tested as
                // an option name.
                if (a.find('=') == std::string::npos) ++i;
            }
        }
        if (!known) throw UsageError{"unknown option " + a};
    }
}

}  // namespace koikoi::sim

namespace {

// A string_view need not end in a null character, so each text is printed with its length, which
// printf expects as an int.
void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: koikoi-sim COMMAND [options]\n\ncommands:\n");
    for (const auto& c : koikoi::sim::Commands())
        std::fprintf(out, "  %-10.*s %.*s\n      %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.summary.size()), c.summary.data(), static_cast<int>(c.usage.size()),
                     c.usage.data());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace koikoi;
    Log::SetMinLevel(LogLevel::Warning);
    // Asking for help is a success and goes to stdout; giving no command is malformed input, with
    // the same text on stderr and status 2.
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string name = argv[1];
    for (const auto& command : sim::Commands()) {
        if (command.name != name) continue;
        std::vector<std::string> rest(argv + 2, argv + argc);
        try {
            // UsageError does not derive from std::exception, so it needs its own handler below.
            return command.run(sim::Args(std::move(rest)));
        } catch (const sim::UsageError& e) {
            std::fprintf(stderr, "koikoi-sim %s: %s\n", name.c_str(), e.message.c_str());
            return 2;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "koikoi-sim %s: error: %s\n", name.c_str(), e.what());
            return 2;
        }
    }
    // Reached only when no registered name matched, since the loop returns for a match in every
    // case.
    std::fprintf(stderr, "koikoi-sim: unknown command '%s'\n\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}

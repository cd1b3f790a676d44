// The commands of koikoi-sim. Each command lives in its own file and registers itself:
//
//     static int RunPlay(const koikoi::sim::Args& args);
//     KOIKOI_SIM_COMMAND(play, "play --games N --seed S [--json] ...", "plays whole games", RunPlay);
//
// A command returns the process exit status: 0 success, 1 a failed check, 2 malformed input (after
// printing a clear message to stderr).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koikoi::sim {

// The arguments after the command name, with small helpers for "--name value" options.
class Args {
public:
    explicit Args(std::vector<std::string> args) : _args(std::move(args)) {}

    const std::vector<std::string>& All() const { return _args; }
    bool Flag(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
    // Parses an integer option; on a malformed or out-of-range value throws UsageError.
    long long Integer(std::string_view name, long long fallback, long long min, long long max) const;
    double Number(std::string_view name, double fallback, double min, double max) const;
    // Arguments that are neither options nor option values ("--x v" pairs need KnownValues).
    std::vector<std::string> Positional(const std::vector<std::string_view>& optionsWithValues) const;
    // Throws UsageError naming the first "--option" that is not in the list.
    void RejectUnknown(const std::vector<std::string_view>& flags, const std::vector<std::string_view>& options) const;

private:
    std::vector<std::string> _args;
};

// Thrown for malformed input; main prints its text and exits with status 2.
struct UsageError {
    std::string message;
};

using CommandFn = int (*)(const Args&);

struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    CommandFn run;
};

bool RegisterCommand(const Command& command);
const std::vector<Command>& Commands();

}  // namespace koikoi::sim

#define KOIKOI_SIM_COMMAND(NAME, USAGE, SUMMARY, FN) \
    static const bool koikoi_sim_registered_##NAME = ::koikoi::sim::RegisterCommand({#NAME, USAGE, SUMMARY, FN})

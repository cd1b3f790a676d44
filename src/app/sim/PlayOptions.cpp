/*
 * Turns the arguments shared by the ways of playing into PlayOptions, and holds the actions file
 * and the failure messages used by the frame loop. A caller rejects stray arguments, reads the
 * options, then opens the file. Bad arguments are thrown as UsageError, while failures during play
 * go to stderr.
 */
#include "app/sim/PlayOptions.h"

#include <cstdio>

namespace koikoi::sim {
namespace {

const std::vector<std::string_view> kFlags = {"--json", "--check", "--tsukihana", "--kuttuki"};
// --mode is listed so that an explicit "--mode endless" passes, though ReadPlayOptions does not
// read it.
const std::vector<std::string_view> kOptions = {"--games", "--seed", "--actions", "--frame-time", "--speed", "--mode"};

}  // namespace

void RejectStrayPlayArguments(const Args& args, const std::vector<std::string_view>& moreOptions) {
    std::vector<std::string_view> options = kOptions;
    options.insert(options.end(), moreOptions.begin(), moreOptions.end());
    args.RejectUnknown(kFlags, options);
    // Needs the combined list: otherwise the 500 in "--master-ms 500" would look like a stray
    // argument.
    if (const auto extra = args.Positional(options); !extra.empty())
        throw UsageError{"unexpected argument '" + extra[0] + "'"};
}

PlayOptions ReadPlayOptions(const Args& args, long long maxSeed) {
    PlayOptions o;
    o.games = args.Integer("--games", 1, 1, 100'000'000);
    o.seed = args.Integer("--seed", 1, 0, maxSeed);
    o.frameTime = static_cast<float>(args.Number("--frame-time", 1.0 / 60.0, 0.001, 1.0));
    // Out-of-range values throw in Integer, so the narrowing cast only sees 0 to 8.
    o.animationSpeed = static_cast<int>(args.Integer("--speed", 0, 0, 8));
    o.tsukiHana = args.Flag("--tsukihana");
    o.kuttukiTeshi = args.Flag("--kuttuki");
    o.json = args.Flag("--json");
    o.check = args.Flag("--check");
    o.actionsPath = args.Value("--actions");
    return o;
}

ActionsFile::ActionsFile(const std::optional<std::string>& path) {
    std::string error;
    // Without a path nothing is opened, and Write then skips every action.
    if (path && !_log.Open(*path, error, ActionLogFile::Mode::Buffered))
        throw UsageError{"--actions: cannot write '" + *path + "'"};
}

void ActionsFile::MarkResume(long long restart) {
    _log.MarkResume(restart);
}

bool ActionsFile::Finish() {
    if (_log.Finish()) return true;
    std::fprintf(stderr, "koikoi-sim play: writing the actions file failed\n");
    return false;
}

void ReportCheckFailure(const std::string& game, long long frame, int round, const std::string& failure) {
    std::fprintf(stderr, "check failed: %s, frame %lld, round %d: %s\n", game.c_str(), frame, round,
                 failure.c_str());
}

void ReportStalledGame(const std::string& game, long long frames) {
    std::fprintf(stderr, "check failed: %s did not end after %lld frames\n", game.c_str(), frames);
}

}  // namespace koikoi::sim

// koikoi-sim verify-resumes --straight FILE RUN...: whether the action files of a run with resumes
// (one file per run of the program, in order) are the same course of play as the straight run's file.
// Exit status 0 when they are, 1 (with the first difference on stderr) when not.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/sim/SimCommand.h"
#include "match/ResumedRunCheck.h"

namespace koikoi::sim {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError{"cannot read '" + path + "'"};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return lines;
}

int RunVerifyResumes(const Args& args) {
    args.RejectUnknown({}, {"--straight"});
    const auto straight = args.Value("--straight");
    if (!straight || straight->empty()) throw UsageError{"--straight FILE is missing"};
    const auto runs = args.Positional({"--straight"});
    if (runs.empty()) throw UsageError{"no action file of the resumed run"};

    ResumedRunCheck check(ReadLines(*straight));
    for (const std::string& run : runs) {
        if (!check.Add(ReadLines(run))) {
            std::fprintf(stderr, "verify-resumes: in '%s': %s\n", run.c_str(), check.Failure()->c_str());
            return 1;
        }
    }
    if (!check.Finish()) {
        std::fprintf(stderr, "verify-resumes: %s\n", check.Failure()->c_str());
        return 1;
    }
    const auto& s = check.GetSummary();
    std::printf("%lld actions of straight play, %lld resumes over %zu runs of the program, %lld actions "
                "played again after them: the same course\n",
                s.actions, s.resumes, runs.size(), s.replayed);
    return 0;
}

const bool registered = RegisterCommand({"verify-resumes", "verify-resumes --straight FILE RUN.jsonl...",
                                         "checks that a run with resumes plays the same games as straight play",
                                         RunVerifyResumes});

}  // namespace

}  // namespace koikoi::sim

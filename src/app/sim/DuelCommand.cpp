// koikoi-sim duel A B: rounds of one player against another through the real engine, fair deck,
// seats swapped every round, spread over worker processes; prints one JSON object with each side's
// record, its decision times and the mean points difference with its 95% confidence interval.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ai/Duel.h"
#include "app/sim/PlayerChoice.h"
#include "app/sim/SimCommand.h"
#include "core/Format.h"

namespace koikoi::sim {
namespace {

// RunDuel rejects arguments by these two lists, so a new switch has to be added here as well as to
// the usage text at the end of the file.
const std::vector<std::string_view> kFlags = {"--tsukihana", "--kuttuki"};
const std::vector<std::string_view> kOptions = {"--rounds", "--seed", "--jobs", "--master-worlds", "--master-ms"};

// A tally travels from a worker to the parent as plain numbers, one per line.
void WriteTally(int fd, const ai::DuelTally& t) {
    // Side a, side b, then the differences, with each list preceded by its length so that
    // ReadTally can size its vector before reading. The two functions must change together. An
    // empty tally is "0 0 0 0 0" twice and then "0".
    std::string out;
    for (const auto* s : {&t.a, &t.b}) {
        out += Format("{0} {1} {2} {3} {4}\n", s->won, s->lost, s->drawn, s->points, s->decisionMs.size());
        for (float ms : s->decisionMs) out += Format("{0}\n", ms);
    }
    out += Format("{0}\n", t.difference.size());
    for (int d : t.difference) out += Format("{0}\n", d);
    // A pipe may accept only part of the text at once, so each pass goes on from the first unsent
    // byte. If a write fails, the text ends early and ReadTally comes up short of the promised
    // counts.
    for (size_t done = 0; done < out.size();) {
        const ssize_t n = write(fd, out.data() + done, out.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Returns false at the first number that is missing or malformed, leaving t partly filled.
bool ReadTally(std::FILE* in, ai::DuelTally& t) {
    for (auto* s : {&t.a, &t.b}) {
        size_t times = 0;
        if (std::fscanf(in, "%lld %lld %lld %lld %zu", &s->won, &s->lost, &s->drawn, &s->points, &times) != 5)
            return false;
        s->decisionMs.resize(times);
        for (float& ms : s->decisionMs)
            if (std::fscanf(in, "%f", &ms) != 1) return false;
    }
    size_t rounds = 0;
    if (std::fscanf(in, "%zu", &rounds) != 1) return false;
    t.difference.resize(rounds);
    for (int& d : t.difference)
        if (std::fscanf(in, "%d", &d) != 1) return false;
    return true;
}

// Each job takes every jobs-th segment: with 4 jobs, job 1 plays segments 1, 5, 9 and so on, so no
// two jobs share one. The count is rounded up and the last segment gets only the rounds left over.
void PlayShare(const ai::DuelSettings& settings, long long rounds, int job, int jobs, ai::DuelTally& tally) {
    const long long segments = (rounds + ai::DuelSettings::SegmentRounds - 1) / ai::DuelSettings::SegmentRounds;
    for (long long s = job; s < segments; s += jobs) {
        const long long first = s * ai::DuelSettings::SegmentRounds;
        PlaySegment(settings, s, static_cast<int>(std::min<long long>(ai::DuelSettings::SegmentRounds, rounds - first)),
                    tally);
    }
}

std::string SideJson(const std::string& name, const ai::DuelTally::Side& s, long long rounds) {
    std::vector<float> times = s.decisionMs;
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (float t : times) sum += t;
    const double mean = times.empty() ? 0.0 : sum / static_cast<double>(times.size());
    // Index into the sorted times: 200 times give index 198, the second largest, and 50 give index
    // 49, the largest.
    const double p99 = times.empty() ? 0.0 : times[std::min(times.size() - 1, times.size() * 99 / 100)];
    return Format("{{\"name\":\"{0}\",\"won\":{1},\"lost\":{2},\"drawn\":{3},\"meanPoints\":{4:f4},"
                  "\"decisionMs\":{{\"mean\":{5:f3},\"p99\":{6:f3}}}}}",
                  name, s.won, s.lost, s.drawn, rounds ? static_cast<double>(s.points) / rounds : 0.0, mean, p99);
}

int RunDuel(const Args& args) {
    args.RejectUnknown(kFlags, kOptions);
    const auto names = args.Positional(kOptions);
    if (names.size() != 2) throw UsageError{"needs two players: duel A B (gentle, standard, master or random)"};
    ai::DuelSettings settings;
    settings.a = names[0];
    settings.b = names[1];
    settings.budget = ReadSearchBudget(args);
    // Opponents are built here only to test the names, so a bad one is reported before any worker
    // starts.
    for (const auto& name : names)
        if (!ai::MakeOpponent(name, 1, settings.budget))
            throw UsageError{"'" + name + "' is not one of gentle, standard, master, random"};
    const long long rounds = args.Integer("--rounds", 1000, 1, 100'000'000);
    settings.seed = static_cast<std::uint32_t>(args.Integer("--seed", 1, 0, 4294967295LL));
    // hardware_concurrency may return 0 when the count is unknown, which would be below the
    // smallest job count allowed.
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    const int jobs = static_cast<int>(args.Integer("--jobs", cores, 1, 1024));
    settings.tsukiHana = args.Flag("--tsukihana");
    settings.kuttukiTeshi = args.Flag("--kuttuki");

    ai::DuelTally total;
    if (jobs == 1) {
        PlayShare(settings, rounds, 0, 1, total);
    } else {
        std::vector<std::pair<pid_t, std::FILE*>> workers;
        for (int j = 0; j < jobs; ++j) {
            int fds[2];
            if (pipe(fds) != 0) throw UsageError{std::string("cannot start a worker: ") + std::strerror(errno)};
            // fork copies unwritten stdio buffers into the child; emptying them first leaves it
            // nothing to print a second time.
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) throw UsageError{std::string("cannot start a worker: ") + std::strerror(errno)};
            if (pid == 0) {
                close(fds[0]);
                ai::DuelTally mine;
                PlayShare(settings, rounds, j, jobs, mine);
                WriteTally(fds[1], mine);
                close(fds[1]);
                // _exit skips the exit handlers and static destructors the child inherited from
                // the parent.
                _exit(0);
            }
            // While the parent held this write end, reading a worker's short output would block
            // instead of reaching end of file. Closing it before the next fork also keeps later
            // workers from inheriting it.
            close(fds[1]);
            workers.emplace_back(pid, fdopen(fds[0], "r"));
        }
        bool ok = true;
        for (auto& [pid, in] : workers) {
            ai::DuelTally part;
            // ReadTally stands first so that it still runs after an earlier failure. Reading comes
            // before waitpid because a worker whose tally overfills the pipe cannot exit until it
            // is drained.
            ok = ReadTally(in, part) && ok;
            std::fclose(in);
            int status = 0;
            waitpid(pid, &status, 0);
            ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            total.Merge(part);
        }
        if (!ok) {
            std::fprintf(stderr, "koikoi-sim duel: a worker failed\n");
            return 1;
        }
    }

    const auto n = static_cast<long long>(total.difference.size());
    long long sum = 0;
    double squares = 0;
    for (int d : total.difference) sum += d;
    const double mean = n ? static_cast<double>(sum) / n : 0.0;
    for (int d : total.difference) squares += (d - mean) * (d - mean);
    // Sample deviation, dividing by n - 1. Differences 3, -1, 4, 2 have mean 2 and squares 14, so
    // sd is about 2.160, half about 2.117 and the interval -0.117 to 4.117. A single round gives
    // an interval of zero width.
    const double sd = n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0;
    const double half = n > 0 ? 1.96 * sd / std::sqrt(static_cast<double>(n)) : 0.0;
    std::printf("%s\n", Format("{{\"rounds\":{0},\"a\":{1},\"b\":{2},\"meanDifference\":{3:f4},\"ci95\":[{4:f4},{5:f4}]}}",
                               n, SideJson(settings.a, total.a, n), SideJson(settings.b, total.b, n), mean,
                               mean - half, mean + half)
                            .c_str());
    return 0;
}

}  // namespace

KOIKOI_SIM_COMMAND(duel,
                   "duel A B [--rounds N] [--seed S] [--jobs J] [--master-worlds N] [--master-ms T] [--tsukihana] "
                   "[--kuttuki]",
                   "plays rounds of A against B (gentle, standard, master, random), seats swapped, fair deck",
                   RunDuel);

}  // namespace koikoi::sim

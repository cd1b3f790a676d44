// koikoi-sim bench: the Master's search over a fixed set of positions with a fixed budget and seed.
// Prints the positions, the playouts and a signature of every choice and value: a change to the
// search or the rollout rules changes the signature, a refactor keeps it.
#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "ai/BenchPositions.h"
#include "app/sim/SimCommand.h"

namespace koikoi::sim {
namespace {

int RunBench(const Args& args) {
    args.RejectUnknown({}, {"--positions", "--worlds"});
    if (const auto extra = args.Positional({"--positions", "--worlds"}); !extra.empty())
        throw UsageError{"unexpected argument '" + extra[0] + "'"};
    const int count = static_cast<int>(args.Integer("--positions", 64, 1, 100'000));
    const int worlds = static_cast<int>(args.Integer("--worlds", 500, 1, 1'000'000));
    const auto positions = ai::BenchPositions(count);
    const auto start = std::chrono::steady_clock::now();
    const ai::BenchSignature b = ai::RunBench(positions, worlds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("positions %d\nplayouts %lld\nsignature %016" PRIx64 "\n", b.positions, b.playouts, b.signature);
    std::fprintf(stderr, "%.3f s, %.0f playouts per second\n", seconds, seconds > 0 ? b.playouts / seconds : 0.0);
    return 0;
}

}  // namespace

KOIKOI_SIM_COMMAND(bench, "bench [--positions N] [--worlds W]",
                   "searches fixed positions with a fixed budget and prints a deterministic signature", RunBench);

}  // namespace koikoi::sim

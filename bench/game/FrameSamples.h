// Per-frame wall times of a run and their summary: median, 99th percentile, maximum, and the
// maximum over the frames that wrote the save data.
#pragma once

#include <cstddef>
#include <vector>

namespace koikoi::bench {

class FrameSamples {
public:
    // One frame's wall time; `saved` when the frame committed the save data to storage.
    void Add(double seconds, bool saved);

    struct Summary {
        std::size_t frames = 0;
        double totalSeconds = 0;
        double p50Ms = 0;
        double p99Ms = 0;
        double maxMs = 0;
        std::size_t framesOver8Ms = 0;
        std::size_t framesOver16Ms = 0;
        std::size_t saveFrames = 0;
        double saveMaxMs = 0;
    };
    // Percentiles by nearest rank; all zero without samples.
    Summary Summarize() const;

private:
    std::vector<double> _seconds;
    std::vector<double> _savedSeconds;
};

}  // namespace koikoi::bench

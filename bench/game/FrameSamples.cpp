/*
 * Times are gathered in seconds, one call per frame, and summarised from a sorted copy, so adding
 * more and summarising again works.
 */
#include "FrameSamples.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace koikoi::bench {

namespace {

// The smallest sample that at least `fraction` of all samples do not exceed.
double NearestRank(const std::vector<double>& sorted, double fraction) {
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // Rank is 1-based: 150 samples at 0.99 give ceil(148.5) = 149, index 148. An empty vector
    // would make the clamp's bounds cross, so callers must rule it out.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameSamples::Add(double seconds, bool saved) {
    _seconds.push_back(seconds);
    if (saved) _savedSeconds.push_back(seconds);
}

FrameSamples::Summary FrameSamples::Summarize() const {
    Summary s;
    if (_seconds.empty()) return s;
    std::vector<double> sorted = _seconds;
    std::sort(sorted.begin(), sorted.end());
    s.frames = sorted.size();
    s.totalSeconds = std::accumulate(sorted.begin(), sorted.end(), 0.0);
    s.p50Ms = NearestRank(sorted, 0.5) * 1e3;
    s.p99Ms = NearestRank(sorted, 0.99) * 1e3;
    s.maxMs = sorted.back() * 1e3;
    // upper_bound skips equal values, so a frame of exactly 0.008 s is not counted.
    s.framesOver8Ms =
        static_cast<std::size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 0.008));
    s.framesOver16Ms =
        static_cast<std::size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 0.016));
    s.saveFrames = _savedSeconds.size();
    // Without saved frames max_element would return end(), which must not be dereferenced.
    if (!_savedSeconds.empty())
        s.saveMaxMs = *std::max_element(_savedSeconds.begin(), _savedSeconds.end()) * 1e3;
    return s;
}

}  // namespace koikoi::bench

// When a real-time App draws: only frames whose picture differs from the one on screen.
//
// Each frame the App fingerprints what it would draw (Runtime::Digest) and asks ShouldDraw. A frame
// is drawn when the screen's picture is not known (the first frame, the window exposed, resized or
// shown again: Invalidate), when anything but the ambient drawables changed, when only ambient ones
// changed and the ambient interval has passed since the last drawing, and in any case once per
// refresh interval. Otherwise the frame is not drawn and the picture on screen stays, so a screen
// waiting for input costs nothing but its updates. Headless, fixed-step and scripted runs draw every
// frame as before and do not use this.
#pragma once

#include "engine/FrameDigest.h"

namespace koikoi::engine {

class RedrawPolicy {
public:
    static constexpr double kRefreshInterval = 1.0;  // seconds between drawings at the most

    // `now` in seconds of any steady clock; `ambientInterval` in seconds (0: ambient changes are
    // drawn at once, like any other).
    bool ShouldDraw(const FrameDigests& digests, double now, double ambientInterval) const;
    // The frame of `digests` is on screen from `now` on.
    void Drawn(const FrameDigests& digests, double now);
    void Invalidate() { _known = false; }
    bool Known() const { return _known; }

private:
    FrameDigests _shown;
    double _drawnAt = 0;
    bool _known = false;
};

}  // namespace koikoi::engine

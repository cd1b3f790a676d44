/*
 * Compares a frame's digests and the time since the last drawing with what Drawn stored;
 * ShouldDraw itself changes nothing.
 */
#include "engine/RedrawPolicy.h"

namespace koikoi::engine {

bool RedrawPolicy::ShouldDraw(const FrameDigests& digests, double now, double ambientInterval) const {
    if (!_known || digests.main != _shown.main) return true;
    const double since = now - _drawnAt;
    // A clock that has gone backwards also forces a drawing, which sets _drawnAt afresh.
    if (since >= kRefreshInterval || since < 0) return true;
    return digests.ambient != _shown.ambient && since >= ambientInterval;
}

void RedrawPolicy::Drawn(const FrameDigests& digests, double now) {
    _shown = digests;
    _drawnAt = now;
    _known = true;
}

}  // namespace koikoi::engine

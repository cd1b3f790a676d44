// The menu screens' part of the headless auto-player: on the first visits to the title it opens each
// menu screen in turn with the title's button (settings, help, records, achievements, and the
// leaderboard view), uses it a little as a player would (scrolls, turns pages, flips a switch and
// back) and leaves it with its back button or the back key. With checking on, the records and
// achievements screens are compared with the stored records.
#pragma once

namespace koikoi::autoplay {

class AutoplayDriver;

// Registers the handler with the auto-player (harmless when no auto-player runs).
void RegisterMenuScreensAutoplay();

}  // namespace koikoi::autoplay

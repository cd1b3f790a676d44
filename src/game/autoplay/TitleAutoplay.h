// The auto-player's parts outside the game: closing a full-screen advertisement (after a moment of
// looking at it; a rewarded showing once its countdown has run out), and the title, where it answers
// the dialogs as a player would (continue the suspended game, now and then start a new one instead;
// stay rather than quit; close the notice), tries the back key once in a while, and otherwise taps
// the start button.
#pragma once

namespace koikoi::autoplay {

// Adds the title's handler to the auto-player (AutoplayDriver::AddScreenHandler) and the closer of
// advertisements to the run (call after InstallAutoplay).
void AddTitleScreenHandlers();

}  // namespace koikoi::autoplay

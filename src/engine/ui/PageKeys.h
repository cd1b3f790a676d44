// Keys and pad buttons that turn the pages of a paged view: Left/Right and PageUp/PageDown one page
// (auto-repeating), Home/End the first and last page, the pad's shoulder buttons (LB back, RB on).
// Left/Right stay the page keys while the view is there (Focus::ClaimKeys), so they do not move the
// keyboard focus; Tab does. Call once a frame from the view's screen. Nothing while input is off.
#pragma once

namespace koikoi::engine {

class PagingScrollView;
class Runtime;

// -1 for a step back, +1 for one on, 0 for none this frame (shoulders only: for views with their own
// paging, such as tabs).
int PadPageStep(Runtime& runtime);
void StepPagesByKeys(Runtime& runtime, PagingScrollView& pages);

}  // namespace koikoi::engine

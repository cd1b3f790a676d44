/*
 * Turns this frame's page keys and pad shoulder buttons into page moves on a paged view; the pad
 * step can also be read alone.
 */
#include "engine/ui/PageKeys.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "engine/Runtime.h"
#include "engine/ui/Focus.h"
#include "engine/ui/PagingScrollView.h"

namespace koikoi::engine {

int PadPageStep(Runtime& runtime) {
    const Input& input = runtime.GetInput();
    if (!input.IsInputEnabled()) return 0;
    return (input.PadPressedOrRepeated(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) ? 1 : 0) -
           (input.PadPressedOrRepeated(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ? 1 : 0);
}

void StepPagesByKeys(Runtime& runtime, PagingScrollView& pages) {
    // Claimed before the input check, so Left and Right stay reserved while input is off.
    Focus::ClaimKeys(runtime, {SDLK_LEFT, SDLK_RIGHT});
    const Input& input = runtime.GetInput();
    if (!input.IsInputEnabled()) return;
    // Keys and pad are joined with "or", so Left and LB in one frame turn one page, not two.
    const int pad = PadPageStep(runtime);
    if (input.KeyPressedOrRepeated(SDLK_LEFT) || input.KeyPressedOrRepeated(SDLK_PAGEUP) || pad < 0)
        pages.PreviousPage();
    if (input.KeyPressedOrRepeated(SDLK_RIGHT) || input.KeyPressedOrRepeated(SDLK_PAGEDOWN) || pad > 0)
        pages.NextPage();
    if (input.KeyDown(SDLK_HOME)) pages.GoToPage(0);
    if (input.KeyDown(SDLK_END)) pages.GoToPage(pages.PageCount() - 1);
}

}  // namespace koikoi::engine

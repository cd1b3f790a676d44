#include "game/GameKeys.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "engine/Runtime.h"
#include "game/GameController.h"
#include "game/KoikoiUi.h"
#include "game/MenuDialog.h"
#include "game/ResultDialog.h"

namespace koikoi {

void GameKeys::Update() {
    GameController* controller = _controller.Get();
    if (!controller || !controller->IsStarted()) return;
    const engine::Input& input = GetRuntime().GetInput();
    // Keys follow the UI: nothing while a scene change has switched input off.
    if (!input.IsInputEnabled()) return;
    const bool start = input.PadDown(SDL_CONTROLLER_BUTTON_START);
    // Start closes the menu it opened, as its "back to the game" button does.
    if (start && controller->IsMenuOpen() && controller->menuDialog) {
        controller->menuDialog->OnClick();
        return;
    }
    const bool menu = input.KeyDown(SDLK_m) || start;
    if (menu && controller->koikoiUi && controller->koikoiUi->IsMenuActive() &&
        !controller->IsMenuOpen())
        controller->OnMenu();
    const bool confirm =
        input.KeyDown(SDLK_SPACE) || input.KeyDown(SDLK_RETURN) || input.KeyDown(SDLK_KP_ENTER);
    if (confirm && controller->resultDialog && controller->resultDialog->IsShowing())
        controller->resultDialog->OnClick();
}

}  // namespace koikoi

#include "game/BoardFocus.h"

#include <SDL_keycode.h>

#include <utility>

#include "engine/Runtime.h"
#include "game/GameInputController.h"
#include "game/GameView.h"
#include "match/KoikoiMain.h"

namespace koikoi {

using InputState = KoikoiMain::InputState;

GameInputController* BoardFocus::Input() {
    return GetComponent<GameInputController>();
}

void BoardFocus::CollectFocus(std::vector<engine::FocusItem>& items) {
    GameInputController* input = Input();
    KoikoiMain* main = input ? input->Main() : nullptr;
    GameView* view = input ? input->View() : nullptr;
    if (!main || !view) return;
    const float height = static_cast<float>(GetRuntime().Screen().height);
    const auto topDown = [height](const engine::Rect& r) {
        return engine::Rect{r.x, height - r.y - r.height, r.width, r.height};
    };
    switch (main->GetInputState()) {
        case InputState::SelectTefuda: {
            const auto& rects = view->GetScreenTefudaRects();
            for (int i = 0; i < static_cast<int>(rects.size()); ++i)
                if (main->GetTefuda(i) != -1 && rects[static_cast<size_t>(i)].width > 0)
                    items.push_back({topDown(rects[static_cast<size_t>(i)]), i});
            break;
        }
        case InputState::SelectMultiTefuda:
        case InputState::SelectMultiMekuri: {
            const auto& rects = view->GetScreenBafudaRects();
            for (int i = 0; i < static_cast<int>(rects.size()); ++i)
                if (const int index = main->FindTargetIndex(i); index != -1)
                    items.push_back({topDown(rects[static_cast<size_t>(i)]), kTarget + index});
            break;
        }
        case InputState::AddTouchCount: {
            const engine::ScreenInfo& screen = GetRuntime().Screen();
            items.push_back({{0, 0, static_cast<float>(screen.width), height}, kContinue});
            break;
        }
        case InputState::None:
            break;
    }
}

int BoardFocus::TakeFocusRequest() {
    GameInputController* input = Input();
    KoikoiMain* main = input ? input->Main() : nullptr;
    if (!main) return -1;
    if (_follow != -1) {  // a card lifted by its number key or a finger: the focus goes with it
        const int slot = std::exchange(_follow, -1);
        if (main->GetInputState() == InputState::SelectTefuda) return slot;
    }
    const auto state = static_cast<int>(main->GetInputState());
    if (state == _lastState) return -1;
    _lastState = state;
    switch (main->GetInputState()) {
        case InputState::SelectTefuda: {
            // The card the player last had, else the first one still in the hand.
            if (input->Selected() != -1) return input->Selected();
            if (main->GetTefuda(_lastHandSlot) != -1) return _lastHandSlot;
            for (int i = 0; i < 8; ++i)
                if (main->GetTefuda(i) != -1) return i;
            return -1;
        }
        case InputState::SelectMultiTefuda:
        case InputState::SelectMultiMekuri: {
            // The left one of the two.
            const std::vector<int> targets = main->GetTargetList();
            if (targets.size() != 2) return kTarget;
            return kTarget + (targets[0] <= targets[1] ? 0 : 1);
        }
        case InputState::AddTouchCount:
            return kContinue;
        case InputState::None:
            return -1;
    }
    return -1;
}

void BoardFocus::Activate(int id) {
    GameInputController* input = Input();
    KoikoiMain* main = input ? input->Main() : nullptr;
    if (!main) return;
    const InputState state = main->GetInputState();
    if (state == InputState::SelectTefuda && input->Selected() != -1) {
        // A card lifted by its number key is the one Enter plays, as before the focus.
        _lastHandSlot = input->Selected();
        input->PlayHandSlot(input->Selected());
    } else if (state == InputState::SelectTefuda && id >= 0 && id < 8 && main->GetTefuda(id) != -1) {
        _lastHandSlot = id;
        input->PlayHandSlot(id);
    } else if ((state == InputState::SelectMultiTefuda || state == InputState::SelectMultiMekuri) &&
               id >= kTarget && id < kContinue) {
        if (static_cast<size_t>(id - kTarget) < main->GetTargetList().size())
            main->SetSelectTarget(id - kTarget);
    } else if (state == InputState::AddTouchCount && id == kContinue) {
        main->AddTouchCount();
    }
}

void BoardFocus::LateUpdate() {
    // The field cards of the focused hand card's month are outlined while the highlight shows (a
    // mouse or finger outlines them by lifting a card).
    GameInputController* input = Input();
    KoikoiMain* main = input ? input->Main() : nullptr;
    if (!main) return;
    const InputState state = main->GetInputState();
    // Left/Right choose one of two field cards at once, as they did before the focus (the d-pad
    // moves between them, A takes one).
    if (state == InputState::SelectMultiTefuda || state == InputState::SelectMultiMekuri)
        engine::Focus::ClaimKeys(GetRuntime(), {SDLK_LEFT, SDLK_RIGHT});
    if (state == InputState::SelectTefuda && input->Selected() != -1 && input->Selected() != _focused)
        _follow = input->Selected();
    const bool choosing = state == InputState::SelectTefuda;
    if (!choosing || input->Touching() || input->Selected() != -1 ||
        !engine::Focus::HighlightShown(GetRuntime())) {
        _previewed = -1;
        return;
    }
    if (_focused >= 0 && _focused < 8 && _focused != _previewed && main->GetTefuda(_focused) != -1) {
        _lastHandSlot = _previewed = _focused;
        input->PreviewSlot(_focused);
    }
}

}  // namespace koikoi

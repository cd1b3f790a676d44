/*
 * Once a frame the engine's input state decides which choice is open, and keys are tried before
 * the pointer. Hand choices run through LiftSlot, which marks a card, and PlaySlot, which hands it
 * to the engine and clears the mark; both share the lifted slot in _select. Field choices skip
 * that state and go straight to the engine as a position in its target list. Hit tests use the
 * screen rectangles that the view supplies.
 */
#include "game/GameInputController.h"

#include <SDL_keycode.h>

#include <exception>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/UiEvents.h"
#include "game/BoardServices.h"
#include "game/GameView.h"
#include "match/KoikoiMain.h"
#include "rules/Fuda.h"

namespace koikoi {

using namespace engine;
using InputState = KoikoiMain::InputState;
using TouchState = BoardTouch::State;

void GameInputController::Start() {
    if (!_gameView) _gameView = GetComponent<GameView>();
    if (!_gameView) _gameView = GetRuntime().FindObjectOfType<GameView>();
}

// A touch source given by the services replaces the real pointer completely; the two are never
// mixed.
BoardTouch GameInputController::CurrentTouch() const {
    if (_services.touch) return _services.touch();
    return PointerTouch(GetRuntime().GetInput());
}

// The view's rectangles count y from the bottom: on a screen 1080 pixels high, a pointer at y 100
// becomes 980.
Vec2 GameInputController::ToBottomUp(Vec2 position) const {
    return {position.x, static_cast<float>(GetRuntime().Screen().height) - position.y};
}

// The first slot that contains the point and still holds a card wins, so an emptied slot never
// hides a later one. Right and upper edges are excluded, which keeps a point on a shared border
// from matching both neighbours.
int GameInputController::GetSelect(Vec2 position) const {
    if (!_gameView || !_koikoiMain) return -1;
    const Vec2 p = ToBottomUp(position);
    const auto& rects = _gameView->GetScreenTefudaRects();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const Rect& r = rects[static_cast<size_t>(i)];
        if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height &&
            _koikoiMain->GetTefuda(i) != -1)
            return i;
    }
    return -1;
}

int GameInputController::GetSelectTarget(Vec2 position) const {
    if (!_gameView || !_koikoiMain) return -1;
    const Vec2 p = ToBottomUp(position);
    const auto& rects = _gameView->GetScreenBafudaRects();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const Rect& r = rects[static_cast<size_t>(i)];
        if (!(p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height)) continue;
        // Field slots that are not targets give -1 here, and the search goes on to the next
        // rectangle.
        const int index = _koikoiMain->FindTargetIndex(i);
        if (index != -1) return index;
    }
    return -1;
}

// Empty field slots hold -1 and must be skipped before the month is computed.
void GameInputController::ShowTakeBafuda(std::span<const int> bafudaList, int tefuda) {
    if (!_gameView) return;
    for (const int card : bafudaList) {
        if (card == -1) continue;
        if (Fuda::GetMonth(card) == Fuda::GetMonth(tefuda)) {
            _gameView->ShowGuide(card);
        } else {
            _gameView->HideGuide(card);
        }
    }
}

void GameInputController::HideTakeBafuda(std::span<const int> bafudaList, std::span<const int> ignore) {
    if (!_gameView) return;
    for (size_t slot = 0; slot < bafudaList.size(); ++slot) {
        const int card = bafudaList[slot];
        if (card == -1) continue;
        bool skip = false;
        // The ignore list holds slot numbers, not cards: {2, 5} keeps the outlines of whatever
        // lies in slots 2 and 5.
        for (const int s : ignore) skip = skip || s == static_cast<int>(slot);
        if (!skip) _gameView->HideGuide(card);
    }
}

// Returning early for the slot already lifted lets this run on every move of a finger without
// restarting anything. Slot -1 only lowers the current card. _select changes last, because the
// lowering step still needs the old slot.
void GameInputController::LiftSlot(int slot) {
    if (slot == _select) return;
    if (slot != -1) _gameView->SetSelected(_koikoiMain->GetTefuda(slot), slot, true);
    if (_select != -1) _gameView->SetSelected(_koikoiMain->GetTefuda(_select), _select, false);
    if (slot != -1) {
        const int card = _koikoiMain->GetTefuda(slot);
        if (card != -1) ShowTakeBafuda(_koikoiMain->GetBafudaList(), card);
    }
    _select = slot;
}

void GameInputController::PreviewSlot(int slot) {
    if (!_koikoiMain || slot < 0 || slot >= 8) return;
    if (const int card = _koikoiMain->GetTefuda(slot); card != -1) ShowTakeBafuda(_koikoiMain->GetBafudaList(), card);
}

void GameInputController::HandleTouch(Vec2 position) {
    LiftSlot(GetSelect(position));
}

// Slot -1 means that nothing is played: the lifted card goes down, the outlines fade and the
// selection is cleared. A card that is played is not lowered here; only a different lifted one is.
void GameInputController::PlaySlot(int slot) {
    if (slot != _select && _select != -1)
        _gameView->SetSelected(_koikoiMain->GetTefuda(_select), _select, false);
    if (slot != -1) {
        const auto hand = _koikoiMain->GetTefudaList(KoikoiMain::Player::Oneself);
        _gameView->DestoryGuide(std::span<const int>(hand));
        // The optional hook receives the slot before the engine acts on it.
        if (_services.saveInputTefuda) _services.saveInputTefuda(slot);
        _koikoiMain->SetKirifuda(slot, true);
    }
    const auto field = _koikoiMain->GetBafudaList();
    // Read after SetKirifuda, so that it reflects the card just played. With two targets their
    // outlines stay, showing the player what to choose between; otherwise every outline fades.
    if (_koikoiMain->GetTargetCount() == 2) {
        const std::vector<int> targets = _koikoiMain->GetTargetList();
        HideTakeBafuda(field, targets);
    } else {
        HideTakeBafuda(field);
    }
    _select = -1;
}

// A release during a pause counts as one outside the hand, so the card drops back unplayed.
void GameInputController::HandleRelease(Vec2 position) {
    PlaySlot(_pauseStatus ? -1 : GetSelect(position));
}

void GameInputController::HandleReleaseMulti(Vec2 position) {
    const int target = GetSelectTarget(position);
    if (target != -1) _koikoiMain->SetSelectTarget(target);
}

// Returns true when a key was used, and the pointer is then ignored for that frame. The state
// comes as an int because the header only forward-declares KoikoiMain and cannot name its nested
// enum.
bool GameInputController::HandleKeys(int inputState) {
    const Input& input = GetRuntime().GetInput();
    const auto state = static_cast<InputState>(inputState);
    if (state == InputState::SelectTefuda) {
        for (int i = 0; i < 8; ++i) {
            // SDL numbers the digit keys consecutively, so i = 0 to 7 covers 1 to 8. A digit for
            // an empty slot lifts nothing but still counts as used.
            if (!input.KeyDown(SDLK_1 + i) && !input.KeyDown(SDLK_KP_1 + i)) continue;
            if (_koikoiMain->GetTefuda(i) != -1) LiftSlot(i);
            return true;
        }
        if ((input.KeyDown(SDLK_RETURN) || input.KeyDown(SDLK_KP_ENTER)) && _select != -1 && !_pauseStatus) {
            PlaySlot(_select);
            return true;
        }
        return false;
    }
    if (state == InputState::SelectMultiTefuda || state == InputState::SelectMultiMekuri) {
        const bool left = input.KeyDown(SDLK_LEFT) || input.KeyDown(SDLK_1) || input.KeyDown(SDLK_KP_1);
        const bool right = input.KeyDown(SDLK_RIGHT) || input.KeyDown(SDLK_2) || input.KeyDown(SDLK_KP_2);
        // Neither side pressed, or both in the same frame, is no choice.
        if (left == right) return false;
        const std::vector<int> targets = _koikoiMain->GetTargetList();
        if (targets.size() != 2) return false;
        // Slots run column by column: the lower slot is the left one (the upper when they share a column).
        const int leftIndex = targets[0] <= targets[1] ? 0 : 1;
        // The engine wants an index into the target list, not a slot. With targets {7, 4}
        // leftIndex is 1, so Left picks index 1 (slot 4) and Right picks index 0 (slot 7).
        _koikoiMain->SetSelectTarget(left ? leftIndex : 1 - leftIndex);
        return true;
    }
    if (state == InputState::AddTouchCount) {
        if (input.KeyDown(SDLK_SPACE) || input.KeyDown(SDLK_RETURN) || input.KeyDown(SDLK_KP_ENTER)) {
            _koikoiMain->AddTouchCount();
            return true;
        }
    }
    return false;
}

// An exception costs only this frame's input: it is logged and does not reach the caller.
void GameInputController::Update() {
    try {
        UpdateInput();
    } catch (const std::exception& e) {
        Log::Warning(std::string("board input: ") + e.what());
    } catch (...) {
        Log::Warning("board input: unknown error");
    }
}

void GameInputController::UpdateInput() {
    if (!_koikoiMain || !_gameView) return;
    const InputState state = _koikoiMain->GetInputState();
    if (state != InputState::SelectTefuda) _touch = false;  // a touch must begin during the hand choice
    // The lifted slot is forgotten without a call to the view, so the next hand choice starts with
    // no selection.
    if (state == InputState::None) {
        _select = -1;
        return;
    }
    if (HandleKeys(static_cast<int>(state))) return;
    const BoardTouch touch = CurrentTouch();
    switch (state) {
        case InputState::SelectMultiTefuda:
        case InputState::SelectMultiMekuri:
            if (touch.state == TouchState::Up) HandleReleaseMulti(touch.pointerPosition);
            break;
        case InputState::SelectTefuda:
            if (touch.state == TouchState::Down) {
                // Leaving before _touch is set makes the later moves and the release of this touch
                // ignored as well.
                if (UiEvents::IsPointerOverUi(GetRuntime())) break;
                HandleTouch(touch.touchPosition);
                _touch = true;
            } else if (touch.state == TouchState::Move && _touch) {
                // Sliding along the hand moves the lift from card to card; only the release plays
                // one.
                HandleTouch(touch.touchPosition);
            } else if (touch.state == TouchState::Up && _touch) {
                HandleRelease(touch.pointerPosition);
                _touch = false;
            }
            break;
        case InputState::AddTouchCount:
            if (touch.state == TouchState::Up) _koikoiMain->AddTouchCount();
            break;
        case InputState::None:
            break;
    }
}

}  // namespace koikoi

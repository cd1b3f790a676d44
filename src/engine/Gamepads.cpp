/*
 * Turns SDL controller events into one combined button state and feeds Input only the changes.
 * HandleEvent keeps a Pad for each opened controller; button events take effect at once, while
 * axis events just store the stick position, which Update turns into d-pad directions. Both paths
 * end in Sync, which compares the union over the pads with _fed, the state last told to Input.
 * Open has to succeed before AttachVirtual can add the scripted pad, whose input comes back
 * through the same events.
 */
#include "engine/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "engine/Input.h"

namespace koikoi::engine {

namespace {

// The order up, down, left, right is shared by Pad::stick, _heldFor and _nextRepeat, so an index
// means the same direction in each of them.
constexpr int kDpad[4] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                          SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

int DpadIndex(int button) {
    for (int i = 0; i < 4; ++i)
        if (kDpad[i] == button) return i;
    return -1;
}

}  // namespace

bool Gamepads::Open(const std::filesystem::path& mappings) {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("No game controllers: ") + SDL_GetError());
        return false;
    }
    _open = true;
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing. Open still succeeds without
    // the file, since its mappings are only an addition.
    if (!mappings.empty() && std::filesystem::is_regular_file(mappings, ec)) {
        const int added = SDL_GameControllerAddMappingsFromFile(mappings.string().c_str());
        if (added < 0)
            Log::Warning("Controller mappings not read from " + mappings.string() + ": " + SDL_GetError());
        else
            Log::Info("Controller mappings read from " + mappings.string() + ": " + std::to_string(added));
    }
    return true;
}

void Gamepads::Close() {
    // Controllers are closed before their subsystem quits. The _open check below keeps SDL's init
    // count balanced when Close runs twice, as it does when the destructor follows an explicit
    // call.
    for (Pad& p : _pads) SDL_GameControllerClose(p.controller);
    _pads.clear();
    if (_virtual) {
        SDL_JoystickClose(_virtual);
        _virtual = nullptr;
    }
    if (_open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _open = false;
}

// The pointer goes into _pads, so it is valid only until a pad is added or removed.
Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
    for (Pad& p : _pads)
        if (p.id == id) return &p;
    return nullptr;
}

void Gamepads::Add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Controller could not be opened: ") + SDL_GetError());
        return;
    }
    // A device index shifts as devices come and go; the instance id stays with this connection and
    // is what later events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts the openings
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    _pads.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Controller connected: ") + (name ? name : "(unnamed)"));
}

void Gamepads::Remove(SDL_JoystickID id, Input& input) {
    const auto it = std::find_if(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.id == id; });
    if (it == _pads.end()) return;
    Log::Info("Controller disconnected");
    SDL_GameControllerClose(it->controller);
    // Erased before Sync, so that Held no longer counts this pad; a button also held on another
    // pad stays held.
    _pads.erase(it);
    Sync(input);  // what it held is let go
}

bool Gamepads::Held(int button) const {
    // Negative for buttons outside the d-pad, which then skip the stick test.
    const int dir = DpadIndex(button);
    for (const Pad& p : _pads)
        if (p.buttons[static_cast<size_t>(button)] || (dir >= 0 && p.stick[static_cast<size_t>(dir)]))
            return true;
    return false;
}

void Gamepads::Sync(Input& input) {
    for (int b = 0; b < kButtons; ++b) {
        const bool held = Held(b);
        // The stick joining a d-pad button already held changes nothing here, and the release
        // reaches Input only when the last holder lets go.
        if (held == _fed[static_cast<size_t>(b)]) continue;
        _fed[static_cast<size_t>(b)] = held;
        input.FeedPadButton(b, held);
        // Each new press starts the repeat clock afresh and so waits the full delay.
        if (const int dir = DpadIndex(b); dir >= 0) {
            _heldFor[static_cast<size_t>(dir)] = 0;
            _nextRepeat[static_cast<size_t>(dir)] = kRepeatDelay;
        }
    }
}

void Gamepads::HandleEvent(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the removal event below it is an instance id.
            Add(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* p = Find(e.cbutton.which); p && e.cbutton.button < kButtons) {
                p->buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
                Sync(input);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* p = Find(e.caxis.which)) {
                // The raw range is -32768 to 32767, so the lowest value falls slightly below -1
                // and needs the clamp.
                const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p->x = v;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p->y = v;
                if (std::abs(v) > kStickPress) input.NotePadUsed();
            }
            break;
        default:
            break;
    }
}

void Gamepads::Update(double delta, Input& input) {
    for (Pad& p : _pads) {
        // The main direction only, with hysteresis so a stick resting near the edge does not flicker.
        const bool horizontal = std::abs(p.x) >= std::abs(p.y);
        const float along = horizontal ? p.x : p.y;
        // Read before the directions are cleared: a stick already pushed keeps the lower
        // threshold. With x at 0 and y going -0.6, -0.4, -0.3, up is pressed, stays pressed, then
        // is let go.
        const bool wasPushed = p.stick[0] || p.stick[1] || p.stick[2] || p.stick[3];
        const bool pushed = std::abs(along) > (wasPushed ? kStickRelease : kStickPress);
        p.stick = {};
        // SDL's y axis grows downwards, so a negative y is up.
        if (pushed) p.stick[horizontal ? (along < 0 ? 2 : 3) : (along < 0 ? 0 : 1)] = true;
    }
    Sync(input);
    for (int dir = 0; dir < 4; ++dir) {
        const auto d = static_cast<size_t>(dir);
        if (!_fed[static_cast<size_t>(kDpad[dir])]) continue;
        _heldFor[d] += delta;
        // At most one repeat per Update. The deadline moves on from the previous deadline, not
        // from now, so repeats fall due at 0.4, 0.51 and 0.62 s whatever the frame length.
        if (_heldFor[d] >= _nextRepeat[d]) {
            _nextRepeat[d] += kRepeatInterval;
            input.FeedPadButton(kDpad[dir], true, true);
        }
    }
}

bool Gamepads::AttachVirtual() {
    if (_virtual) return true;
    if (!_open) return false;
    // A scripted run's window never has the keyboard focus, without which SDL drops pad events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "koikoi script pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        Log::Warning(std::string("The script's pad could not be attached: ") + SDL_GetError());
        return false;
    }
    // Attaching gives only a device index; setting buttons and axes needs an opened joystick. Add
    // opens its own controller handle when the device event arrives.
    _virtual = SDL_JoystickOpen(index);
    return _virtual != nullptr;
}

bool Gamepads::SetVirtualButton(int button, bool pressed) {
    return _virtual && SDL_JoystickSetVirtualButton(_virtual, button, pressed ? 1 : 0) == 0;
}

bool Gamepads::SetVirtualAxis(int axis, float value) {
    // The same scale as in HandleEvent: 0.5 becomes 16384, and 16384 / 32767 is just over
    // kStickPress.
    const auto raw = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    return _virtual && SDL_JoystickSetVirtualAxis(_virtual, axis, raw) == 0;
}

}  // namespace koikoi::engine

// Game controllers through SDL's game-controller API: every pad SDL knows (its built-in controller
// database, SDL_GAMECONTROLLERCONFIG, and `gamecontrollerdb.txt` in the data directory when there
// is one) is opened when it is plugged in and closed when it goes; several may be used at once.
//
// The pads' buttons reach Input as one set (held while held on any pad). The left stick pushed past
// its dead zone (half way; let go below 35 %) presses the d-pad button of its main direction, and a
// held d-pad direction repeats after 0.4 s every 0.11 s, as keys do, in the frame clock (so fixed-step
// runs repeat the same way every time).
//
// A script's pad events go through a virtual pad (SDL_JoystickAttachVirtualEx), attached on
// request: they arrive as the device events of a real controller.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <filesystem>
#include <vector>

namespace koikoi::engine {

class Input;

class Gamepads {
public:
    static constexpr int kButtons = SDL_CONTROLLER_BUTTON_MAX;
    static constexpr float kStickPress = 0.5f, kStickRelease = 0.35f;
    static constexpr double kRepeatDelay = 0.4, kRepeatInterval = 0.11;

    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() { Close(); }

    // Starts SDL's controller subsystem (false, with a log line, when it cannot: the game goes on
    // without pads) and reads extra mappings from `mappings` when that file exists.
    bool Open(const std::filesystem::path& mappings);
    void Close();
    // Device, button and axis events; everything else is ignored.
    void HandleEvent(const SDL_Event& e, Input& input);
    // Once a frame after the events: stick directions and d-pad repeats.
    void Update(double delta, Input& input);

    // The script's pad: attached on the first call (its device event follows at the next poll).
    bool AttachVirtual();
    // Presses or releases a button of the script's pad (false without one).
    bool SetVirtualButton(int button, bool pressed);
    // Moves an axis of the script's pad, -1 to 1 (false without one).
    bool SetVirtualAxis(int axis, float value);

    size_t Count() const { return _pads.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<bool, kButtons> buttons{};
        float x = 0, y = 0;           // left stick, -1 to 1
        std::array<bool, 4> stick{};  // up, down, left, right from the stick
    };
    Pad* Find(SDL_JoystickID id);
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id, Input& input);
    bool Held(int button) const;
    // Feeds Input the buttons whose combined state changed.
    void Sync(Input& input);

    bool _open = false;
    std::vector<Pad> _pads;
    std::array<bool, kButtons> _fed{};
    std::array<double, 4> _heldFor{}, _nextRepeat{};
    SDL_Joystick* _virtual = nullptr;
};

}  // namespace koikoi::engine

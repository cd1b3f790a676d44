// Timed input for deterministic runs (--script FILE): one event per line, at a frame number.
//
//     # comment                       blank lines and text after '#' are ignored
//     10 tap 640 360                  press at frame 10, release at frame 11
//     20 down 100 200                 press
//     21 move 150 200                 move (while pressed or not)
//     22 up 150 200                   release
//     30 drag 100 360 900 360 12      press, move over 12 frames (default 10), release on the last
//     40 key Escape                   key press at frame 40, release at frame 41 (SDL key names)
//     41 keydown Left                 key press only
//     42 keyup Left                   key release only
//     50 text Hello world             text input (the rest of the line)
//     60 wheel 0 -1                   mouse wheel
//     70 resize 1440 1080             window size in pixels (at least 960 x 540)
//     80 background                   the app goes to the background (pause notification)
//     81 foreground                   ... and comes back
//     82 lowmemory                    a low-memory warning
//     90 quit                         the user closes the app
//     95 pad a                        a controller button pressed at frame 95, released at 96
//     96 paddown dpright              ... pressed only (a held d-pad direction repeats)
//     97 padup dpright                ... released only
//     98 stick 0.8 0                  the left stick (x y, -1 to 1; 0 0 lets it go)
//
// Pad buttons have SDL's controller names (a b x y back guide start leftstick rightstick
// leftshoulder rightshoulder dpup dpdown dpleft dpright; lb, rb short for the shoulders). They
// go through a virtual controller, so they arrive as a real pad's device events.
//
// Coordinates are in the reference units of the 720-high UI canvas (0,0 top-left; a 16:9 screen is
// 1280 x 720 units). Frames count from 0, the first frame of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace koikoi::engine {

struct ScriptEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
        Wheel,
        Resize,
        Background,
        Foreground,
        LowMemory,
        Quit,
        PadDown,  // key: the SDL_GameControllerButton
        PadUp,
        Stick  // position: the left stick
    };
    std::int64_t frame = 0;
    Kind kind = Kind::PointerDown;
    Vec2 position;  // reference units (pointer), the wheel delta, or the window size (resize)
    std::int32_t key = 0;
    std::string text;
    int line = 0;  // source line, for messages
};

class InputScript {
public:
    struct Error {
        int line = 0;
        std::string message;  // "line 3: unknown command 'tapp'"
    };

    // Parses a whole script; on the first bad line returns its error and nothing else.
    static std::optional<InputScript> Parse(std::string_view text, Error& error);
    // Reads and parses a file; a missing file is an error too.
    static std::optional<InputScript> Load(const std::string& path, Error& error);

    // Events in frame order (lines of one frame in file order).
    const std::vector<ScriptEvent>& Events() const { return _events; }
    // Whether any event is a pad's (the run then attaches the script's pad at its start).
    bool UsesPad() const;

    // The events of `frame`, for a run that asks frame by frame in increasing order; `peek` leaves
    // them to be asked for again.
    template <class F>
    void ForFrame(std::int64_t frame, F&& apply, bool peek = false) {
        while (_cursor < _events.size() && _events[_cursor].frame < frame) ++_cursor;
        size_t i = _cursor;
        while (i < _events.size() && _events[i].frame == frame) apply(_events[i++]);
        if (!peek) _cursor = i;
    }

private:
    std::vector<ScriptEvent> _events;
    size_t _cursor = 0;
};

}  // namespace koikoi::engine

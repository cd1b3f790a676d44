// Where the window was and how it was shown, kept in "window.json" of the data directory so that the
// next start opens it the same way: its size and position (on the display it was on), maximised, and
// full screen (borderless, at the desktop's size).
//
//     {"display": 0, "x": 120, "y": 80, "width": 1600, "height": 900, "maximized": false,
//      "fullscreen": false}
//
// A missing or unreadable file gives nothing (the window opens centred at its default size); the
// file is written whole through a temporary file, so a crash never leaves half of one. Place() puts
// a remembered window back onto what the displays show now.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace koikoi::engine {

struct WindowState {
    int display = 0;  // index of the display the window's centre was on
    int x = 0, y = 0;  // top-left corner in desktop coordinates, of the window when not maximised
    int width = 0, height = 0;
    bool maximized = false;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;

    static constexpr const char* kFileName = "window.json";
    static std::optional<WindowState> Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const;
};

struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;  // the part of a display windows may use
};

// The window's rectangle for the displays there are now: on the remembered display if it still
// exists (else the first), at most as large as that display's usable area and at least
// minWidth x minHeight, moved so that all of it is on that area.
WindowState Place(WindowState state, const std::vector<DisplayArea>& displays, int minWidth, int minHeight);

}  // namespace koikoi::engine

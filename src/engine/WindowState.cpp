/*
 * Reads and writes the remembered window as a small JSON object and fits it to the current
 * displays. Load checks only the form of the numbers; whether the display exists and the rectangle
 * fits is left to Place, which needs the display list.
 */
#include "engine/WindowState.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace koikoi::engine {

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // turns away.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    WindowState s;
    const auto number = [&json](const char* key, int& out) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return false;
        const auto v = it->get<long long>();
        // Checked while still a long long, so the cast to int cannot overflow.
        if (v < -1'000'000 || v > 1'000'000) return false;
        out = static_cast<int>(v);
        return true;
    };
    if (!number("display", s.display) || !number("x", s.x) || !number("y", s.y) || !number("width", s.width) ||
        !number("height", s.height) || s.width <= 0 || s.height <= 0)
        return std::nullopt;
    s.maximized = json.value("maximized", false);
    s.fullscreen = json.value("fullscreen", false);
    return s;
}

bool WindowState::Save(const std::filesystem::path& file) const {
    const nlohmann::ordered_json json = {{"display", display}, {"x", x},
                                         {"y", y},             {"width", width},
                                         {"height", height},   {"maximized", maximized},
                                         {"fullscreen", fullscreen}};
    // Beside the target, so the rename stays within one directory.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << json.dump() << '\n')) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

WindowState Place(WindowState state, const std::vector<DisplayArea>& displays, int minWidth, int minHeight) {
    if (displays.empty()) return state;
    if (state.display < 0 || state.display >= static_cast<int>(displays.size())) {
        // That display is gone: the first one, centred.
        state.display = 0;
        const DisplayArea& d = displays.front();
        // May fall left of the area when the window is wider; the clamp below corrects that.
        state.x = d.x + (d.width - state.width) / 2;
        state.y = d.y + (d.height - state.height) / 2;
    }
    const DisplayArea& d = displays[static_cast<size_t>(state.display)];
    // The minimum is applied last, so it wins over a smaller display.
    state.width = std::max(std::min(state.width, d.width), minWidth);
    state.height = std::max(std::min(state.height, d.height), minHeight);
    // Needs the final width: on an area from 0 to 1920, a 1600 wide window at 500 moves to 320.
    // The inner max keeps the upper bound from dropping below the lower, which std::clamp
    // requires; an oversized window then starts at the area's left edge.
    state.x = std::clamp(state.x, d.x, std::max(d.x, d.x + d.width - state.width));
    state.y = std::clamp(state.y, d.y, std::max(d.y, d.y + d.height - state.height));
    return state;
}

}  // namespace koikoi::engine

/*
 * Turns the text of an input script into a list of timed events sorted by frame. Load reads a file
 * and hands its text to Parse, which cuts it into lines and gives each non-empty one to a
 * LineParser. The small word and number helpers eat that line from the front, and the command word
 * decides which events are appended. One command may append several events on different frames, so
 * the list is sorted once all lines are read. The first bad line ends parsing with an error and no
 * script.
 */
#include "engine/InputScript.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/CharConv.h"
#include "core/Resources.h"

namespace koikoi::engine {

namespace {

constexpr std::int64_t kMaxFrame = 1'000'000'000;
// Bounds the events one line can create: the longest drag adds 100,000 moves plus a press and a
// release.
constexpr int kMaxDragFrames = 100'000;
constexpr float kMinScriptWidth = 960, kMinScriptHeight = 540;

bool IsSpace(char c) {
    // '\r' counts as space so that files with CRLF line ends parse the same; '\n' can't occur here
    // because Parse splits on it.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the next word; `rest` keeps what follows (untrimmed at the front).
std::string_view NextWord(std::string_view& rest) {
    // At the end of the line the word comes back empty, which is how callers notice a missing
    // argument or an omitted optional one.
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest = rest.substr(end);
    return word;
}

bool ParseInt(std::string_view s, std::int64_t& out) {
    // The whole word must be used up, so "12x" fails, though `out` has already become 12 by then.
    // Use `out` only after a true result.
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan", so the finite check is what keeps them out of positions
    // and range tests.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Reads one line's arguments from left to right, with `rest` shrinking as words are taken. It
// views the script text and must not outlive it. After a false result `error` holds the full
// message.
struct LineParser {
    int line;
    std::string_view rest;
    std::string error;

    bool Fail(std::string message) {
        error = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    bool Numbers(std::string_view command, int count, float* out, std::string_view usage) {
        // `out` needs room for `count` values. Words after the last number stay in `rest`, for an
        // optional argument or for End to reject.
        for (int i = 0; i < count; ++i) {
            const std::string_view word = NextWord(rest);
            if (word.empty() || !ParseFloat(word, out[i]))
                return Fail("'" + std::string(command) + "' needs " + std::string(usage));
        }
        return true;
    }

    bool End(std::string_view command) {
        if (!Trim(rest).empty())
            return Fail("unexpected '" + std::string(Trim(rest)) + "' after '" + std::string(command) + "'");
        return true;
    }
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, Error& error) {
    InputScript script;
    int lineNumber = 0;
    for (size_t pos = 0; pos < text.size();) {
        ++lineNumber;
        size_t newline = text.find('\n', pos);
        if (newline == std::string_view::npos) newline = text.size();
        std::string_view line = text.substr(pos, newline - pos);
        // For a last line without a newline this lands one past the end of the text, which ends
        // the loop.
        pos = newline + 1;
        // The comment is cut before the command is known, so '#' can't be typed by a script: "50
        // text a # b" yields just "a".
        const size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        LineParser p{lineNumber, line, {}};
        // The ignored parameter lets a p.Fail(...) call stand as the argument: it runs first and
        // fills p.error, which the body then reads. Pass false when Numbers or End has already set
        // the error.
        auto fail = [&](bool) {
            error = {lineNumber, p.error};
            return std::optional<InputScript>();
        };
        const std::string_view frameWord = NextWord(p.rest);
        std::int64_t frame = 0;
        if (!ParseInt(frameWord, frame) || frame < 0 || frame > kMaxFrame)
            return fail(p.Fail("frame number expected, found '" + std::string(frameWord) + "'"));
        const std::string_view command = NextWord(p.rest);
        if (command.empty()) return fail(p.Fail("command expected after the frame number"));

        // The returned reference is good only until the next add, which may reallocate the vector,
        // so callers set key or text on it at once.
        auto add = [&](std::int64_t f, ScriptEvent::Kind kind, Vec2 pos = {}) -> ScriptEvent& {
            ScriptEvent e;
            e.frame = f;
            e.kind = kind;
            e.position = pos;
            e.line = lineNumber;
            script._events.push_back(std::move(e));
            return script._events.back();
        };
        using K = ScriptEvent::Kind;
        float v[5] = {};
        if (command == "tap") {
            if (!p.Numbers(command, 2, v, "x y") || !p.End(command)) return fail(false);
            add(frame, K::PointerDown, {v[0], v[1]});
            add(frame + 1, K::PointerUp, {v[0], v[1]});
        } else if (command == "down" || command == "move" || command == "up") {
            if (!p.Numbers(command, 2, v, "x y") || !p.End(command)) return fail(false);
            add(frame,
                command == "down"   ? K::PointerDown
                : command == "move" ? K::PointerMove
                                    : K::PointerUp,
                {v[0], v[1]});
        } else if (command == "drag") {
            if (!p.Numbers(command, 4, v, "x1 y1 x2 y2 [frames]")) return fail(false);
            // ParseInt isn't called when the count is left out, so this default survives.
            std::int64_t frames = 10;
            const std::string_view count = NextWord(p.rest);
            if (!count.empty() && (!ParseInt(count, frames) || frames < 1 || frames > kMaxDragFrames))
                return fail(p.Fail("'drag' frame count must be a whole number from 1 to " +
                                   std::to_string(kMaxDragFrames)));
            if (!p.End(command)) return fail(false);
            const Vec2 from{v[0], v[1]}, to{v[2], v[3]};
            add(frame, K::PointerDown, from);
            // Moves start one frame after the press. "30 drag 100 360 900 360 12" presses at x 100
            // on frame 30, is at x 300 on frame 33 (t = 3/12) and reaches x 900 on frame 42, where
            // the release follows the last move.
            for (std::int64_t k = 1; k <= frames; ++k)
                add(frame + k, K::PointerMove,
                    Lerp(from, to, static_cast<float>(k) / static_cast<float>(frames)));
            add(frame + frames, K::PointerUp, to);
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            // Takes the rest of the line rather than one word, because SDL key names such as "Left
            // Shift" contain spaces.
            const std::string name(Trim(p.rest));
            if (name.empty()) return fail(p.Fail("'" + std::string(command) + "' needs a key name"));
            const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            if (key == SDLK_UNKNOWN) return fail(p.Fail("unknown key '" + name + "'"));
            if (command != "keyup") add(frame, K::KeyDown).key = key;
            // The full "key" form releases one frame later, while a lone "keyup" acts on the frame
            // given.
            if (command != "keydown") add(command == "key" ? frame + 1 : frame, K::KeyUp).key = key;
        } else if (command == "pad" || command == "paddown" || command == "padup") {
            const std::string name(Trim(p.rest));
            if (name.empty()) return fail(p.Fail("'" + std::string(command) + "' needs a button name"));
            const std::string sdlName = name == "lb" ? "leftshoulder" : name == "rb" ? "rightshoulder" : name;
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(sdlName.c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID) return fail(p.Fail("unknown pad button '" + name + "'"));
            if (command != "padup") add(frame, K::PadDown).key = button;
            if (command != "paddown") add(command == "pad" ? frame + 1 : frame, K::PadUp).key = button;
        } else if (command == "stick") {
            if (!p.Numbers(command, 2, v, "x y") || !p.End(command)) return fail(false);
            if (std::abs(v[0]) > 1 || std::abs(v[1]) > 1) return fail(p.Fail("'stick' needs x and y from -1 to 1"));
            add(frame, K::Stick, {v[0], v[1]});
        } else if (command == "text") {
            // Spaces inside the text are kept, those around it are lost.
            const std::string_view rest = Trim(p.rest);
            if (rest.empty()) return fail(p.Fail("'text' needs the text to type"));
            add(frame, K::Text).text = std::string(rest);
        } else if (command == "wheel") {
            if (!p.Numbers(command, 2, v, "dx dy") || !p.End(command)) return fail(false);
            add(frame, K::Wheel, {v[0], v[1]});
        } else if (command == "resize") {
            if (!p.Numbers(command, 2, v, "width height") || !p.End(command)) return fail(false);
            if (v[0] < kMinScriptWidth || v[1] < kMinScriptHeight || v[0] > 16384 || v[1] > 16384 ||
                v[0] != std::floor(v[0]) || v[1] != std::floor(v[1]))
                return fail(p.Fail("'resize' needs whole sizes of at least 960 x 540"));
            add(frame, K::Resize, {v[0], v[1]});
        } else if (command == "background" || command == "foreground" || command == "lowmemory" ||
                   command == "quit") {
            if (!p.End(command)) return fail(false);
            add(frame, command == "background"   ? K::Background
                       : command == "foreground" ? K::Foreground
                       : command == "lowmemory"  ? K::LowMemory
                                                 : K::Quit);
        } else {
            return fail(p.Fail("unknown command '" + std::string(command) +
                               "' (tap, down, move, up, drag, key, keydown, keyup, text, wheel, resize, "
                               "background, foreground, lowmemory, quit, pad, paddown, padup, stick)"));
        }
    }
    // Lines may come in any frame order, and a tap or drag reaches into later frames. ForFrame
    // needs ascending frames. The sort must be stable so that events of one frame keep their
    // order, such as a drag's last move before its release.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

bool InputScript::UsesPad() const {
    return std::any_of(_events.begin(), _events.end(), [](const ScriptEvent& e) {
        return e.kind == ScriptEvent::Kind::PadDown || e.kind == ScriptEvent::Kind::PadUp ||
               e.kind == ScriptEvent::Kind::Stick;
    });
}

std::optional<InputScript> InputScript::Load(const std::string& path, Error& error) {
    std::error_code ec;
    // The error_code overload doesn't throw; a path that doesn't exist gives false here and is
    // reported by the read below.
    if (std::filesystem::is_directory(path, ec)) {
        error = {0, path + " is a directory, not a script file"};
        return std::nullopt;
    }
    const auto text = Resources::ReadFile(path);
    if (!text) {
        error = {0, "cannot read the script file " + path};
        return std::nullopt;
    }
    auto script = Parse(*text, error);
    if (!script) error.message = path + ": " + error.message;
    return script;
}

}  // namespace koikoi::engine

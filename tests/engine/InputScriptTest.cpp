/*
 * Parses small input scripts and compares the resulting events with what the script's lines should
 * expand to. The path under test runs from text through Parse, or from a file through Load, to a
 * list of events with frame numbers, which ForFrame then hands to a callback frame by frame. Parse
 * and Load return an empty result on failure and put the reason in an Error that the caller passes
 * in, so a result has to be tested before its events are read.
 */
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "engine/InputScript.h"

namespace koikoi::engine {
namespace {

using K = ScriptEvent::Kind;

// Keeps the frame and kind of an event and drops its payload, in the script's own event order, so
// that one comparison checks the count, the timing and the sequence together.
std::vector<std::pair<std::int64_t, K>> Summary(const InputScript& s) {
    std::vector<std::pair<std::int64_t, K>> out;
    for (const auto& e : s.Events()) out.emplace_back(e.frame, e.kind);
    return out;
}

TEST(InputScript, CommandsExpandToTimedEvents) {
    InputScript::Error error;
    // The text also covers blank lines, comments, a carriage return before the newline and a last
    // line without a newline.
    const auto script = InputScript::Parse(
        "# a comment\n"
        "\n"
        "10 tap 640 360   # trailing comment\r\n"
        "5 key Escape\n"
        "20 drag 0 0 100 50 2\n"
        "30 text こんにちは world\n"
        "31 wheel 0 -1\n"
        "32 keydown Left\n"
        "33 keyup Left\n"
        "34 resize 1440 1080\n"
        "35 background\n"
        "35 foreground\n"
        "36 lowmemory\n"
        "40 quit\n"
        "41 pad a\n"
        "42 paddown lb\n"
        "43 padup dpright\n"
        "44 stick 0.5 -1",
        error);
    ASSERT_TRUE(script) << error.message;
    using Events = std::vector<std::pair<std::int64_t, K>>;
    // Events come out by frame, not by line: the key at 5 stands before the tap at 10 although its
    // line comes later. Within a frame the order of the lines holds, so at 42 the release of "41
    // pad a" precedes the press of "42 paddown lb".
    EXPECT_EQ(Summary(*script), (Events{{5, K::KeyDown},
                                        {6, K::KeyUp},
                                        {10, K::PointerDown},
                                        {11, K::PointerUp},
                                        {20, K::PointerDown},
                                        {21, K::PointerMove},
                                        {22, K::PointerMove},
                                        {22, K::PointerUp},
                                        {30, K::Text},
                                        {31, K::Wheel},
                                        {32, K::KeyDown},
                                        {33, K::KeyUp},
                                        {34, K::Resize},
                                        {35, K::Background},
                                        {35, K::Foreground},
                                        {36, K::LowMemory},
                                        {40, K::Quit},
                                        {41, K::PadDown},
                                        {42, K::PadUp},
                                        {42, K::PadDown},
                                        {43, K::PadUp},
                                        {44, K::Stick}}));
    const auto& e = script->Events();
    EXPECT_EQ(e[0].key, SDLK_ESCAPE);
    EXPECT_EQ(e[2].position, (Vec2{640, 360}));
    // The drag from (0, 0) to (100, 50) takes 2 frames, so its first move, at frame 21, is
    // halfway: (50, 25).
    EXPECT_EQ(e[5].position, (Vec2{50, 25}));
    EXPECT_EQ(e[8].text, "こんにちは world");
    // A resize carries its width and height in the position field, as a stick event carries its x
    // and y.
    EXPECT_EQ(e[12].position, (Vec2{1440, 1080}));
    EXPECT_EQ(e[17].key, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(e[18].key, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(e[19].key, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(e[20].key, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(e[21].position, (Vec2{0.5f, -1}));
    EXPECT_TRUE(script->UsesPad());
    EXPECT_FALSE(InputScript::Parse("1 tap 2 3", error)->UsesPad());
}

TEST(InputScript, MalformedLinesGiveTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"tap 1 2", "line 1: frame number expected, found 'tap'"},
             Case{"\n-3 tap 1 2", "line 2: frame number expected, found '-3'"},
             Case{"1 tapp 1 2", "line 1: unknown command 'tapp'"},
             Case{"1 tap 1", "line 1: 'tap' needs x y"},
             Case{"1 tap 1 y", "line 1: 'tap' needs x y"},
             Case{"1 tap 1 2 3", "line 1: unexpected '3' after 'tap'"},
             Case{"1 drag 0 0 1 1 0", "line 1: 'drag' frame count must be a whole number"},
             Case{"1 key NoSuchKey", "line 1: unknown key 'NoSuchKey'"},
             Case{"1 key", "line 1: 'key' needs a key name"},
             Case{"1 text", "line 1: 'text' needs the text to type"},
             Case{"7", "line 1: command expected after the frame number"},
             Case{"1 tap nan 2", "line 1: 'tap' needs x y"},
             Case{"1 resize 800 600", "line 1: 'resize' needs whole sizes of at least 960 x 540"},
             Case{"1 resize 1000", "line 1: 'resize' needs width height"},
             Case{"1 quit now", "line 1: unexpected 'now' after 'quit'"},
             Case{"1 pad z", "line 1: unknown pad button 'z'"},
             Case{"1 paddown", "line 1: 'paddown' needs a button name"},
             Case{"1 stick 1.5 0", "line 1: 'stick' needs x and y from -1 to 1"},
             Case{"1 stick 0", "line 1: 'stick' needs x y"},
         }) {
        InputScript::Error error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        // A substring is enough, so a message may hold more text around the expected part.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " -> " << error.message;
    }
}

TEST(InputScript, MissingFileIsAnError) {
    InputScript::Error error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.message.find("cannot read"), std::string::npos);
}

TEST(InputScript, ForFrameHandsOutEachFrameOnce) {
    InputScript::Error error;
    auto script = InputScript::Parse("2 tap 1 1\n2 key A\n", error);
    ASSERT_TRUE(script);
    int seen = 0;
    // Both commands last two frames: press at 2 and release at 3 for the tap and for the key,
    // hence four calls. Frames 0, 1 and 4 give nothing.
    for (std::int64_t f = 0; f < 5; ++f) script->ForFrame(f, [&](const ScriptEvent&) { ++seen; });
    EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace koikoi::engine

/*
 * Checks that a window's remembered placement survives a round trip through a real file, and that
 * it is fitted to the displays present at start. The first test uses one scratch file throughout:
 * absent, then saved, then overwritten with bad content. The second is pure arithmetic on literal
 * display areas and touches no disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/WindowState.h"

namespace koikoi::engine {
namespace {

namespace fs = std::filesystem;

TEST(WindowState, SavedAndLoadedWholeDamagedFilesGiveNothing) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("koikoi-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / WindowState::kFileName;
    EXPECT_FALSE(WindowState::Load(file)) << "no file yet";
    const WindowState state{1, -1800, 40, 1500, 900, true, false};
    ASSERT_TRUE(state.Save(file));
    EXPECT_EQ(WindowState::Load(file), state);
    EXPECT_FALSE(fs::exists(dir / "window.json.tmp"));
    // Incomplete JSON, missing keys, a zero width, a string for a number and a width beyond 32
    // bits must each reject the whole file.
    for (const char* bad : {"", "{", "[]", R"({"x": 1})", R"({"display":0,"x":0,"y":0,"width":0,"height":5})",
                            R"({"display":0,"x":"a","y":0,"width":9,"height":5})",
                            R"({"display":0,"x":0,"y":0,"width":99999999999,"height":5})"}) {
        // The temporary stream truncates the file, then closes at the semicolon, so Load sees the
        // full text.
        std::ofstream(file) << bad;
        EXPECT_FALSE(WindowState::Load(file)) << bad;
    }
    fs::remove_all(dir);
}

// Back onto the displays there are now: on its own display, clamped into what is visible there.
TEST(WindowState, PlacedOnTheDisplayItWasOnAndKeptVisible) {
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1040}, {1920, 0, 2560, 1400}};
    struct Case {
        const char* what;
        WindowState remembered;
        std::vector<DisplayArea> displays;
        WindowState placed;
    };
    for (const Case& c : {
             // The second display spans x 1920 to 4480, so a 1600 wide window goes no further
             // right than 2880.
             Case{"as it was", {1, 2100, 100, 1600, 900}, two, {1, 2100, 100, 1600, 900}},
             Case{"partly off the right edge", {1, 4000, 100, 1600, 900}, two, {1, 2880, 100, 1600, 900}},
             Case{"above the top", {0, 10, -300, 1280, 720}, two, {0, 10, 0, 1280, 720}},
             Case{"larger than the display", {0, 0, 0, 3000, 2000}, two, {0, 0, 0, 1920, 1040}},
             Case{"its display is gone", {1, 2100, 100, 1280, 720}, {two[0]}, {0, 320, 160, 1280, 720}},
             Case{"a display smaller than the least size", {0, 0, 0, 1280, 720}, {{0, 0, 800, 600}},
                  {0, 0, 0, 960, 600}},
         }) {
        // The least size, 960 by 540, wins over the display's: on 800 by 600 the width becomes
        // 960, the height 600.
        EXPECT_EQ(Place(c.remembered, c.displays, 960, 540), c.placed) << c.what;
    }
}

}  // namespace
}  // namespace koikoi::engine

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/Log.h"

namespace koikoi {
namespace {

// A thread logs while captures come and go on another: a capture sees only lines from its own
// lifetime and is never called once destroyed (under ASan a late call is a use after free).
TEST(Log, CapturesComeAndGoWhileAnotherThreadLogs) {
    Log::SetConsole(false);
    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    std::thread writer([&] {
        while (!stop) {
            Log::Info("from the worker");
            ++written;
        }
    });
    while (written == 0) std::this_thread::yield();
    for (int i = 0; i < 2000; ++i) {
        LogCapture capture;
        Log::Info("from the test");
        EXPECT_EQ(capture.Count("from the test"), 1);
    }
    stop = true;
    writer.join();
    Log::SetConsole(true);
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The log file is private like the stores: it and its missing directories are owner-only whatever
// the umask, and a symbolic link planted in its place is refused, never appended through.
TEST(Log, TheFileIsOwnerOnlyAndASymbolicLinkInItsPlaceIsRefused) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("koikoi-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const mode_t saved = ::umask(0);
    ASSERT_TRUE(Log::OpenFile(dir / "data" / "koikoi.log"));
    Log::Info("into the file");
    Log::CloseFile();
    ::umask(saved);
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "data" / "koikoi.log").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(Contents(dir / "data" / "koikoi.log").find("INFO into the file\n"), std::string::npos);

    std::ofstream(dir / "target") << "kept\n";
    fs::create_symlink(dir / "target", dir / "planted.log");
    EXPECT_FALSE(Log::OpenFile(dir / "planted.log"));
    Log::Info("nowhere but the console");
    EXPECT_EQ(Contents(dir / "target"), "kept\n");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace koikoi

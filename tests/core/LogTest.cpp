#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace koikoi

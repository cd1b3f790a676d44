// System information captured once on the main thread, so that code on other threads can read it
// without calling the platform: the main thread's id, the application's version and two directories.
#pragma once

#include <string>

namespace koikoi {

class AppSystemThreadSafe {
public:
    // Runs once; later calls return at once. The persistent-data path is the engine's data directory
    // when a runtime exists, the temporary-cache path a "koikoi" folder in the system's temp folder.
    static void Initialize();
    static bool IsInitialized();

    static int MainThreadId();
    static const std::string& AppVersion();
    // Read before Initialize: logs "Not call Initialize", initialises, then answers.
    static const std::string& PersistentDataPath();
    static const std::string& TemporaryCachePath();

    // Forgets everything (tests).
    static void ResetForTests();
};

}  // namespace koikoi

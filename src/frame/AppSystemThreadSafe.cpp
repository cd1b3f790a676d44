/*
 * Keeps one process-wide record of start-up facts and hands out references to its strings.
 * Initialize fills the record and sets the atomic flag last. The two path getters check that flag
 * and initialise on demand, while the getters for the thread id and version return whatever is
 * there: 0 and an empty string before that.
 */
#include "frame/AppSystemThreadSafe.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

#include "core/Log.h"
#include "engine/Runtime.h"

#ifndef KOIKOI_VERSION
#define KOIKOI_VERSION "0.0.0"
#endif

namespace koikoi {

namespace {

struct SystemInfo {
    std::atomic<bool> initialized{false};
    int mainThreadId = 0;
    std::string appVersion;
    std::string persistentDataPath;
    std::string temporaryCachePath;
};

SystemInfo& Info() {
    static SystemInfo info;
    return info;
}

std::string CurrentDataDir() {
    if (engine::Runtime::HasCurrent()) {
        const auto& dir = engine::Runtime::Current().DataDir();
        if (!dir.empty()) return dir.string();
    }
    // The error-code form keeps a failing lookup from throwing; the result is then an empty
    // string.
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

std::string TempDir() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    return (dir / "koikoi").string();
}

void EnsureInitialized() {
    if (!Info().initialized.load()) {
        Log::Warning("Not call Initialize");
        AppSystemThreadSafe::Initialize();
    }
}

}  // namespace

void AppSystemThreadSafe::Initialize() {
    SystemInfo& info = Info();
    if (info.initialized.load()) return;
    // The calling thread counts as the main one. The mask keeps the low 31 bits of the hash, so
    // the int is never negative: 0x80000005 becomes 5.
    info.mainThreadId =
        static_cast<int>(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7fffffff);
    info.appVersion = KOIKOI_VERSION;
    info.persistentDataPath = CurrentDataDir();
    info.temporaryCachePath = TempDir();
    // Stored last, so a thread that sees true also sees the fields written above.
    info.initialized.store(true);
}

bool AppSystemThreadSafe::IsInitialized() {
    return Info().initialized.load();
}

int AppSystemThreadSafe::MainThreadId() {
    return Info().mainThreadId;
}

const std::string& AppSystemThreadSafe::AppVersion() {
    return Info().appVersion;
}

const std::string& AppSystemThreadSafe::PersistentDataPath() {
    EnsureInitialized();
    return Info().persistentDataPath;
}

const std::string& AppSystemThreadSafe::TemporaryCachePath() {
    EnsureInitialized();
    return Info().temporaryCachePath;
}

void AppSystemThreadSafe::ResetForTests() {
    SystemInfo& info = Info();
    info.initialized.store(false);
    info.mainThreadId = 0;
    info.appVersion.clear();
    info.persistentDataPath.clear();
    info.temporaryCachePath.clear();
}

}  // namespace koikoi

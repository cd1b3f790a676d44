// Stored data damaged between two runs: the next run starts through the real start-up, the damaged
// bytes are kept aside unchanged (a record's value in the store, or the whole database file moved
// aside), the auto-player plays a whole game on the records that still read and defaults for the rest,
// the run quits (which saves), and the next start finds what this run saved. Each run is a fresh child
// process, as a new start of the game is.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "app/koikoi/GameScenes.h"
#include "core/Log.h"
#include "data/Base64.h"
#include "data/PreferencesStore.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/Runtime.h"
#include "frame/ScreenScenes.h"
#include "game/GameScene.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/TitleAutoplay.h"
#include "meta/gacha/autoplay/PrintDrawAutoplay.h"

namespace koikoi {
namespace {

namespace fs = std::filesystem;

// What a run did, sent from the child to the test.
struct Outcome {
    bool quit = false;  // the auto-player ended the run after its game
    int gamesFinished = 0;
    bool loadSuccess = true;
    int startCount = -1;
    int playCount = -1;
    char failure[240] = {};
};

// One run of the game on `dir`: boot, one game with the auto-player, quit. Runs in the child.
Outcome PlayOneGame(const fs::path& dir) {
    Outcome out;
    app::RegisterGameScenes();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // Pictures load through the renderer; nothing is drawn, which keeps a whole game short.
        engine::Runtime rt;
        rt.SetGraphics(engine::Graphics(renderer));
        rt.SetDataDir(dir);
        rt.SetLanguage(SystemLanguage::English);
        engine::ScreenInfo& screen = rt.Screen();
        screen.width = screen.windowWidth = 1280;
        screen.height = screen.windowHeight = 720;
        rt.GetInput().SetReferenceScale(screen.ReferenceScale());
        app::InstallRuntimeServices(rt);
        autoplay::AutoplayOptions options;
        options.enabled = true;
        options.games = 1;
        options.seed = 5;
        SetGameStartTime(1'800'000'000);
        autoplay::InstallAutoplay(rt, options);
        autoplay::InstallPrintDrawAutoplay({});
        autoplay::AddTitleScreenHandlers();
        if (rt.Scenes().Load(SceneName::Boot)) {
            for (int frame = 0; frame < 60 * 60 * 30 && !rt.QuitRequested(); ++frame) {
                rt.GetInput().BeginFrame();
                rt.Tick(1.0 / 60);
            }
        }
        out.quit = rt.QuitRequested();
        rt.Shutdown();  // the quit: saves all data
        rt.InvalidateGraphics();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    const auto& report = autoplay::AutoplayDriver::LastReport();
    out.gamesFinished = report.gamesFinished;
    if (report.failure) std::snprintf(out.failure, sizeof out.failure, "%s", report.failure->c_str());
    SaveDataManager& m = SaveDataManager::Instance();
    out.loadSuccess = m.IsLoadSuccess();
    out.startCount = m.OptionData().StartCount;
    out.playCount = m.RecordsData().PlayCount;
    SaveStorage::Close();
    return out;
}

// PlayOneGame in a child process.
Outcome PlayInChild(const fs::path& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Log::SetConsole(false);
        const Outcome out = PlayOneGame(dir);
        const bool sent = ::write(fds[1], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
        ::_exit(sent ? 0 : 3);
    }
    ::close(fds[1]);
    Outcome out;
    std::snprintf(out.failure, sizeof out.failure, "the run crashed or sent nothing");
    Outcome received;
    if (pid > 0 && ::read(fds[0], &received, sizeof received) == static_cast<ssize_t>(sizeof received))
        out = received;
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return out;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

class DamagedDataPlayTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("koikoi-damaged-play-" + std::to_string(::getpid()));

    DamagedDataPlayTest() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~DamagedDataPlayTest() override { fs::remove_all(root); }

    // The records an earlier run left: seven starts, five games played.
    static void StoreEarlierRun(const fs::path& dir) {
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir));
        SaveDataManager& m = SaveDataManager::Instance();
        m.OptionData().StartCount = 7;
        m.RecordsData().PlayCount = 5;
        m.SaveAllData();
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
    }

    static std::map<std::string, std::string> StoredValues(const fs::path& dir) {
        PreferencesStore store(dir);
        std::map<std::string, std::string> values;
        for (int i = 1; i <= 5; ++i)
            if (auto v = store.GetString("temp" + std::to_string(i))) values["temp" + std::to_string(i)] = *v;
        return values;
    }
    static void SetStored(const fs::path& dir, const std::string& key, const std::string& value) {
        PreferencesStore store(dir);
        store.SetString(key, value);
        store.Save();
    }
};

TEST_F(DamagedDataPlayTest, TheDamagedBytesAreKeptAsideAndAWholeGameIsSaved) {
    Log::SetConsole(false);
    const fs::path file = PreferencesStore::kFileName;
    // A value that is valid Base64 but no cipher text of this build's key.
    const std::string otherKey = Base64::Encode(AsBytes(RandomBytes(96, 3)));
    struct Case {
        const char* what;
        // Damages the intact store in the directory; "" damages the whole file.
        std::string key;
        std::function<std::string(const std::string&)> damage;  // of the file's or the value's bytes
        // Afterwards: 1 when the options (or the records) started from their defaults, else 8 (or 6).
        int startCount, playCount;
    };
    const Case cases[] = {
        {"the store's file truncated", "", [](const std::string& s) { return s.substr(0, s.size() / 2); }, 1,
         1},
        {"the store's file overwritten with random bytes", "",
         [](const std::string& s) { return RandomBytes(s.size(), 1); }, 1, 1},
        {"the options record: random bytes", "temp1", [](const std::string&) { return RandomBytes(300, 2); },
         1, 6},
        {"the achievements record: truncated", "temp2",
         [](const std::string& s) { return s.substr(0, s.size() / 2 + 1); }, 8, 6},
        {"the records record: another key's cipher text", "temp3",
         [&](const std::string&) { return otherKey; }, 8, 1},
        {"the interrupted game: truncated", "temp4",
         [](const std::string& s) { return s.substr(0, s.size() - 5); }, 8, 6},
        {"the collection: another key's cipher text", "temp5", [&](const std::string&) { return otherKey; },
         8, 6},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = root / std::to_string(++n);
        StoreEarlierRun(dir);
        if (HasFatalFailure()) return;
        std::string before;
        if (c.key.empty()) {
            before = c.damage(ReadFile(dir / file));
            WriteFile(dir / file, before);
        } else {
            SetStored(dir, c.key, c.damage(StoredValues(dir).at(c.key)));
            before = StoredValues(dir).at(c.key);
        }

        const Outcome run = PlayInChild(dir);
        EXPECT_STREQ(run.failure, "");
        EXPECT_TRUE(run.loadSuccess) << "saving goes on";
        EXPECT_TRUE(run.quit) << "the auto-player did not finish its game";
        EXPECT_EQ(run.gamesFinished, 1);
        EXPECT_EQ(run.startCount, c.startCount) << "this start is counted on the options it had";
        EXPECT_EQ(run.playCount, c.playCount) << "the game is counted on the records it had";

        if (c.key.empty()) {
            std::vector<fs::path> aside;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().filename().string().rfind("preferences.sqlite3.damaged-", 0) == 0 &&
                    e.path().filename().string().find("-wal") == std::string::npos &&
                    e.path().filename().string().find("-shm") == std::string::npos)
                    aside.push_back(e.path());
            ASSERT_EQ(aside.size(), 1u) << "the damaged file was not moved aside";
            EXPECT_TRUE(ReadFile(aside[0]) == before) << "the damaged file was changed";
        } else {
            PreferencesStore store(dir);
            const auto kept = store.KeysWithPrefix(c.key + ".damaged.");
            ASSERT_EQ(kept.size(), 1u) << "the damaged value was not kept aside";
            EXPECT_TRUE(store.GetString(kept[0]) == before) << "the damaged value was changed";
        }
        // What the run saved is what the next start finds.
        SaveDataManager::ResetInstance();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir));
        EXPECT_EQ(SaveDataManager::Instance().OptionData().StartCount, c.startCount);
        EXPECT_EQ(SaveDataManager::Instance().RecordsData().PlayCount, c.playCount);
        EXPECT_TRUE(SaveDataManager::Instance().Problems().empty());
        SaveStorage::Close();
        SaveDataManager::ResetInstance();
    }
}

}  // namespace
}  // namespace koikoi

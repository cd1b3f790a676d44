// The "Game" scene's frame times at 1280 x 720: the real game, from the start-up straight into a new
// game, played by the auto-player (the same taps a player makes) with frames of 1/60 s, unpaced.
// Every frame's wall time (input, update, render and present: App::RunFrame without its pacing) is
// kept, from the first frame of the game shown on; the counters are its median, 99th percentile and
// maximum, and the maximum over the frames in which the save data was committed to storage.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/dev/bench/game/game_bench
//
// Under X (DISPLAY set, for example by xvfb-run) the window is a real X window and OpenGL draws
// through GLX; without a display SDL's offscreen driver is used (OpenGL through EGL when it has it).
// cpu_* are the same frames' CPU time over all of the process's threads (OpenGL's rasteriser threads
// included): on a loaded machine the wall times include waiting for a core, these do not.
// KOIKOI_GAME_BENCH_FRAMES=N measures N frames instead (profiling runs);
// KOIKOI_GAME_BENCH_CSV=PREFIX writes every frame's times to PREFIX-RENDERER.csv.
// "OpenGL" asks for the opengl render driver, "Software" for SDL's software renderer. The games are
// the same every run (fixed start time, fixed auto-player seed, fresh data directory).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FrameSamples.h"
#include "app/koikoi/GameScenes.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/App.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/FreshProcess.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/StartGameController.h"
#include "frame/TransitionSceneManager.h"
#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/TitleAutoplay.h"
#include "meta/AchievementManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"

namespace koikoi {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kGameStartTime = 1'800'000'000;  // the same deals every run
constexpr int kMaxFramesToGame = 600;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the commits of the preferences store, where SaveAllData writes every record in one
// transaction. Observes only: the hook lets every commit through.
class CommitCounter {
public:
    // Hooks the store once it is open (the start-up opens it); call every frame.
    void Attach() {
        if (!SaveStorage::IsOpen()) return;
        sqlite3* db = SaveStorage::Prefs().Handle();
        if (db == _db) return;
        _db = db;
        sqlite3_commit_hook(db, &CommitCounter::OnCommit, this);
    }
    void Detach() {
        if (_db && SaveStorage::IsOpen() && SaveStorage::Prefs().Handle() == _db)
            sqlite3_commit_hook(_db, nullptr, nullptr);
        _db = nullptr;
    }
    long Count() const { return _count; }

private:
    static int OnCommit(void* self) {
        ++static_cast<CommitCounter*>(self)->_count;
        return 0;
    }
    sqlite3* _db = nullptr;
    long _count = 0;
};

void RegisterOnce() {
    static const bool registered = [] {
        app::RegisterGameScenes();
        // After a game is over the auto-player leaves through the title like a player would.
        autoplay::AddTitleScreenHandlers();
        return true;
    }();
    (void)registered;
}

// The game is on screen: the scene changed to, the mask open, the controller running.
bool GameShown(engine::Runtime& rt) {
    auto* transition = TransitionSceneManager::Instance();
    auto* front = MostFrontCanvasController::Instance();
    auto* controller = rt.FindObjectOfType<GameController>();
    return transition && front && controller && controller->IsStarted() &&
           transition->GetCurrentSceneName() == "Game" && !transition->IsChanging() &&
           front->GetFadeState() == FadeParam::FadeState::FadeoutFinish;
}

engine::AppOptions Options(const std::string& renderer, const fs::path& dataDir) {
    engine::AppOptions o;
    // Headless: no pacing and no audio device. Under X the SDL_VIDEODRIVER set in main wins over
    // the offscreen driver that headless asks for, so the window is a real one.
    o.headless = true;
    o.renderer = renderer;
    o.fixedDt = 1.0 / 60;
    o.width = 1280;
    o.height = 720;
    o.language = SystemLanguage::Japanese;
    o.dataDir = dataDir.string();
    return o;
}

// state.range(0): frames of the game measured (from the first one shown).
void PlayGame(benchmark::State& state, const std::string& renderer) {
    RegisterOnce();
    int frames = static_cast<int>(state.range(0));
    if (const char* n = std::getenv("KOIKOI_GAME_BENCH_FRAMES")) frames = std::max(1, std::atoi(n));
    const fs::path dir = fs::temp_directory_path() / ("koikoi-game-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        fs::remove_all(dir);
        ForgetResidentStateAsANewProcess();
        StartGameController::SetFirstScreen("Game");
        SetGameStartTime(kGameStartTime);
        CommitCounter commits;
        bench::FrameSamples samples;
        bench::FrameSamples cpuSamples;  // CPU time of all the process's threads (GL's included)
        std::ofstream csv;
        if (const char* path = std::getenv("KOIKOI_GAME_BENCH_CSV")) {
            csv.open(std::string(path) + "-" + renderer + ".csv");
            csv << "frame,wall_ms,cpu_ms,saved\n";
        }
        int rounds = 0;
        double launchMs = 0;
        {
            const auto launch = Clock::now();
            engine::App app(Options(renderer, dir / "data"));
            if (!app.Init()) {
                state.SkipWithError("the display or renderer could not be opened");
                return;
            }
            if (app.RendererName() != renderer) {
                state.SkipWithError(
                    ("renderer " + renderer + " not available (got " + app.RendererName() + ")").c_str());
                return;
            }
            state.SetLabel(app.RendererName() + " on " + SDL_GetCurrentVideoDriver());
            engine::Runtime& rt = app.GetRuntime();
            app::InstallRuntimeServices(rt);
            autoplay::AutoplayOptions play;
            play.enabled = true;
            play.games = 1000;  // never done: the run ends after `frames`
            autoplay::InstallAutoplay(rt, play);
            rt.Scenes().Load(SceneName::Boot);
            for (int i = 0; i < kMaxFramesToGame && !GameShown(rt); ++i) {
                commits.Attach();
                app.RunFrame();
            }
            if (!GameShown(rt)) {
                state.SkipWithError("the game was not shown");
                return;
            }
            launchMs = std::chrono::duration<double, std::milli>(Clock::now() - launch).count();
            for (int i = 0; i < frames; ++i) {
                commits.Attach();
                const long before = commits.Count();
                const double cpuStart = ProcessCpuSeconds();
                const auto start = Clock::now();
                const bool more = app.RunFrame();
                const double wall = std::chrono::duration<double>(Clock::now() - start).count();
                const double cpu = ProcessCpuSeconds() - cpuStart;
                const bool saved = commits.Count() != before;
                samples.Add(wall, saved);
                cpuSamples.Add(cpu, saved);
                if (csv) csv << i << ',' << wall * 1e3 << ',' << cpu * 1e3 << ',' << saved << '\n';
                if (!more) break;
            }
            if (auto* controller = rt.FindObjectOfType<GameController>()) rounds = controller->Main().Rounds;
            commits.Detach();
            rt.Shutdown();
        }
        const auto& report = autoplay::AutoplayDriver::LastReport();
        if (report.failure) {
            state.SkipWithError(("auto-player: " + *report.failure).c_str());
            return;
        }
        const auto s = samples.Summarize();
        state.SetIterationTime(s.totalSeconds);
        state.counters["frames"] = static_cast<double>(s.frames);
        state.counters["p50_ms"] = s.p50Ms;
        state.counters["p99_ms"] = s.p99Ms;
        state.counters["max_ms"] = s.maxMs;
        state.counters["over_8ms"] = static_cast<double>(s.framesOver8Ms);
        state.counters["over_16ms"] = static_cast<double>(s.framesOver16Ms);
        state.counters["save_frames"] = static_cast<double>(s.saveFrames);
        state.counters["save_max_ms"] = s.saveMaxMs;
        const auto c = cpuSamples.Summarize();
        state.counters["cpu_p50_ms"] = c.p50Ms;
        state.counters["cpu_p99_ms"] = c.p99Ms;
        state.counters["cpu_max_ms"] = c.maxMs;
        state.counters["rounds"] = rounds;
        state.counters["games"] = report.gamesFinished;
        state.counters["launch_ms"] = launchMs;
    }
    ForgetResidentStateAsANewProcess();
    fs::remove_all(dir);
}

void BM_GameFrames_OpenGL(benchmark::State& state) {
    PlayGame(state, "opengl");
}
void BM_GameFrames_Software(benchmark::State& state) {
    PlayGame(state, "software");
}

// 4,000 frames: the deal, the first rounds' captures, a koi-koi decision, a result and its save.
BENCHMARK(BM_GameFrames_OpenGL)->Arg(4000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrames_Software)->Arg(4000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koikoi

int main(int argc, char** argv) {
    // Under X use its window system (see above); a driver the caller set stays.
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        ::setenv("SDL_VIDEODRIVER", "x11", 0);
    // The game's own log lines would bury the results.
    koikoi::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The monkey: random taps, drags, back keys, window resizes and scene changes against the whole game,
// launch after launch, with the invariants checked on every frame. Every other launch the auto-player
// plays games meanwhile (with its checks on), at another window size, so that the monkey's resizes,
// taps and app events also meet crowded boards late in a game. KOIKOI_MONKEY_FRAMES sets the number
// of frames (the long run passes 100000); KOIKOI_MONKEY_SEED the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/koikoi/GameScenes.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/App.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/FrameScenes.h"
#include "frame/FreshProcess.h"
#include "frame/InputManager.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/TransitionSceneManager.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/TitleAutoplay.h"
#include "meta/gacha/autoplay/PrintDrawAutoplay.h"
#include "meta/AchievementManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"

namespace koikoi {
namespace {

namespace fs = std::filesystem;

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Small windows of each shape for wandering (the software renderer pays for every pixel), and the
// common screens for playing, where only every 10th frame is drawn.
constexpr std::pair<int, int> kWanderSizes[] = {{960, 540}, {960, 720}, {1260, 540}, {1024, 576}};
constexpr std::pair<int, int> kPlaySizes[] = {{1280, 720}, {1024, 768}, {1680, 720}, {1440, 900}, {960, 540}};

// One launch's worth of random input as an input script (coordinates in 720-high units). While the
// auto-player plays, the monkey only now and then taps, presses back or resizes, so that games go on.
std::string MakeScript(std::mt19937& rng, int frames, bool playing) {
    std::ostringstream s;
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
    for (int f = 1; f < frames; f += 2) {
        const int r = pick(rng);
        if (playing) {
            // Per two frames: 3% a tap, 1% a back key, 1% a resize, now and then the background.
            if (r < 3) {
                s << f << " tap " << x(rng) << ' ' << y(rng) << '\n';
            } else if (r < 4) {
                s << f << " key Escape\n";
            } else if (r < 5) {
                const auto& [w, h] = kPlaySizes[static_cast<size_t>(pick(rng)) % std::size(kPlaySizes)];
                s << f << " resize " << w << ' ' << h << '\n';
            } else if (r == 5 && pick(rng) < 5) {
                s << f << " background\n" << f + 1 << " foreground\n";
            }
            continue;
        }
        if (r < 30) {
            s << f << " tap " << x(rng) << ' ' << y(rng) << '\n';
        } else if (r < 36) {
            s << f << " drag " << x(rng) << ' ' << y(rng) << ' ' << x(rng) << ' ' << y(rng) << " 6\n";
            f += 6;
        } else if (r < 42) {
            s << f << " key " << (pick(rng) < 80 ? "Escape" : "AC Back") << '\n';
        } else if (r < 44) {
            const auto& [w, h] = kWanderSizes[static_cast<size_t>(pick(rng)) % std::size(kWanderSizes)];
            s << f << " resize " << w << ' ' << h << '\n';
        } else if (r == 44 && pick(rng) < 10) {
            s << f << " background\n" << f + 1 << " foreground\n";
        } else if (r == 45 && pick(rng) < 10) {
            s << f << " lowmemory\n";
        }
    }
    return s.str();
}

class Monkey {
public:
    Monkey(fs::path dir, unsigned seed) : _dir(std::move(dir)), _rng(seed) {}

    // Runs launches until `frames` frames have run in all; returns the launches.
    int Run(long frames) {
        int launches = 0;
        // At least two launches, so that a short run both wanders and plays.
        const long perLaunch = std::clamp<long>(frames / 2, 1, 20000);
        while (_frames < frames) {
            ++launches;
            Launch(static_cast<int>(std::min<long>(frames - _frames, perLaunch)), launches % 2 == 0);
            if (::testing::Test::HasFatalFailure()) break;
        }
        return launches;
    }

private:
    void Launch(int frames, bool playing) {
        ForgetResidentStateAsANewProcess();
        const fs::path script = _dir / "monkey.txt";
        std::ofstream(script) << MakeScript(_rng, frames, playing);
        engine::AppOptions o;
        o.headless = true;
        if (const char* r = std::getenv("KOIKOI_MONKEY_RENDERER"))
            o.renderer = r;
        else
            o.renderer = "software";
        o.fixedDt = playing ? 0.1 : 1.0 / 60;  // playing: more of a game per frame
        std::uniform_int_distribution<size_t> size(0, 99);
        const auto [w, h] = playing ? kPlaySizes[size(_rng) % std::size(kPlaySizes)]
                                    : kWanderSizes[size(_rng) % std::size(kWanderSizes)];
        o.width = w;
        o.height = h;
        if (playing) o.drawEvery = 10;
        o.dataDir = (_dir / "data").string();
        o.scriptPath = script.string();
        engine::App app(o);
        ASSERT_TRUE(app.Init());
        engine::Runtime& rt = app.GetRuntime();
        app::InstallRuntimeServices(rt);
        if (playing) {
            autoplay::AutoplayOptions options;
            options.enabled = true;
            options.games = 1'000'000;
            options.check = true;
            options.suspendPercent = 2;
            options.seed = static_cast<unsigned>(_rng());
            autoplay::InstallAutoplay(rt, options);
            autoplay::InstallPrintDrawAutoplay({});
            static bool handlers = false;  // the title's handlers are kept for the process
            if (!handlers) autoplay::AddTitleScreenHandlers();
            handlers = true;
        }
        ASSERT_TRUE(rt.Scenes().Load(SceneName::Boot));
        std::uniform_int_distribution<int> pick(0, 999);
        // Every screen, the engine's scenes, and a name nothing is registered under.
        std::vector<std::string> targets{"NoSuchScreen"};
        for (const std::string& name : engine::SceneManager::RegisteredNames())
            if (name != SceneName::Boot && name != SceneName::ResidentSystem) targets.push_back(name);
        for (int i = 0; i < frames; ++i) {
            ++_frames;
            if (!app.RunFrame()) break;  // the player quit: launch again
            // Now and then a screen asks for a change by itself (not while the auto-player plays).
            if (!playing && pick(_rng) < 4)
                if (auto* t = TransitionSceneManager::Instance();
                    t && MiscManager::Instance().IsStartInitializeFinish)
                    t->TransitionScene(targets[static_cast<size_t>(pick(_rng)) % targets.size()]);
            Check(rt, i);
            if (::testing::Test::HasFailure()) return;
        }
        if (playing) {
            const auto& report = autoplay::AutoplayDriver::LastReport();
            _gamesPlayed += report.gamesFinished;
            _turnsPlayed += report.turns;
            // The cards and the board hold whatever the monkey did meanwhile; the auto-player's
            // other complaints (a screen not as it expected) come from the monkey's own taps.
            const bool broken = report.failure && (report.failure->starts_with("card invariant") ||
                                                   report.failure->starts_with("board"));
            EXPECT_FALSE(broken) << "auto-player: " << *report.failure;
            if (rt.QuitRequested()) return;
        } else if (rt.QuitRequested()) {
            return;
        }
        // Left alone, every change settles with the input on.
        for (int i = 0; i < 240 && !Settled(rt); ++i) app.RunFrame();
        EXPECT_TRUE(Settled(rt)) << "a change did not settle";
        EXPECT_TRUE(InputManager::Instance().IsEnableInput()) << "input stuck off";
        EXPECT_EQ(ScreenCount(rt), 1u);
    }

    static size_t ScreenCount(engine::Runtime& rt) {
        size_t n = 0;
        for (size_t i = 0; i < rt.Scenes().LoadedCount(); ++i)
            n += rt.Scenes().LoadedAt(i).Name() != SceneName::ResidentSystem;
        return n;
    }
    static bool Settled(engine::Runtime& rt) {
        auto* c = MostFrontCanvasController::Instance();
        auto* t = TransitionSceneManager::Instance();
        return c && t && !t->IsChanging() && c->GetFadeState() == FadeParam::FadeState::FadeoutFinish &&
               rt.Scenes().IsLoaded(t->GetCurrentSceneName());
    }
    void Check(engine::Runtime& rt, int frame) {
        if (auto* t = TransitionSceneManager::Instance(); t && t->GetCurrentSceneName() != _current) {
            _current = t->GetCurrentSceneName();
            _visited.insert(_current);
            Log::Info("monkey: frame " + std::to_string(frame) + " on " + _current);
        }
        ASSERT_LE(ScreenCount(rt), 1u) << "two screens at frame " << frame;
        if (!Settled(rt)) return;
        ASSERT_TRUE(InputManager::Instance().IsEnableInput())
            << "input off with the mask open, frame " << frame;
        ASSERT_TRUE(rt.GetInput().IsInputEnabled()) << "frame " << frame;
        ASSERT_FALSE(MostFrontCanvasController::Instance()->IsFadeModalEnable()) << "frame " << frame;
    }

public:
    // The screens it has been on.
    const std::set<std::string>& Visited() const { return _visited; }
    int GamesPlayed() const { return _gamesPlayed; }
    int TurnsPlayed() const { return _turnsPlayed; }

private:
    std::set<std::string> _visited;
    std::string _current;
    fs::path _dir;
    std::mt19937 _rng;
    long _frames = 0;
    int _gamesPlayed = 0;
    int _turnsPlayed = 0;
};

TEST(MonkeyTest, RandomInputAcrossScreensNeverCrashesStrandsOrLocksTheInput) {
    const fs::path dir = fs::temp_directory_path() / ("koikoi-monkey-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::RegisterGameScenes();
    // Scenes the monkey must not enter (KOIKOI_MONKEY_SKIP, comma separated) are replaced by an
    // empty scene, to look at one fault at a time.
    std::string skip = std::getenv("KOIKOI_MONKEY_SKIP") ? std::getenv("KOIKOI_MONKEY_SKIP") : "";
    for (size_t start = 0; start < skip.size();) {
        const size_t comma = std::min(skip.find(',', start), skip.size());
        if (comma > start)
            engine::SceneManager::Register(skip.substr(start, comma - start), [](engine::Scene& scene) {
                scene.CreateNode("(skipped by the monkey)");
            });
        start = comma + 1;
    }
#ifdef KOIKOI_SANITIZED
    const long defaultFrames = 1500;
#else
    const long defaultFrames = 3000;
#endif
    const long frames = EnvNumber("KOIKOI_MONKEY_FRAMES", defaultFrames);
    Monkey monkey(dir, static_cast<unsigned>(EnvNumber("KOIKOI_MONKEY_SEED", 20261223)));
    const int launches = monkey.Run(frames);
    std::string visited;
    for (const auto& name : monkey.Visited()) visited += (visited.empty() ? "" : ", ") + name;
    std::printf("monkey: %ld frames, %d launches, %d games and %d turns played, screens: %s\n", frames, launches,
                monkey.GamesPlayed(), monkey.TurnsPlayed(), visited.c_str());
    RecordProperty("launches", launches);
    SaveStorage::Close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace koikoi

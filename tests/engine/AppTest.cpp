#include <gtest/gtest.h>

#include <SDL_hints.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/App.h"
#include "engine/Drawable.h"
#include "engine/FrameDigest.h"
#include "engine/RenderContext.h"

namespace koikoi::engine {
namespace {

namespace fs = std::filesystem;

// Filled by Watcher through a reference; it belongs to the fixture and therefore outlives the App
// objects, which are local to the tests.
struct Seen {
    std::vector<std::int64_t> frames;
    std::vector<std::int64_t> downs;
    Vec2 downAt;
    std::vector<std::string> events;
    ScreenInfo lastScreen;
};

class Watcher : public Component {
public:
    explicit Watcher(Seen& seen) : _seen(seen) {}

protected:
    void Awake() override {
        GetRuntime().AddAppListener([this](AppEvent e) {
            static const char* names[] = {"pause", "resume", "quit", "lowmemory", "sceneunloaded"};
            _seen.events.push_back(std::string(names[static_cast<int>(e)]) + "@" +
                                   std::to_string(GetRuntime().Time().frameCount));
        });
    }
    void Update() override {
        const FrameTime& t = GetRuntime().Time();
        _seen.frames.push_back(t.frameCount);
        if (GetRuntime().GetInput().Pointer().down) {
            _seen.downs.push_back(t.frameCount);
            _seen.downAt = GetRuntime().GetInput().Pointer().reference;
        }
        _seen.lastScreen = GetRuntime().Screen();
    }

private:
    Seen& _seen;
};

// Draws its frame number's tenth (so its picture changes every tenth frame) and notes each real
// drawing's frame.
class Steps : public Drawable {
public:
    explicit Steps(std::vector<std::int64_t>& drawn) : _drawn(drawn) {}
    void Draw(RenderContext& context) override {
        const std::int64_t step = GetRuntime().Time().frameCount / 10;
        if (context.digest) {
            context.digest->AddValue(step);
            return;
        }
        _drawn.push_back(GetRuntime().Time().frameCount);
    }

private:
    std::vector<std::int64_t>& _drawn;
};

class AppTest : public ::testing::Test {
protected:
    // The process id keeps test processes running in parallel out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("koikoi-app-" + std::to_string(::getpid()));
    Seen seen;

    AppTest() {
        fs::create_directories(dir);
        // The factory captures this fixture, so the scene may be built only while the fixture is
        // alive.
        SceneManager::Register("AppTestScene", [this](Scene& scene) {
            scene.CreateNode("watcher").AddComponent<Watcher>(seen);
        });
    }
    ~AppTest() override { fs::remove_all(dir); }

    AppOptions Options() {
        AppOptions o;
        o.headless = true;
        o.renderer = "software";  // the GL drivers leak by themselves, which would hide our leaks
        o.fixedDt = 0.02;
        o.dataDir = (dir / "data").string();
        return o;
    }
};

TEST_F(AppTest, HeadlessRunFollowsTheScriptFrameByFrame) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before Init reads it.
    std::ofstream(dir / "script.txt") << "2 tap 640 360\n3 background\n4 foreground\n5 lowmemory\n"
                                         "6 resize 1440 1080\n8 quit\n";
    AppOptions o = Options();
    // Far above the scripted quit on frame 8, so it is the script that ends this run.
    o.frames = 100;
    o.scriptPath = (dir / "script.txt").string();
    o.renderScale = 0.5f;
    o.screenshots = {{1, (dir / "shots/one.png").string()}};
    App app(o);
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(app.Run("AppTestScene"), 0);

    // Frame 8 is still updated although quit arrives on it; the quit event comes afterwards, when
    // the counter already reads 9.
    EXPECT_EQ(seen.frames, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(seen.downs, (std::vector<std::int64_t>{2}));
    // The tap happens before the resize, and the halved render scale must not shift its reference
    // position.
    EXPECT_NEAR(seen.downAt.x, 640, 0.01f);
    EXPECT_NEAR(seen.downAt.y, 360, 0.01f);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"pause@3", "resume@4", "lowmemory@5", "quit@9"}));
    EXPECT_EQ(seen.lastScreen.windowWidth, 1440);
    EXPECT_EQ(seen.lastScreen.windowHeight, 1080);
    EXPECT_EQ(seen.lastScreen.width, 720) << "the render size is the window size times the render scale";
    EXPECT_EQ(seen.lastScreen.height, 540);
    // Frames 0 to 8 are nine steps of 0.02, so 0.18 seconds.
    EXPECT_NEAR(app.GetRuntime().Time().time, 9 * 0.02, 1e-9);
    EXPECT_EQ(app.GetRuntime().DataDir(), dir / "data");
    EXPECT_TRUE(fs::is_directory(dir / "data"));

    SDL_Surface* shot = IMG_Load((dir / "shots/one.png").string().c_str());
    ASSERT_NE(shot, nullptr);
    // Taken on frame 1, before the resize, and at window size rather than the 640 x 360 being
    // rendered.
    EXPECT_EQ(shot->w, 1280) << "screenshots show the window";
    EXPECT_EQ(shot->h, 720);
    SDL_FreeSurface(shot);
}

// A real-time window draws the frames that show something new (and once a second anyway); with
// --draw-unchanged, or fixed steps, every frame.
TEST_F(AppTest, RealTimeWindowsLeaveOutUnchangedFrames) {
    std::vector<std::int64_t> drawn;
    SceneManager::Register("StepsScene", [&drawn](Scene& scene) {
        scene.CreateNode("steps").AddComponent<Steps>(drawn);
    });
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // a window that is not headless, without a display
    struct Case {
        bool drawUnchanged, fixedDt;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        drawn.clear();
        AppOptions o = Options();
        o.headless = false;
        o.frames = 25;
        o.drawUnchanged = c.drawUnchanged;
        if (!c.fixedDt) o.fixedDt.reset();
        App app(o);
        ASSERT_TRUE(app.Init());
        EXPECT_EQ(app.Run("StepsScene"), 0);
        const bool skips = !c.drawUnchanged && !c.fixedDt;
        EXPECT_EQ(app.SkipsUnchangedFrames(), skips);
        if (!skips) {
            EXPECT_EQ(drawn.size(), 25u);
            continue;
        }
        // The first frame once the window shows, then frames 10 and 20 bring a new picture; a slow
        // machine may add a refresh a second.
        ASSERT_FALSE(drawn.empty());
        EXPECT_LE(drawn.front(), 1);
        for (std::int64_t frame : {10, 20})
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), frame), drawn.end()) << frame;
        EXPECT_LE(drawn.size(), 3u + static_cast<size_t>(app.GetRuntime().Time().unscaledTime));
        EXPECT_EQ(app.SkippedFrames(), 25 - static_cast<std::int64_t>(drawn.size()));
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}

TEST_F(AppTest, FailuresAreReportedByTheExitCode) {
    {
        AppOptions o = Options();
        o.frames = 3;
        // Three frames end the run before frame 5 is reached, which turns the exit code into 1.
        o.screenshots = {{5, (dir / "never.png").string()}};
        App app(o);
        ASSERT_TRUE(app.Init());
        LogCapture log;
        EXPECT_EQ(app.Run("AppTestScene"), 1);
        EXPECT_TRUE(log.Contains("Screenshot of frame 5 not taken"));
    }
    {
        App app(Options());
        ASSERT_TRUE(app.Init());
        LogCapture log;
        EXPECT_EQ(app.Run("NoSuchScene"), 2);
        EXPECT_TRUE(log.Contains("Unknown start scene 'NoSuchScene'"));
    }
    {
        std::ofstream(dir / "bad.txt") << "1 tap 1 1\n2 jump\n";
        AppOptions o = Options();
        o.scriptPath = (dir / "bad.txt").string();
        App app(o);
        // The capture starts before Init here because a bad script already fails there, not in
        // Run.
        LogCapture log;
        EXPECT_FALSE(app.Init());
        EXPECT_TRUE(log.Contains("line 2: unknown command 'jump'"));
    }
}

fs::perms Permissions(const fs::path& p) {
    return fs::status(p).permissions() & fs::perms::all;
}

// Options that cannot be honoured as given are said so: a directory for a script is refused, an
// unknown renderer is a warning (the best one is used), and the data directory made for --data-dir
// is owner-only whatever the umask.
TEST_F(AppTest, OptionsThatCannotBeHonouredAsGivenAreSaidClearly) {
    {
        AppOptions o = Options();
        o.scriptPath = dir.string();
        App app(o);
        LogCapture log;
        EXPECT_FALSE(app.Init());
        EXPECT_TRUE(log.Contains("is a directory, not a script file"));
    }
    {
        // The fallback is made the software renderer here (the GL drivers leak by themselves).
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        AppOptions o = Options();
        o.renderer = "bogus";
        App app(o);
        LogCapture log;
        ASSERT_TRUE(app.Init());
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_TRUE(log.Contains("Renderer 'bogus' is not available here (available: "));
        EXPECT_EQ(log.Levels()[0], LogLevel::Warning);
    }
    {
        const mode_t saved = ::umask(0);
        AppOptions o = Options();
        o.dataDir = (dir / "made" / "for" / "data").string();
        App app(o);
        ASSERT_TRUE(app.Init());
        ::umask(saved);
        for (const fs::path& made : {dir / "made", dir / "made" / "for", dir / "made" / "for" / "data"})
            EXPECT_EQ(Permissions(made), fs::perms::owner_all) << made;
    }
}

// SDL takes an empty XDG_DATA_HOME for the root ("/koikoi/koikoi/"); the XDG rule says empty means
// unset, so the data go to ~/.local/share.
TEST_F(AppTest, AnEmptyXdgDataHomeMeansTheDefaultUnderHome) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_DATA_HOME", "", 1);
    AppOptions o = Options();
    o.dataDir.clear();
    {
        App app(o, AppIdentity{"t", "koikoi-test", "app"});
        ASSERT_TRUE(app.Init());
        EXPECT_EQ(fs::path(app.GetRuntime().DataDir()).lexically_normal(),
                  (dir / ".local/share/koikoi-test/app/").lexically_normal());
    }
    ::setenv("HOME", home.c_str(), 1);
    if (savedXdg) ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

// A PNG that is there but cannot be decoded is a damaged file: one warning, however often it is asked
// for; a missing one stays a debug line.
TEST_F(AppTest, ADamagedPictureIsWarnedOfOnce) {
    const fs::path saved = Resources::Root();
    fs::create_directories(dir / "assets/Pictures");
    std::ofstream(dir / "assets/Pictures/broken.png") << "not a picture";
    Resources::SetRoot(dir / "assets");
    {
        App app(Options());
        ASSERT_TRUE(app.Init());
        LogCapture log;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(app.GetRuntime().Assets().LoadTexture("Pictures/broken"));
            EXPECT_FALSE(app.GetRuntime().Assets().LoadTexture("Pictures/missing"));
        }
        int warnings = 0;
        for (size_t i = 0; i < log.Lines().size(); ++i) {
            if (log.Levels()[i] < LogLevel::Warning) continue;
            ++warnings;
            EXPECT_NE(log.Lines()[i].find("Damaged asset, not loaded: "), std::string::npos);
            EXPECT_NE(log.Lines()[i].find("broken.png"), std::string::npos);
        }
        EXPECT_EQ(warnings, 1);
    }
    Resources::SetRoot(saved);
}

}  // namespace
}  // namespace koikoi::engine

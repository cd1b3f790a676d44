/*
 * Boots the game headless inside the test process and checks what a start shows and leaves on
 * disk. In the fixture, Store writes records as an earlier run would, Run launches an App on the
 * same data directory and copies its state out before the App is destroyed, and the tests then
 * launch again or read the files. Singletons and static settings outlive an App, so resident state
 * is forgotten before a launch or a direct read, and the storage is closed after direct use.
 * BrokenAssets swaps the global assets root while it lives. The last tests call single start-up
 * functions without booting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include <unistd.h>

#include "core/Log.h"
#include "core/Resources.h"
#include "data/PreferencesStore.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/App.h"
#include "engine/ui/Font.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/AwakeBehaviour.h"
#include "frame/FallbackText.h"
#include "frame/FrameScenes.h"
#include "frame/FreshProcess.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenLowResolution.h"
#include "frame/ScreenScenes.h"
#include "frame/StartGameController.h"
#include "frame/StartupErrorScreen.h"
#include "frame/TransitionSceneManager.h"
#include "meta/AchievementManager.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAnalytics.h"
#include "services/LocalReviewService.h"
#include "services/SocialManager.h"
#include "services/StoreReviewManager.h"

namespace koikoi {
namespace {

namespace fs = std::filesystem;

// Whole launches of the game in this process: a headless App with the software renderer, booted
// from "Boot" and run frame by frame until the title is shown.
class StartupTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's data.
    fs::path dir = fs::temp_directory_path() / ("koikoi-startup-" + std::to_string(::getpid()));

    // Starts from an empty directory even if an earlier process with the same id left one behind,
    // and registers the scenes before Run loads them by name.
    StartupTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        RegisterFrameScenes();
    }
    // The storage is closed before its directory goes. This also covers a test that stopped at a
    // failed ASSERT before its own Close.
    ~StartupTest() override {
        SaveStorage::Close();
        fs::remove_all(dir);
    }

    // Values copied out while the App is alive, because the App is already destroyed when Run
    // returns.
    struct Launch {
        bool reachedTop = false;
        int frames = 0;
        bool loadSuccess = false;
        int startCount = 0;
        float renderScale = 0;
        int screenWidth = 0;
    };

    // Launches once on the shared data directory, so consecutive calls act as consecutive starts
    // of one installation. An empty renderScale leaves the choice to the stored resolution step.
    Launch Run(int extraFrames = 0, std::optional<float> renderScale = {}) {
        // Must come before the App is built: singletons left by the previous launch would
        // otherwise carry their values over, and a test could pass without anything having been
        // read from disk.
        ForgetResidentStateAsANewProcess();
        engine::AppOptions o;
        o.renderScale = renderScale;
        o.headless = true;
        o.renderer = "software";
        // A fixed step ties simulated time to the frame count, so 60 frames are one second however
        // fast the machine is and the frame limits in the tests stay meaningful.
        o.fixedDt = 1.0 / 60;
        o.dataDir = (dir / "data").string();
        Launch result;
        {
            engine::App app(o);
            EXPECT_TRUE(app.Init());
            engine::Runtime& rt = app.GetRuntime();
            EXPECT_TRUE(rt.Scenes().Load(SceneName::Boot));
            // The title counts as shown when the transition manager names it, its scene is loaded
            // and the fade has finished. The two instances are checked for null because the first
            // call comes before any frame has run.
            auto shown = [&] {
                auto* t = TransitionSceneManager::Instance();
                auto* c = MostFrontCanvasController::Instance();
                return t && c && t->GetCurrentSceneName() == "Top" && rt.Scenes().IsLoaded(SceneName::Top) &&
                       c->GetFadeState() == FadeParam::FadeState::FadeoutFinish;
            };
            // Gives up after 300 frames, five simulated seconds, so a start that hangs fails the
            // test instead of blocking it.
            while (!shown() && result.frames < 300) {
                app.RunFrame();
                ++result.frames;
            }
            // Asked again because the loop also ends at the frame limit, where the title may not
            // be there.
            result.reachedTop = shown();
            for (int i = 0; i < extraFrames; ++i) app.RunFrame();
            // Everything is read inside this block, before the App's destructor runs.
            result.loadSuccess = SaveDataManager::Instance().IsLoadSuccess();
            result.startCount = SaveDataManager::Instance().OptionData().StartCount;
            result.renderScale = rt.Screen().renderScale;
            result.screenWidth = rt.Screen().width;
        }  // quitting saves all data
        return result;
    }

    // Stores records as a previous run would have left them.
    void Store(const std::function<void(SaveDataManager&)>& change) {
        // Follows the order of a real run: forget, open the storage, change, save, close. The
        // closing leaves the directory free for the launch that comes next. A failed ASSERT here
        // leaves this function but not the calling test.
        ForgetResidentStateAsANewProcess();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir / "data"));
        change(SaveDataManager::Instance());
        SaveDataManager::Instance().SaveAllData();
        SaveStorage::Close();
    }

    std::map<std::string, std::string> StoredValues() {
        PreferencesStore store(dir / "data");
        std::map<std::string, std::string> values;
        for (int i = 1; i <= 5; ++i) {
            const std::string key = "temp" + std::to_string(i);
            if (auto v = store.GetString(key)) values[key] = *v;
        }
        return values;
    }
};

TEST_F(StartupTest, AHeadlessLaunchReachesTheTitleAndCountsTheStart) {
    // Captures from before the launch, so messages logged during the boot are included.
    LogCapture log;
    const Launch first = Run();
    EXPECT_TRUE(first.reachedTop);
    // 40 frames are two thirds of a simulated second, far below the 300 at which Run gives up.
    EXPECT_LT(first.frames, 40);
    EXPECT_TRUE(first.loadSuccess);
    EXPECT_EQ(first.startCount, 1);
    EXPECT_FALSE(log.Contains("initState:")) << "no start-up step failed";
    const Launch second = Run();
    EXPECT_TRUE(second.reachedTop);
    EXPECT_EQ(second.startCount, 2) << "the count was saved when the first run quit";
}

// A record that cannot be read is kept aside byte for byte and starts from its defaults; saving goes on,
// so the next start finds the record this run wrote, and the kept value only once.
TEST_F(StartupTest, AnUnreadableRecordIsKeptAsideAndSavingGoesOn) {
    // Two different records are filled so that the test can tell the damaged one, which falls back
    // to defaults, from the other, which must survive.
    Store([](SaveDataManager& m) {
        m.OptionData().StartCount = 7;
        m.RecordsData().PlayCount = 5;
    });
    const std::string damaged = "this is not a stored record!";
    {
        // Overwrites the options record behind the save manager's back. The block ends the store's
        // life before Run opens the same file.
        PreferencesStore store(dir / "data");
        store.SetString("temp1", damaged);
        store.Save();
    }
    // Collects the values set aside for temp1. The dot at the end of the prefix leaves out the
    // live record temp1 itself.
    const auto kept = [&] {
        PreferencesStore store(dir / "data");
        std::map<std::string, std::string> values;
        for (const std::string& key : store.KeysWithPrefix("temp1."))
            values[key] = store.GetString(key).value_or("");
        return values;
    };
    LogCapture log;
    const Launch launch = Run(30);
    EXPECT_TRUE(launch.reachedTop);
    EXPECT_TRUE(launch.loadSuccess);
    // Had the stored 7 been read, this would be 8; the default 0 plus this start gives 1.
    EXPECT_EQ(launch.startCount, 1) << "counted on the default record";
    EXPECT_TRUE(log.Contains("LoadAllData() temp1 cannot be read"));
    EXPECT_FALSE(log.Contains("IsLoadSuccess == false"));
    const auto first = kept();
    ASSERT_EQ(first.size(), 1u);
    // Searching backwards from position 0 can match only at the start of the key, so this is a
    // prefix test; what follows the prefix is left open.
    EXPECT_EQ(first.begin()->first.rfind("temp1.damaged.", 0), 0u);
    EXPECT_EQ(first.begin()->second, damaged) << "kept byte for byte";

    const Launch next = Run();
    EXPECT_EQ(next.startCount, 2) << "the first run's options were saved";
    // The same single entry as before: the second start read a good record and set nothing more
    // aside.
    EXPECT_EQ(kept(), first);
    // Reads the record straight from disk without another launch, which would count one more
    // start.
    ForgetResidentStateAsANewProcess();
    ASSERT_TRUE(SaveDataUtility::Initialize(dir / "data"));
    EXPECT_EQ(SaveDataManager::Instance().RecordsData().PlayCount, 5) << "the other records were kept";
    SaveStorage::Close();
}

TEST_F(StartupTest, OnlyTheTwentiethStartAsksForAReview) {
    // Each launch adds one to the stored count, so from 18 the three launches reach 19, 20 and 21
    // and the request falls on the middle one.
    Store([](SaveDataManager& m) { m.OptionData().StartCount = 18; });
    // Builds a new service for each question, so the answer comes from the file and not from
    // objects of the finished run.
    const auto requests = [&] {
        return LocalReviewService(dir / "data" / PreferencesStore::kFileName).Requests().size();
    };
    EXPECT_EQ(Run().startCount, 19);
    EXPECT_EQ(requests(), 0u);
    EXPECT_EQ(Run().startCount, 20);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(Run().startCount, 21);
    EXPECT_EQ(requests(), 1u);
}

TEST_F(StartupTest, TheAppOpenEventIsSentOncePerRun) {
    // Stays 60 frames on the title, so an event sent again while the title runs would raise the
    // count.
    Run(60);
    Run();
    std::ifstream in(dir / "data" / LocalAnalytics::kFileName);
    int opens = 0;
    // The comparison adds 1 for a line that holds the event and 0 otherwise. Both runs write to
    // the same file, so the sum covers the two.
    for (std::string line; std::getline(in, line);) opens += line.find("app_open") != std::string::npos;
    EXPECT_EQ(opens, 2);
}

TEST_F(StartupTest, TheStoredResolutionStepSetsTheRenderScaleUnlessTheCommandLineGivesOne) {
    // A first start renders at full resolution.
    const Launch first = Run(1);
    EXPECT_FLOAT_EQ(first.renderScale, 1.0f);
    EXPECT_EQ(first.screenWidth, 1280);
    struct Case {
        int step;
        std::optional<float> commandLine;
        float scale;
    };
    // The stored steps give 0 for half size, 3 for 0.875 and 4 for full size, and -1 also gives
    // full size. In the last two cases the command line contradicts the stored step and wins.
    const Case cases[] = {{0, {}, 0.5f}, {3, {}, 0.875f}, {4, {}, 1.0f}, {-1, {}, 1.0f},
                          {0, 1.0f, 1.0f}, {4, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Store([&c](SaveDataManager& m) { m.OptionData().Resolution = c.step; });
        const Launch launch = Run(1, c.commandLine);
        EXPECT_FLOAT_EQ(launch.renderScale, c.scale);
        // The width follows the scale: step 3 gives 1280 * 0.875 = 1120 and step 0 gives 640.
        EXPECT_EQ(launch.screenWidth, static_cast<int>(1280 * c.scale));
        // Reads the step back from disk after the quit has saved, to show that a scale from the
        // command line did not replace the player's choice.
        ForgetResidentStateAsANewProcess();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir / "data"));
        EXPECT_EQ(SaveDataManager::Instance().OptionData().Resolution, c.step) << "the stored choice is kept";
        SaveStorage::Close();
    }
}

// An assets root that is the shipped one but for one file, missing (empty `content`) or replaced.
class BrokenAssets {
public:
    // Mirrors the shipped root with links. For "Text/string_en.txt", Text becomes a real directory
    // whose other entries are linked one by one, while the other top entries are linked whole. The
    // file must therefore lie directly in a top directory, as only that one level is opened up.
    BrokenAssets(const fs::path& root, const std::string& file, const std::string& content) : _root(root) {
        const fs::path shipped = Resources::Root();
        const fs::path broken = fs::path(file);
        fs::create_directories(root);
        for (const auto& top : fs::directory_iterator(shipped)) {
            if (top.path().filename() != *broken.begin()) {
                fs::create_directory_symlink(top.path(), root / top.path().filename());
                continue;
            }
            fs::create_directories(root / top.path().filename());
            for (const auto& entry : fs::directory_iterator(top.path()))
                if (entry.path().filename() != broken.filename())
                    fs::create_symlink(entry.path(), root / top.path().filename() / entry.path().filename());
        }
        // The shipped file was not linked above, so this creates a new file in the copy instead of
        // writing through a link into the shipped one.
        if (!content.empty()) std::ofstream(root / broken, std::ios::binary) << content;
        Resources::SetRoot(root);
        engine::FontLibrary::Get().Clear();  // fonts opened from the shipped root
    }
    // Puts the shipped root back and drops cached fonts and resources, so later tests do not get
    // content loaded from the broken tree. The tree itself stays on disk for the caller to remove.
    ~BrokenAssets() {
        Resources::SetRoot(_shipped);
        engine::FontLibrary::Get().Clear();
        ResourceManager::CacheClear();
    }

private:
    fs::path _root;
    // Initialised before the constructor's body calls SetRoot, so it holds the root that was in
    // force before.
    fs::path _shipped = Resources::Root();
};

// A required file missing or damaged stops the start-up on an error screen that names it, with one
// log line instead of a warning every frame; any key or a tap quits with the error screen's exit
// status, and an unattended run quits by itself.
TEST_F(StartupTest, AMissingOrDamagedRequiredFileShowsTheErrorScreenAndAKeyQuits) {
    const struct Case {
        const char* file;
        std::string content;
        const char* reason;
    } cases[] = {
        {"Master/HangaMaster.json", "", "missing"},
        {"Master/HangaMaster.json", "[{\"Rank\": 3,", "not valid JSON"},
        {"Master/HangaMaster.json", "{\"Rank\": 3}", "must be a JSON array"},
        {"Text/string_en.txt", "", "missing"},
        {"Fonts/Mplus2-Regular.otf", "", "missing"},
        {"Fonts/Mplus2-Bold.otf", "not a font", "not a font"},
    };
    // The key comes at frame 200. The tap starts one frame earlier because its release is what
    // quits, so both ways end with the same frame count of 201.
    std::ofstream(dir / "key.txt") << "200 key Escape\n";
    std::ofstream(dir / "tap.txt") << "199 tap 640 360\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The index comes from the element's address, so c must stay a reference. With six cases,
        // each way of quitting is used twice: cases 0 and 3 by key, 1 and 4 by tap, 2 and 5
        // unattended.
        const int way = static_cast<int>(&c - cases) % 3;  // key, tap, unattended
        // Declared before the App, so it is destroyed after it and the App keeps the broken root
        // until its end. The index in the name gives each case its own tree.
        const BrokenAssets assets(dir / ("assets-" + std::to_string(&c - cases)), c.file, c.content);
        ForgetResidentStateAsANewProcess();
        engine::AppOptions o;
        o.headless = true;
        o.renderer = "software";
        o.fixedDt = 1.0 / 60;
        o.frames = 600;
        o.language = SystemLanguage::English;
        o.dataDir = (dir / "data").string();
        if (way < 2) o.scriptPath = (dir / (way == 0 ? "key.txt" : "tap.txt")).string();
        StartupErrorScreen::SetUnattended(way == 2);
        LogCapture log;
        engine::App app(o);
        ASSERT_TRUE(app.Init());
        EXPECT_EQ(app.Run(std::string(SceneName::Boot)), StartupErrorScreen::kExitCode);
        // The flag is static and would otherwise still hold in later tests.
        StartupErrorScreen::SetUnattended(false);
        const auto frames = app.GetRuntime().Time().frameCount;
        if (way < 2) EXPECT_EQ(frames, 201) << "quit by the key or the tap's release";
        else EXPECT_LT(frames, 90) << "quit a second after the screen came";
        EXPECT_EQ(log.Count("initState:"), 1);
        EXPECT_EQ(log.Count("Please reinstall the game"), 1);
        EXPECT_TRUE(log.Contains(c.file));
        EXPECT_TRUE(log.Contains(c.reason));
        const auto& failure = MiscManager::Instance().StartInitializeFailure;
        ASSERT_TRUE(failure);
        // Searches within the path, since the recorded name may carry the assets root in front.
        EXPECT_NE(failure->file.find(c.file), std::string::npos);
    }
}

TEST(StartupErrorScreenTest, TextsComeFromTheMessageFilesElseFromTheBuiltInOnes) {
    const fs::path dir = fs::temp_directory_path() / ("koikoi-startup-texts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::pair<SystemLanguage, const char*> shipped[] = {{SystemLanguage::Japanese, "ゲームを起動できません"},
                                                              {SystemLanguage::English, "The game cannot start"}};
    for (const auto& [language, title] : shipped)
        EXPECT_EQ(StartupErrorScreen::Text(language, "startup_error_title"), title);
    {
        // Message files that say otherwise, and then none at all.
        const BrokenAssets assets(dir, "Text/string_en.txt", "startup_error_title\tCannot start\n");
        EXPECT_EQ(StartupErrorScreen::Text(SystemLanguage::English, "startup_error_title"), "Cannot start");
        // The replaced file has only the title line, so this key falls back to the built-in text:
        // the fallback works per key, not per file.
        EXPECT_EQ(StartupErrorScreen::Text(SystemLanguage::English, "startup_error_quit"),
                  "Press any key or tap the screen to quit.");
        // Removes the link in the copied tree; the shipped file it points to stays.
        fs::remove(dir / "Text/string_ja.txt");
        EXPECT_EQ(StartupErrorScreen::Text(SystemLanguage::Japanese, "startup_error_quit"),
                  "キーを押すか画面をタップすると終了します。");
        // Without the fonts the built-in texts are drawn with the built-in glyphs: every character is
        // there (the table is made by tools/glyphs/make_fallback_glyphs.cpp).
        fs::remove(dir / "Text/string_en.txt");
        for (const SystemLanguage language : {SystemLanguage::Japanese, SystemLanguage::English})
            for (const char* key : {"startup_error_title", "startup_error_body", "startup_error_quit"})
                EXPECT_TRUE(FallbackText::Covers(StartupErrorScreen::Text(language, key))) << key;
        // The screen names the file at fault, so the glyphs must also cover the letters, digits
        // and punctuation of a path.
        EXPECT_TRUE(FallbackText::Covers("/home/user/.local/share/koikoi-0.1.0/assets/Fonts/M+2 (x_y~z).otf"));
        // Shows that Covers can say no, without which the checks above would prove little.
        EXPECT_FALSE(FallbackText::Covers("札"));
    }
    fs::remove_all(dir);
}

// A print draw that the last run owed (it stopped between the game over and the recording of the
// print) comes first; a developer run that starts on another screen keeps it.
TEST(StartGameControllerTest, AStartLeadsToAnOwedPrintDrawBeforeTheTitle) {
    // Records and the first screen are static state, so the test starts from fresh records and
    // puts both back at the end.
    SaveDataManager::ResetInstance();
    struct Case {
        std::string_view first;
        int owed;
        std::string_view next;
    };
    const Case cases[] = {{SceneName::Top, 0, SceneName::Top},
                          {SceneName::Top, 2, SceneName::Gacha},
                          {SceneName::Game, 2, SceneName::Game}};
    for (const Case& c : cases) {
        StartGameController::SetFirstScreen(std::string(c.first));
        SaveDataManager::Instance().GameData().OwedGachaRank = c.owed;
        EXPECT_EQ(StartGameController::NextScreen(), c.next) << c.first << " " << c.owed;
    }
    StartGameController::SetFirstScreen(std::string(SceneName::Top));
    SaveDataManager::ResetInstance();
}

TEST(ScreenLowResolutionTest, SizesAreTheIntegerPartOfTheRateAndTheRateIsAtLeastAQuarter) {
    engine::Runtime rt;
    // The window size is set before InitScreenResolution, as the sizes expected below are
    // fractions of it.
    rt.Screen().windowWidth = 1366;
    rt.Screen().windowHeight = 768;
    ScreenLowResolution::InitScreenResolution();
    // 1366 * 0.625 is 853.75 and is cut to 853, not rounded to 854; 768 * 0.625 is exactly 480.
    EXPECT_EQ(ScreenLowResolution::GetScreenLowResolution(0.625f).width, 853);
    EXPECT_EQ(ScreenLowResolution::GetScreenLowResolution(0.625f).height, 480);
    EXPECT_EQ(ScreenLowResolution::GetScreenLowResolution(0.1f).width, 136) << "no clamping in the query";
    // The lower limit applies when a rate is set: 0.1 becomes 0.25, while the query above still
    // answered 136 for it.
    ScreenLowResolution::SetScreenLowResolution(0.1f);
    EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), 0.25f);
    ScreenLowResolution::SetScreenLowResolution(0.5f);
    EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), 0.5f);
    ScreenLowResolution::ResetScreenResolution();
    EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), 1.0f);
}

}  // namespace
}  // namespace koikoi

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>

#include <unistd.h>

#include "core/Log.h"
#include "data/PreferencesStore.h"
#include "data/SaveDataManager.h"
#include "data/SaveStorage.h"
#include "engine/App.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/AwakeBehaviour.h"
#include "frame/FrameScenes.h"
#include "frame/FreshProcess.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenLowResolution.h"
#include "frame/ScreenScenes.h"
#include "frame/StartGameController.h"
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
    fs::path dir = fs::temp_directory_path() / ("koikoi-startup-" + std::to_string(::getpid()));

    StartupTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        RegisterFrameScenes();
    }
    ~StartupTest() override {
        SaveStorage::Close();
        fs::remove_all(dir);
    }

    struct Launch {
        bool reachedTop = false;
        int frames = 0;
        bool loadSuccess = false;
        int startCount = 0;
        float renderScale = 0;
        int screenWidth = 0;
    };

    Launch Run(int extraFrames = 0, std::optional<float> renderScale = {}) {
        ForgetResidentStateAsANewProcess();
        engine::AppOptions o;
        o.renderScale = renderScale;
        o.headless = true;
        o.renderer = "software";
        o.fixedDt = 1.0 / 60;
        o.dataDir = (dir / "data").string();
        Launch result;
        {
            engine::App app(o);
            EXPECT_TRUE(app.Init());
            engine::Runtime& rt = app.GetRuntime();
            EXPECT_TRUE(rt.Scenes().Load(SceneName::Boot));
            auto shown = [&] {
                auto* t = TransitionSceneManager::Instance();
                auto* c = MostFrontCanvasController::Instance();
                return t && c && t->GetCurrentSceneName() == "Top" && rt.Scenes().IsLoaded(SceneName::Top) &&
                       c->GetFadeState() == FadeParam::FadeState::FadeoutFinish;
            };
            while (!shown() && result.frames < 300) {
                app.RunFrame();
                ++result.frames;
            }
            result.reachedTop = shown();
            for (int i = 0; i < extraFrames; ++i) app.RunFrame();
            result.loadSuccess = SaveDataManager::Instance().IsLoadSuccess();
            result.startCount = SaveDataManager::Instance().OptionData().StartCount;
            result.renderScale = rt.Screen().renderScale;
            result.screenWidth = rt.Screen().width;
        }  // quitting saves all data
        return result;
    }

    // Stores records as a previous run would have left them.
    void Store(const std::function<void(SaveDataManager&)>& change) {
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
    LogCapture log;
    const Launch first = Run();
    EXPECT_TRUE(first.reachedTop);
    EXPECT_LT(first.frames, 40);
    EXPECT_TRUE(first.loadSuccess);
    EXPECT_EQ(first.startCount, 1);
    EXPECT_FALSE(log.Contains("initState:")) << "no start-up step failed";
    const Launch second = Run();
    EXPECT_TRUE(second.reachedTop);
    EXPECT_EQ(second.startCount, 2) << "the count was saved when the first run quit";
}

TEST_F(StartupTest, DamagedStoredDataStartsWithDefaultsAndIsLeftUntouched) {
    Store([](SaveDataManager& m) { m.OptionData().StartCount = 7; });
    {
        PreferencesStore store(dir / "data");
        store.SetString("temp1", "this is not a stored record!");
        store.Save();
    }
    const auto before = StoredValues();
    LogCapture log;
    const Launch launch = Run(30);
    EXPECT_TRUE(launch.reachedTop);
    EXPECT_FALSE(launch.loadSuccess);
    EXPECT_EQ(launch.startCount, 1) << "counted on the default record";
    EXPECT_TRUE(log.Contains("LoadAllData() "));
    EXPECT_TRUE(log.Contains("SaveAllData() IsLoadSuccess == false")) << "the quit hook's save is refused";
    EXPECT_EQ(StoredValues(), before);
}

TEST_F(StartupTest, OnlyTheTwentiethStartAsksForAReview) {
    Store([](SaveDataManager& m) { m.OptionData().StartCount = 18; });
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
    Run(60);
    Run();
    std::ifstream in(dir / "data" / LocalAnalytics::kFileName);
    int opens = 0;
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
    const Case cases[] = {{0, {}, 0.5f}, {3, {}, 0.875f}, {4, {}, 1.0f}, {-1, {}, 1.0f},
                          {0, 1.0f, 1.0f}, {4, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Store([&c](SaveDataManager& m) { m.OptionData().Resolution = c.step; });
        const Launch launch = Run(1, c.commandLine);
        EXPECT_FLOAT_EQ(launch.renderScale, c.scale);
        EXPECT_EQ(launch.screenWidth, static_cast<int>(1280 * c.scale));
        ForgetResidentStateAsANewProcess();
        ASSERT_TRUE(SaveDataUtility::Initialize(dir / "data"));
        EXPECT_EQ(SaveDataManager::Instance().OptionData().Resolution, c.step) << "the stored choice is kept";
        SaveStorage::Close();
    }
}

TEST(ScreenLowResolutionTest, SizesAreTheIntegerPartOfTheRateAndTheRateIsAtLeastAQuarter) {
    engine::Runtime rt;
    rt.Screen().windowWidth = 1366;
    rt.Screen().windowHeight = 768;
    ScreenLowResolution::InitScreenResolution();
    EXPECT_EQ(ScreenLowResolution::GetScreenLowResolution(0.625f).width, 853);
    EXPECT_EQ(ScreenLowResolution::GetScreenLowResolution(0.625f).height, 480);
    EXPECT_EQ(ScreenLowResolution::GetScreenLowResolution(0.1f).width, 136) << "no clamping in the query";
    ScreenLowResolution::SetScreenLowResolution(0.1f);
    EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), 0.25f);
    ScreenLowResolution::SetScreenLowResolution(0.5f);
    EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), 0.5f);
    ScreenLowResolution::ResetScreenResolution();
    EXPECT_FLOAT_EQ(rt.RequestedRenderScale(), 1.0f);
}

}  // namespace
}  // namespace koikoi

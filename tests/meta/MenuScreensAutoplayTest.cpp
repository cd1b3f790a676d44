#include "meta/screens/MenuScreensAutoplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../frame/ScreensFixture.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/ScreenScenes.h"
#include "game/autoplay/AutoplayDriver.h"
#include "services/SocialManager.h"
#include "services/leaderboard/LeaderboardView.h"

namespace koikoi {
namespace {

// A title with the real title's menu buttons, each opening what the real one opens.
class TestTitle : public engine::Component {
protected:
    // The title has nothing to prepare, so it reports the scene change as finished as soon as it
    // starts.
    void Start() override { TransitionSceneManager::Instance()->NotifyChangeSceneFinish(); }
};

void BuildTestTitle(engine::Scene& scene) {
    scene.CreateNode("Top").AddComponent<TestTitle>();
    engine::Node& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // An empty target marks the button that opens the leaderboards, which lie over the title
    // instead of being a scene of their own.
    const std::pair<const char*, const char*> buttons[] = {{"SettingsButton", "Settings"},
                                                           {"HelpButton", "Help"},
                                                           {"RecordsButton", "Records"},
                                                           {"AchievementButton", "Achievement"},
                                                           {"RankingButton", ""}};
    // The centres run from -400 to 400 in steps of 200. With buttons 120 wide this leaves gaps of
    // 80, so a tap on one centre cannot hit its neighbour.
    float x = -400;
    for (const auto& [name, target] : buttons) {
        engine::Node& node = canvas.CreateChild(name);
        engine::RectTransform::Of(node).Size({120, 120}).Position({x, 0});
        x += 200;
        node.AddComponent<engine::Image>();
        // The listener runs long after this function has returned, so it captures its own copy of
        // the name. Inside the loop this string hides the Scene parameter.
        const std::string scene(target);
        node.AddComponent<engine::Button>().AddListener([scene] {
            if (scene.empty())
                SocialManager::Instance().ShowLeaderBoard();
            else
                TransitionSceneManager::Instance()->TransitionScene(scene);
        });
    }
}

autoplay::AutoplayOptions Checking() {
    autoplay::AutoplayOptions options;
    options.enabled = true;
    options.games = 1;
    options.check = true;
    return options;
}

// The auto-player is the first component of the run, as in the game, so that its taps reach the UI
// in the frame it makes them.
class MenuScreensAutoplayTest : public ::testing::Test, public test::ScreensFixture {
protected:
    MenuScreensAutoplayTest()
        : ScreensFixture(1280, 720, SystemLanguage::English,
                         [](engine::Runtime& runtime) { autoplay::InstallAutoplay(runtime, Checking()); }) {
        Log::SetConsole(false);
        // Must be registered before Open("Top") below, which builds the title from it.
        ScreenScenes::Register("Top", BuildTestTitle);
        LeaderboardView::Install(rt);
        Open("Top");
    }
    ~MenuScreensAutoplayTest() override { Log::SetConsole(true); }
};

TEST_F(MenuScreensAutoplayTest, FromTheTitleItVisitsEveryMenuScreenAndTheLeaderboardsAndComesBack) {
    std::vector<std::string> visits;
    // The limit of 3600 frames ends the test even if the auto-player gets stuck.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frame();
        std::string where = ScreenScene();
        if (where.empty()) continue;  // between two screens
        if (LeaderboardView::Current()) where += "+Leaderboards";
        // Only a change adds an entry: frames showing Top, Top, Settings, Top give Top, Settings,
        // Top. The suffix makes the open leaderboards an entry distinct from the bare title.
        if (visits.empty() || visits.back() != where) visits.push_back(where);
        if (visits.size() >= 10) break;
    }
    const std::vector<std::string> expected = {
        "Top", "Settings", "Top", "Help", "Top", "Records", "Top", "Achievement", "Top", "Top+Leaderboards"};
    // Reported before the length is asserted, so that the auto-player's own reason appears even
    // when the list is too short and the test stops there.
    if (autoplay::AutoplayDriver::LastReport().failure)
        ADD_FAILURE() << *autoplay::AutoplayDriver::LastReport().failure;
    // Fatal on purpose, as the loop below indexes visits up to the expected length.
    ASSERT_GE(visits.size(), expected.size()) << testing::PrintToString(visits);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(visits[i], expected[i]) << i;
    // The loop above stops as soon as the leaderboards appear, so closing them needs further
    // frames.
    FramesUntil([] { return LeaderboardView::Current() == nullptr; }, 600);
    EXPECT_EQ(LeaderboardView::Current(), nullptr) << "the view is closed again";
    // The streamed text is evaluated only when the expectation fails, that is, when there is a
    // failure to dereference.
    EXPECT_FALSE(autoplay::AutoplayDriver::LastReport().failure)
        << *autoplay::AutoplayDriver::LastReport().failure;
}

}  // namespace
}  // namespace koikoi

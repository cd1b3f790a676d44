/*
 * Drives the title's menu screens as a small state machine that does at most one action per call.
 * MenuTour::Step looks at what is open and hands over to OnLeaderboard, OnTitle or OnScreen; these
 * act through the driver, wait some frames and return true, or return false to leave the turn to
 * other handlers. The position in the tour is held between calls in _next, _step and _inside:
 * OnTitle sets _inside when it taps a button, and finding itself on the title again with _inside
 * set is what moves the tour on. When checking is on, a screen is compared with the stored data
 * before its first action.
 */
#include "meta/screens/MenuScreensAutoplay.h"

#include <SDL_keycode.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/UiEvents.h"
#include "frame/CommonDialog.h"
#include "frame/MessageManager.h"
#include "frame/ScreenScenes.h"
#include "frame/TransitionSceneManager.h"
#include "frame/help/HelpController.h"
#include "frame/settings/SettingsController.h"
#include "game/autoplay/AutoplayDriver.h"
#include "meta/AchievementManager.h"
#include "meta/screens/AchievementController.h"
#include "meta/screens/RecordsController.h"
#include "services/leaderboard/LeaderboardView.h"

namespace koikoi::autoplay {

namespace {

constexpr int kStepFrames = 24;  // between two actions on a screen

struct Stop {
    std::string_view scene;   // "" for the leaderboard view over the title
    std::string_view button;  // the title's button that opens it
};
// Visited in this order. The button names must match node names in the title scene; a stop whose
// button is not found is skipped.
constexpr std::array<Stop, 5> kTour = {{
    {SceneName::Settings, "SettingsButton"},
    {SceneName::Help, "HelpButton"},
    {SceneName::Records, "RecordsButton"},
    {SceneName::Achievement, "AchievementButton"},
    {"", "RankingButton"},
}};

// Searches depth first, the node itself included, and returns the first match. Inactive nodes are
// found too, so callers test for that themselves.
engine::Node* FindNamed(engine::Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (engine::Node* found = FindNamed(node.Child(i), name)) return found;
    return nullptr;
}

engine::Node* FindInScene(engine::Runtime& runtime, std::string_view scene, std::string_view name) {
    engine::Scene* s = runtime.Scenes().Find(scene);
    if (!s) return nullptr;
    for (size_t i = 0; i < s->RootCount(); ++i)
        if (engine::Node* found = FindNamed(s->Root(i), name)) return found;
    return nullptr;
}

// Taps the node when nothing covers its centre (an advertisement, a dialog); false otherwise.
bool TapVisible(AutoplayDriver& driver, const engine::Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    const auto pixel = driver.PixelOf(node);
    if (!pixel) return false;
    bool blocked = false, interactable = false;
    const engine::Graphic* hit =
        engine::UiEvents::HitTest(driver.GetRuntime(), *pixel, &blocked, &interactable);
    // The graphic hit may be a child of the button, such as its label, so the walk goes up through
    // the parents. If it never meets the node, something else lies on top and no tap is made.
    const engine::Node* n = hit ? &hit->GetNode() : nullptr;
    while (n && n != &node) n = n->Parent();
    if (!n || !interactable) return false;
    driver.Tap(*pixel);
    return true;
}

// Dialogs that exist but are hidden do not count.
bool AnyDialogOpen(engine::Runtime& runtime) {
    for (CommonDialog* dialog : runtime.FindObjectsOfType<CommonDialog>())
        if (dialog->GetNode().ActiveInHierarchy()) return true;
    return false;
}

// One instance lives for the whole run and carries the tour's state from call to call.
class MenuTour {
public:
    bool Step(AutoplayDriver& driver);

private:
    bool OnTitle(AutoplayDriver& driver);
    bool OnScreen(AutoplayDriver& driver, std::string_view scene);
    bool OnLeaderboard(AutoplayDriver& driver, LeaderboardView& view);
    // One action of the screen's little script; false once the script is done.
    bool Act(AutoplayDriver& driver, std::string_view scene, int step);
    void Check(AutoplayDriver& driver, std::string_view scene);
    void Leave(AutoplayDriver& driver, engine::Button* back);

    size_t _next = 0;      // the tour's next stop
    int _step = 0;         // actions done on the screen being visited
    bool _inside = false;  // the stop's screen (or view) has been opened
};

// Returns true when it acted in this call, false when there is nothing for it to do now.
bool MenuTour::Step(AutoplayDriver& driver) {
    engine::Runtime& runtime = driver.GetRuntime();
    // Must come before the scene tests: the leaderboard is a view over the title, so the current
    // scene would still lead to OnTitle, which would take the stop as finished.
    if (LeaderboardView* view = LeaderboardView::Current()) return OnLeaderboard(driver, *view);
    TransitionSceneManager* transitions = TransitionSceneManager::Instance();
    // Nothing is touched during a scene change, when the old and new screens may both be half
    // there.
    if (!transitions || transitions->IsChanging()) return false;
    const std::string& scene = transitions->GetCurrentSceneName();
    if (scene == SceneName::Top) return OnTitle(driver);
    // The leaderboard's stop has an empty scene name and is passed over here. The scene must also
    // be loaded, since OnScreen looks for its controller.
    for (const Stop& stop : kTour)
        if (!stop.scene.empty() && scene == stop.scene && runtime.Scenes().IsLoaded(scene))
            return OnScreen(driver, scene);
    return false;
}

bool MenuTour::OnTitle(AutoplayDriver& driver) {
    engine::Runtime& runtime = driver.GetRuntime();
    // The title is showing again after a tap, so the stop counts as done, whatever happened on it.
    // This is the one place where a visited stop advances the tour.
    if (_inside) {
        // Back from a stop.
        _inside = false;
        ++_next;
    }
    // After the fifth stop _next is 5 and the tour stays idle for the rest of the run. An open
    // dialog only postpones it.
    if (_next >= kTour.size() || AnyDialogOpen(runtime)) return false;
    engine::Node* button = FindInScene(runtime, SceneName::Top, kTour[_next].button);
    if (!button || !button->ActiveInHierarchy()) {
        // A title without this button (or a stand-in title): that stop is skipped.
        ++_next;
        return false;
    }
    // Under an advertisement the other handlers act first.
    if (!TapVisible(driver, *button)) return false;
    Log::Info(std::string("autoplay: the title's ") + std::string(kTour[_next].button));
    driver.Wait(kStepFrames);
    // Set only after a successful tap; a covered button leaves the state as it was, and the same
    // stop is tried again on a later call.
    _inside = true;
    _step = 0;
    return true;
}

bool MenuTour::OnScreen(AutoplayDriver& driver, std::string_view scene) {
    if (!_inside || _next >= kTour.size() || kTour[_next].scene != scene) {
        // Reached some other way: just leave.
        driver.PressKey(SDLK_ESCAPE);
        driver.Wait(kStepFrames);
        return true;
    }
    // Done before the first action, so the screen is compared as it opened.
    if (_step == 0 && driver.Options().check) Check(driver, scene);
    // The step is counted even when the script is over. On the help screen steps 0 to 2 press keys
    // and step 3 returns false, so the screen is left; if it is still open on the next call,
    // leaving is simply tried again.
    if (Act(driver, scene, _step++)) {
        driver.Wait(kStepFrames);
        return true;
    }
    // Done: the back button on some screens, the back key on the others.
    engine::Button* back = nullptr;
    // Settings and records are left by their back button. On the other screens neither controller
    // is found, back stays null and Leave presses Escape.
    if (auto* s = driver.GetRuntime().FindObjectOfType<SettingsController>()) back = s->backButton.Get();
    if (auto* r = driver.GetRuntime().FindObjectOfType<RecordsController>()) back = r->backButton.Get();
    Leave(driver, back);
    return true;
}

void MenuTour::Leave(AutoplayDriver& driver, engine::Button* back) {
    if (back)
        driver.TapNode(back->GetNode());
    else
        driver.PressKey(SDLK_ESCAPE);
    driver.Wait(kStepFrames);
}

// Each screen's script is a table indexed by step, so the step limit must match the table's
// length. A scene without a script returns false at once and is left.
bool MenuTour::Act(AutoplayDriver& driver, std::string_view scene, int step) {
    engine::Runtime& runtime = driver.GetRuntime();
    if (scene == SceneName::Settings) {
        auto* settings = runtime.FindObjectOfType<SettingsController>();
        // Scroll down, flip the hint switch and flip it back, scroll up again.
        const std::int32_t keys[] = {SDLK_PAGEDOWN, 0, 0, SDLK_HOME};
        if (step >= 4 || !settings) return false;
        // A 0 in the table stands for a tap on the hint switch. Steps 1 and 2 both tap it, so the
        // setting ends as it began. Without a switch the step passes with no action.
        if (keys[step] != 0) {
            driver.PressKey(keys[step]);
        } else if (engine::ToggleSwitchController* hint = settings->hint.Get()) {
            driver.TapNode(hint->GetNode());
        }
        return true;
    }
    if (scene == SceneName::Help || scene == SceneName::Records) {
        const std::int32_t keys[] = {SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT};
        if (step >= 3) return false;
        driver.PressKey(keys[step]);
        return true;
    }
    if (scene == SceneName::Achievement) {
        const std::int32_t keys[] = {SDLK_PAGEDOWN, SDLK_DOWN, SDLK_END, SDLK_HOME};
        if (step >= 4) return false;
        driver.PressKey(keys[step]);
        return true;
    }
    return false;
}

bool MenuTour::OnLeaderboard(AutoplayDriver& driver, LeaderboardView& view) {
    if (!_inside) _inside = true;  // opened without the tour: it is closed all the same
    // Three presses to the right, then Escape on each further call until the view is gone and Step
    // reaches the title.
    if (_step < 3) {
        driver.PressKey(SDLK_RIGHT);
        ++_step;
    } else {
        driver.PressKey(SDLK_ESCAPE);
    }
    (void)view;
    driver.Wait(kStepFrames);
    return true;
}

// Reports mismatches through driver.Fail and goes on, so one visit can report several. A screen
// whose controller is not found is passed over.
void MenuTour::Check(AutoplayDriver& driver, std::string_view scene) {
    engine::Runtime& runtime = driver.GetRuntime();
    if (scene == SceneName::Records) {
        auto* screen = runtime.FindObjectOfType<RecordsController>();
        if (!screen) return;
        RecordsSaveData& r = SaveDataManager::Instance().RecordsData();
        const auto text = [](std::string_view key) { return MessageManager::Instance().Get(key); };
        for (int i = 0; i < RecordsFigures::kStatisticCount; ++i) {
            // The expected text comes from the same RecordsFigures functions that
            // RecordsController uses to fill the screen, so a difference means that the screen and
            // the stored data disagree. A missing text field fails too.
            const engine::Text* field = screen->records[static_cast<size_t>(i)].Get();
            if (!field || field->GetText() != RecordsFigures::StatisticText(r, i, text))
                driver.Fail("the records screen's statistic " + std::to_string(i) +
                            " is not the stored record");
        }
        for (int j = 0; j < RecordsFigures::kBestGameCount; ++j) {
            const engine::Text* field = screen->score[static_cast<size_t>(j)].Get();
            if (!field || field->GetText() != RecordsFigures::BestGameText(r, j).score)
                driver.Fail("the records screen's best game " + std::to_string(j) +
                            " is not the stored record");
        }
    } else if (scene == SceneName::Achievement) {
        auto* screen = runtime.FindObjectOfType<AchievementController>();
        if (!screen) return;
        AchievementManager& achievements = AchievementManager::Instance();
        const auto& rows = screen->Rows();
        // With different counts the row numbers would no longer match the achievement numbers, so
        // the comparison by row is not begun.
        if (static_cast<int>(rows.size()) != achievements.GetAllCount()) {
            driver.Fail("the achievements screen lists " + std::to_string(rows.size()) + " achievements");
            return;
        }
        // Rows are in achievement order, so the index serves both lists; the message counts rows
        // from 1.
        for (size_t no = 0; no < rows.size(); ++no)
            if (!rows[no] || rows[no]->IsEnabled() != achievements.IsClear(static_cast<int>(no)))
                driver.Fail("the achievements screen's row " + std::to_string(no + 1) +
                            " is not the clear list");
    }
}

}  // namespace

// The static flag makes repeated calls harmless; a second handler would bring a second tour with
// its own state.
void RegisterMenuScreensAutoplay() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The shared pointer lets copies of the lambda work on the same MenuTour, so its progress is
    // not split between them.
    AutoplayDriver::AddScreenHandler(
        [tour = std::make_shared<MenuTour>()](AutoplayDriver& driver) { return tour->Step(driver); });
}

}  // namespace koikoi::autoplay

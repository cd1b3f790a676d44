/*
 * Starts the start-up steps, waits for their outcome and leads to the next screen. Start launches
 * StartInitializer and a watcher side by side; the two meet only in the finish flag and failure
 * record of MiscManager. Success goes on to OnFinish, failure to the error screen.
 */
#include "frame/StartGameController.h"

#include "data/SaveDataManager.h"
#include "frame/MiscManager.h"
#include "frame/PostProcessManager.h"
#include "frame/ScreenScenes.h"
#include "frame/ServiceManagers.h"
#include "frame/StartInitializer.h"
#include "frame/StartupErrorScreen.h"
#include "frame/TransitionSceneManager.h"

namespace koikoi {

namespace {
std::string& FirstScreenName() {
    // Made on first use, so a name set before the controller exists is kept.
    static std::string name(SceneName::Top);
    return name;
}
}  // namespace

void StartGameController::SetFirstScreen(std::string name) {
    FirstScreenName() = std::move(name);
}
const std::string& StartGameController::FirstScreen() {
    return FirstScreenName();
}

void StartGameController::Start() {
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
    StartInitializer::Initialize(*this);
    StartRoutine(FinishWatcher(), "StartFinishWatcher");
    if (ScreenBlur* blur = PostProcessManager::Feature()) blur->processing = false;
}

engine::Routine StartGameController::FinishWatcher() {
    MiscManager& misc = MiscManager::Instance();
    while (!misc.IsStartInitializeFinish && !misc.StartInitializeFailure) co_await engine::NextFrame();
    if (misc.StartInitializeFailure) {
        StartupErrorScreen::Show(GetNode().GetScene(), *misc.StartInitializeFailure);
        // Leaving here skips OnFinish, so a failed start is not counted and no screen change
        // follows.
        co_return;
    }
    OnFinish();
}

void StartGameController::OnFinish() {
    OptionSaveData& options = SaveDataManager::Instance().OptionData();
    options.StartCount += 1;
    // Equality, not a minimum: the count passes 20 once, and later starts do not ask again.
    if (options.StartCount == kReviewStartCount) frame::StoreReviewManager::Instance().RequestReview();
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionSceneImmediate(NextScreen());
}

// A print draw that the last run earned but did not give (it stopped between the game over and the
// recording of the print) is given first; the draw then leads on to the title.
std::string StartGameController::NextScreen() {
    const std::string& first = FirstScreen();
    // An owed draw takes precedence only over the title; another first screen set by
    // SetFirstScreen is kept.
    if (first == SceneName::Top && SaveDataManager::Instance().GameData().OwedGachaRank > 0)
        return std::string(SceneName::Gacha);
    return first;
}

}  // namespace koikoi

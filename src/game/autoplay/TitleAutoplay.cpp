#include "game/autoplay/TitleAutoplay.h"

#include <SDL.h>

#include <random>
#include <string>

#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"
#include "frame/CommonDialog.h"
#include "frame/title/ModePanel.h"
#include "frame/title/TopController.h"
#include "frame/title/TopScene.h"
#include "game/autoplay/AutoplayDriver.h"
#include "services/ads/LocalAdsProvider.h"

namespace koikoi::autoplay {

namespace {

using namespace engine;

constexpr double kNewGameInsteadOfResume = 0.1;
constexpr double kBackKeyOnAVisit = 0.25;
constexpr int kLookAtAdvertisementFrames = 48;

bool Chance(AutoplayDriver& driver, double p) {
    return std::uniform_real_distribution<double>(0, 1)(driver.Random()) < p;
}

// Taps the node when nothing covers its centre; false otherwise.
bool TapVisible(AutoplayDriver& driver, const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    const auto pixel = driver.PixelOf(node);
    if (!pixel) return false;
    bool blocked = false, interactable = false;
    const Graphic* hit = UiEvents::HitTest(driver.GetRuntime(), *pixel, &blocked, &interactable);
    // The hit may be a child such as a button's label, so the walk goes up the parents until it
    // meets the node; running out of parents means the tap would not reach it.
    const Node* n = hit ? &hit->GetNode() : nullptr;
    while (n && n != &node) n = n->Parent();
    if (!n || !interactable) return false;
    driver.Tap(*pixel);
    return true;
}

// Closes a full-screen advertisement on the overlay once it can be closed, on every screen (the game
// scene included: an interstitial opens over the game when a suspended game is resumed). While one
// shows, the auto-player waits.
class AdvertisementCloser : public Component {
protected:
    void Update() override {
        AutoplayDriver* driver = GetRuntime().FindObjectOfType<AutoplayDriver>();
        Node* overlay = GetRuntime().Scenes().Persistent().Find("(ads) LocalAdsOverlay");
        Node* close = nullptr;
        bool showing = false;
        if (driver && overlay)
            for (std::string_view name :
                 {LocalAdsProvider::kInterstitialName, LocalAdsProvider::kRewardedName}) {
                Node* screen = overlay->Find(name);
                if (!screen || !screen->ActiveInHierarchy()) continue;
                showing = true;
                close = screen->Find("Panel/" + std::string(LocalAdsProvider::kCloseButtonName));
                break;
            }
        if (!showing) {
            _looked = 0;
            return;
        }
        // Repeated on each frame of the showing, this keeps the driver's cooldown above zero, so
        // it makes no decision of its own. driver is not null here, since showing is set only when
        // it was found.
        driver->Wait(2);
        // A rewarded showing offers its close button only when its countdown has run out.
        if (!close || !close->ActiveInHierarchy() || ++_looked < kLookAtAdvertisementFrames) return;
        if (!driver->GetRuntime().GetInput().IsInputEnabled() || !TapVisible(*driver, *close)) return;
        // Counting from -20, 68 more frames with the button active must pass before a second tap,
        // if this one did not close the advertisement.
        _looked = -20;  // the tap's release comes two frames later
    }

private:
    int _looked = 0;
};

bool Settled(const CommonDialog& dialog) {
    const auto* group = dialog.GetNode().GetComponent<CanvasGroup>();
    return !group || group->alpha >= 0.999f;
}

// Belongs to one TopController; PlayTitle starts a fresh one when the current controller is
// another, so the opening wait and the back key draw come once per visit.
struct TitleVisit {
    Ref<TopController> top;
    bool entered = false;
    bool triedBackKey = false;
    // The answer to the resume dialog, decided once per showing of the dialog.
    const char* resumeAnswer = nullptr;
};

// The mode of the run (the one chosen last without --mode), then on the classic start panel the suspended
// match (now and then a new one instead, unless --always-resume) or a new match. True when it tapped.
bool PlayModePanel(AutoplayDriver& driver, ModePanel& panel) {
    const bool classic =
        driver.Options().classic.value_or(SaveDataManager::Instance().ClassicData().LastMode == 1);
    const char* path = classic ? "ClassicHolder/Classic" : "EndlessHolder/Endless";
    Node* from = panel.choice;
    if (panel.classic && panel.classic->ActiveSelf()) {
        const bool suspended = panel.resumeButton && panel.resumeButton->ActiveSelf();
        const bool resume = suspended && (driver.Options().alwaysResume || !Chance(driver, kNewGameInsteadOfResume));
        path = resume ? "ResumeHolder/Resume" : "StartHolder/Start";
        from = panel.classic;
        if (suspended) Log::Info(std::string("autoplay: the classic panel: ") + (resume ? "continue" : "new match"));
    }
    Node* button = from ? from->Find(path) : nullptr;
    return button && TapVisible(driver, *button);
}

bool PlayTitle(AutoplayDriver& driver, TitleVisit& visit) {
    TopController* top = TopController::Current();
    // Enough games: the title leaves the run to end.
    if (!top || !driver.WantsMoreGames()) return false;
    if (visit.top.Get() != top) visit = TitleVisit{top};
    if (!visit.entered) {
        visit.entered = true;
        driver.Wait(std::uniform_int_distribution<int>(30, 90)(driver.Random()));
        return true;
    }
    CommonDialog* resume = top->commonDialog.Get();
    if (!resume || !resume->GetNode().ActiveSelf())
        visit.resumeAnswer = nullptr;
    else if (!visit.resumeAnswer)
        visit.resumeAnswer =
            !driver.Options().alwaysResume && Chance(driver, kNewGameInsteadOfResume) ? "Panel/CancelButton"
                                                                                      : "Panel/OkButton";
    if (ModePanel* panel = top->modePanel.Get(); panel && panel->IsShowing()) {
        if (PlayModePanel(driver, *panel)) driver.Wait(30);
        return true;
    }
    const struct {
        CommonDialog* dialog;
        const char* button;
    } dialogs[] = {
        {resume, visit.resumeAnswer},
        {top->quitDialog.Get(), "Panel/CancelButton"},
        {top->socialDialog.Get(), "Panel/OkButton"},
    };
    for (const auto& d : dialogs) {
        if (!d.dialog || !d.dialog->GetNode().ActiveSelf()) continue;
        if (!Settled(*d.dialog)) return true;  // still fading in
        if (Node* button = d.dialog->GetNode().Find(d.button)) {
            if (d.dialog == resume)
                Log::Info(std::string("autoplay: the title's resume dialog: ") +
                          (std::string(d.button) == "Panel/OkButton" ? "continue" : "new game"));
            if (TapVisible(driver, *button)) driver.Wait(30);
        }
        return true;
    }
    if (!visit.triedBackKey) {
        visit.triedBackKey = true;
        if (Chance(driver, kBackKeyOnAVisit)) {
            driver.PressKey(SDLK_ESCAPE);
            driver.Wait(40);
            return true;
        }
    }
    Node* start =
        top->GetNode().GetScene().Find(std::string(TitleNames::kCanvas) + "/" + TitleNames::kStartButton);
    if (start && TapVisible(driver, *start)) driver.Wait(60);
    return true;
}

}  // namespace

// Without a current Runtime only the screen handler is added. The lambda owns the TitleVisit, so
// its state lasts from call to call.
void AddTitleScreenHandlers() {
    if (Runtime::HasCurrent())
        Runtime::Current()
            .Scenes()
            .Persistent()
            .CreateNode("(autoplay) AdvertisementCloser")
            .AddComponent<AdvertisementCloser>();
    AutoplayDriver::AddScreenHandler(
        [visit = TitleVisit{}](AutoplayDriver& driver) mutable { return PlayTitle(driver, visit); });
}

}  // namespace koikoi::autoplay

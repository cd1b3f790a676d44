/*
 * Runs the title screen from its opening fade to the choice of the next scene. Start registers the
 * instance, begins the fade, shifts the columns into the safe area, wires the dialogs and starts
 * the card animation and banner. After that the button handlers drive everything: some change
 * scene at once, while others open a panel or dialog whose callback, bound in SetupDialogs,
 * carries on. The background blur is shared by the mode panel and dialogs, so each path that
 * closes one has to fade it out. Scene references are tested before use, so a missing element
 * skips its step.
 */
#include "frame/title/TopController.h"

#include <exception>
#include <random>

#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/MessageManager.h"
#include "frame/PostProcessManager.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "frame/title/ModePanel.h"
#include "frame/title/SaveNotice.h"
#include "meta/collection/CollectionController.h"
#include "services/SocialManager.h"
#include "services/ads/AdsManager.h"

namespace koikoi {

namespace {

using namespace engine;

// The slot is a function-local static, created on first use, so it does not depend on the order in
// which globals are initialised.
Ref<TopController>& CurrentSlot() {
    static Ref<TopController> current;
    return current;
}

// Both ends are included, giving 100 equally likely values. The generator is seeded once and kept
// between calls.
int UniformDraw() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99)(generator);
}

SoundManager* Sound() {
    return SoundManager::Instance();
}

}  // namespace

TopController* TopController::Current() {
    return CurrentSlot().Get();
}

void TopController::Start() {
    CurrentSlot() = this;
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();

    // Makes the first Update start the fade over, in addition to the start made here.
    waitFadeOut = true;
    OpeningFade();
    ApplySafeArea();
    SetupDialogs();
    ShowSaveNotice();
    StartRoutine(CardAnimation(), "TitleCards");

    AdsManager& ads = AdsManager::Instance();
    ads.SetBannerPosition(BannerPosition::BottomLeft);
    ads.ShowBanner();

    SocialManager::Instance().SignIn(false);
}

// The panel is checked before the problems are taken, so they are not taken when there is nowhere
// to show them.
void TopController::ShowSaveNotice() {
    SaveNotice* notice = saveNotice.Get();
    if (!notice) return;
    const std::vector<SaveProblem> problems = SaveDataManager::Instance().TakeUntoldProblems();
    if (problems.empty()) return;
    notice->Show(SaveNotice::Text(problems, MessageManager::Instance()));
}

// Restarts the opening fade once, from full black. Time spent between Start and the first Update
// therefore does not shorten the visible fade.
void TopController::Update() {
    if (waitFadeOut) {
        OpeningFade();
        waitFadeOut = false;
    }
}

// Clears the slot only if it still points here; a newer title that has already registered itself
// keeps its place.
void TopController::OnDestroy() {
    if (CurrentSlot().Get() == this) CurrentSlot().Reset();
}

// Can be called again while a fade is running, as the first Update does. The music is requested
// even when there is no cover to fade.
void TopController::OpeningFade() {
    if (SoundManager* sound = Sound()) sound->PlayBgm(SoundParam::BgmType::Sakuya3);
    CanvasGroup* cover = blackFade.Get();
    if (!cover) return;
    // The earlier tween has to stop first, or two tweens would write the same alpha.
    _fade.Kill();
    cover->GetNode().SetActive(true);
    cover->alpha = 1;
    Ref<CanvasGroup> ref = cover;
    _fade = GetRuntime()
                .Tweens()
                .To([ref] { return ref ? ref->alpha : 0.0f; },
                    [ref](float a) {
                        if (ref) ref->alpha = a;
                    },
                    0.0f, kOpeningFadeSeconds)
                .SetEase(Ease::Linear)
                .SetLink(cover)
                .OnComplete([ref] {
                    // The cover is deactivated at the end, not just left transparent, and is
                    // activated again when a new fade starts.
                    if (ref) ref->GetNode().SetActive(false);
                });
}

void TopController::ApplySafeArea() {
    // Each column moves in by the inset at its side; the version line
    // keeps to the bottom-right corner of the safe area.
    const ScreenInfo& screen = GetRuntime().Screen();
    const SafeAreaInsets& s = screen.safeArea;
    // Without insets the layout stays as built. The moves below add to the current positions, so
    // this method must run only once per scene; a second call would shift everything again.
    if (s == SafeAreaInsets{}) return;
    // Converts pixels to units of a 720-unit-high layout. On a 1440-pixel-high screen the factor
    // is 0.5, so a left inset of 100 pixels moves the left column by 50 units.
    const float units = 720 / static_cast<float>(std::max(screen.height, 1));
    auto move = [](const std::vector<Ref<Node>>& nodes, float x, float y) {
        for (const Ref<Node>& ref : nodes) {
            Node* node = ref.Get();
            if (!node) continue;
            const Vec3 p = node->LocalPosition();
            node->SetLocalPosition({p.x + x, p.y + y, 0});
        }
    };
    // Up by the bottom inset too, so that the last captions stay clear of the banner strip above it.
    const float dy = (s.bottom - s.top) * units;
    move(leftButton, s.left * units, dy);
    move(rightButton, -s.right * units, dy);
    move({version}, -s.right * units, s.bottom * units);
}

// Binds the answers of the mode panel and the three dialogs, and hides the dialogs. The callbacks
// that need this object hold a checked reference, so an answer arriving after the title is gone
// does nothing.
void TopController::SetupDialogs() {
    Ref<TopController> self = this;
    if (ModePanel* panel = modePanel.Get()) {
        panel->onEndless = [self] {
            if (!self) return;
            // The panel's blur is faded out before StartEndless, because that call may fade it in
            // again for the resume dialog. In the reverse order the dialog would lose its blur.
            PostProcessManager::Instance().FadeOutBlur();
            self->StartEndless();
        };
        // The resume flag is not used here: a new and a suspended match both lead to the same
        // scene change.
        panel->onClassic = [self](bool) {
            if (self) self->StartClassic();
        };
        panel->onClosed = [] { PostProcessManager::Instance().FadeOutBlur(); };
    }
    if (CommonDialog* d = commonDialog.Get()) {
        d->GetNode().SetActive(false);
        d->FixDialog = [self](CommonDialog::Result r) {
            if (self) self->OnResumeAnswer(r);
        };
    }
    if (CommonDialog* d = quitDialog.Get()) {
        d->GetNode().SetActive(false);
        d->FixDialog = [self](CommonDialog::Result r) {
            if (self) self->OnQuitAnswer(r);
        };
    }
    if (CommonDialog* d = socialDialog.Get()) {
        d->GetNode().SetActive(false);
        // This dialog is only a notice, so every result closes it in the same way.
        d->FixDialog = [self](CommonDialog::Result) {
            if (self) self->OnNoticeAnswer();
        };
    }
}

// Runs as a coroutine: the mat starts turning at once, the fan opens after half a second, and the
// hop begins when the fan is open.
Routine TopController::CardAnimation() {
    TweenManager& tweens = GetRuntime().Tweens();
    if (Node* mat = tatami.Get()) {
        const Vec3 start = mat->LocalEulerAngles();
        // A full turn ends at the angle it started from, so restarting the loop shows no jump. At
        // 240 seconds a turn the mat moves 1.5 degrees per second.
        tweens.LocalRotate(*mat, {start.x, start.y + 2 * kPi, start.z}, 240, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }
    co_await Wait(0.5);
    for (size_t i = 0; i < fudas.size(); ++i) {
        Node* card = fudas[i].Get();
        if (!card) continue;
        const Vec3 e = card->LocalEulerAngles();
        // Spreads the cards 10 degrees apart: card 0 goes to -20, card 2 to 0 and card 4 to +20.
        const float angle = (-20.0f + 10.0f * static_cast<float>(i)) * kPi / 180;
        tweens.LocalRotate(*card, {e.x, e.y, angle}, 1);
    }
    // This wait is longer than the one-second opening, so the cards have stopped before the hop
    // starts and the cameras switch to the ambient rate.
    co_await Wait(1.5);
    if (!fudas.empty() && fudas.front() && fudas.front()->Parent()) {
        Node& parent = *fudas.front()->Parent();
        // The target is the parent's own position, so the fan hops in place. 10000 jumps over
        // 20000 seconds make one hop every 2 seconds.
        tweens.LocalJump(parent, parent.LocalPosition(), 0.002f, 10000, 20000)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }
    // From here on the stage only turns and hops slowly: it need not be drawn every frame.
    for (const Ref<Camera>& camera : stageCameras)
        if (camera) camera->SetAmbient(true);
}

void TopController::PlayOkSound() {
    if (SoundManager* sound = Sound())
        sound->PlaySe(SoundParam::SeType::OkButton, SoundParam::PlaySeMode::Default, SoundParam::SeKind::Se);
}

void TopController::ChangeScene(const std::string& name) {
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionScene(name, false);
}

// With 9 games played the banner is hidden; with 10 it moves to the top left. Called before the
// change to the game scene.
void TopController::PlaceBannerForGame() {
    AdsManager& ads = AdsManager::Instance();
    if (SaveDataManager::Instance().RecordsData().PlayCount >= NoBannerPlayCount)
        ads.SetBannerPosition(BannerPosition::TopLeft);
    else
        ads.HideBanner();
}

// Opens the mode panel over a blurred background and leaves the rest to its callbacks. Without a
// panel, Play goes straight to the endless run.
void TopController::OnClickStartButton() {
    PlayOkSound();
    if (ModePanel* panel = modePanel.Get()) {
        PostProcessManager::Instance().FadeInBlur(kBlurStrength);
        panel->ShowChoice();
        return;
    }
    StartEndless();
}

// The blur from the mode panel is still on at this point, so it is faded out here before the scene
// changes.
void TopController::StartClassic() {
    PostProcessManager::Instance().FadeOutBlur();
    if (SoundManager* sound = Sound()) sound->FadeOutBgm(kMusicFadeSeconds);
    PlaceBannerForGame();
    ChangeScene(std::string(SceneName::Game));
}

// With a suspended game this only opens the resume dialog and returns. Music, banner and scene
// change then wait for OnResumeAnswer, so dismissing the dialog leaves the title as it was.
void TopController::StartEndless() {
    if (SaveDataManager::Instance().GameData().Enabled) {
        PostProcessManager::Instance().FadeInBlur(kBlurStrength);
        if (CommonDialog* d = commonDialog.Get()) d->Show();
        return;
    }
    if (SoundManager* sound = Sound()) sound->FadeOutBgm(kMusicFadeSeconds);
    PlaceBannerForGame();
    ChangeScene(std::string(SceneName::Game));
}

// The banner is hidden before leaving, as for the other menu pages; Start shows it again when the
// title is next opened.
void TopController::OnClickCollectionButton() {
    PlayOkSound();
    AdsManager::Instance().HideBanner();
    CollectionController::SetStartPosition(-1, -1);
    ChangeScene(std::string(SceneName::Collection));
}

void TopController::OnClickHelpButton() {
    PlayOkSound();
    AdsManager::Instance().HideBanner();
    ChangeScene(std::string(SceneName::Help));
}

void TopController::OnClickAchievementButton() {
    PlayOkSound();
    AdsManager::Instance().HideBanner();
    ChangeScene(std::string(SceneName::Achievement));
}

void TopController::OnClickRecordsButton() {
    PlayOkSound();
    AdsManager::Instance().HideBanner();
    ChangeScene(std::string(SceneName::Records));
}

void TopController::OnClickSettingsButton() {
    PlayOkSound();
    AdsManager::Instance().HideBanner();
    ChangeScene(std::string(SceneName::Settings));
}

// Stays on the title in both cases: a signed-in player gets the leaderboard, anyone else a notice
// that signing in is needed.
void TopController::OnClickRankingButton() {
    PlayOkSound();
    SocialManager& social = SocialManager::Instance();
    if (social.IsAuthenticated()) {
        social.ShowLeaderBoard();
        return;
    }
    if (CommonDialog* d = socialDialog.Get()) {
        d->SetMessageText(MessageManager::Instance().Get("need_signin_gamesvc"));
        d->Show();
    }
}

// Closes the innermost thing first: the mode panel gets the key, then the resume dialog, and only
// when neither takes it does the quit question appear. Closing the resume dialog this way bypasses
// OnResumeAnswer, so the suspended game is kept.
void TopController::OnClickBackKey() {
    if (ModePanel* panel = modePanel.Get(); panel && panel->Back()) return;
    CommonDialog* resume = commonDialog.Get();
    if (resume && resume->GetNode().ActiveSelf()) {
        resume->Hide();
        PostProcessManager::Instance().FadeOutBlur();
        return;
    }
    PostProcessManager::Instance().FadeInBlur(kBlurStrength);
    if (CommonDialog* d = quitDialog.Get()) d->Show();
}

// The resume dialog and its blur stay up until this point, including during the delay after an
// advertisement.
void TopController::NextGameScene() {
    if (CommonDialog* d = commonDialog.Get()) d->Hide();
    PostProcessManager::Instance().FadeOutBlur();
    ChangeScene(std::string(SceneName::Game));
}

// Only Cancel discards the saved game; any other result keeps it. Both then go through the
// advertisement draw and on to the game scene.
void TopController::OnResumeAnswer(CommonDialog::Result result) {
    int chance = kResumeAdChance;
    if (result == CommonDialog::Result::Cancel) {
        // A new game instead: the saved one is discarded for good.
        SaveDataManager& data = SaveDataManager::Instance();
        // The flag has to be cleared before saving, so that the stored data no longer offers the
        // game.
        data.GameData().Enabled = false;
        try {
            data.SaveAllData();
        } catch (const std::exception& e) {
            // A failed save is logged and play goes on; the flag stays cleared in memory for this
            // run.
            Log::Warning(std::string("Title: discarding the saved game was not stored: ") + e.what());
        }
        chance = kFreshStartAdChance;
    }
    const int draw = _draw ? _draw() : UniformDraw();
    AdsManager& ads = AdsManager::Instance();
    bool shown = false;
    // The comparison is strict, so a chance of 30 is met by draws 0 to 29, and a chance of 100 by
    // every draw from 0 to 99. An interstitial that is not loaded is skipped without waiting.
    if (draw < chance && ads.IsInterstitialLoaded()) {
        ads.ShowInterstitial();
        shown = true;
    }
    if (SoundManager* sound = Sound()) sound->FadeOutBgm(kMusicFadeSeconds);
    PlaceBannerForGame();
    if (shown) {
        Ref<TopController> self = this;
        // The scene change is put off briefly after the interstitial is requested, and is dropped
        // if the title is gone by then.
        DelayedCall(kAdvertisementDelay, [self] {
            if (self) self->NextGameScene();
        });
    } else {
        NextGameScene();
    }
}

// The dialog and blur are cleared for every answer; only Ok ends the application.
void TopController::OnQuitAnswer(CommonDialog::Result result) {
    if (CommonDialog* d = quitDialog.Get()) d->Hide();
    PostProcessManager::Instance().FadeOutBlur();
    if (result == CommonDialog::Result::Ok) GetRuntime().Quit();
}

void TopController::OnNoticeAnswer() {
    if (CommonDialog* d = socialDialog.Get()) d->Hide();
    PostProcessManager::Instance().FadeOutBlur();
}

}  // namespace koikoi

/*
 * Draws one print and walks the player through its presentation, from the chest on the stage to
 * the buttons that leave the scene. Start settles the rank and the print, then either goes back to
 * the title or hands over to a timeline whose steps drive the chest, the stage print, the screen
 * picture and the two groups. The print drawn in Start is held in memory until RecordDraw writes
 * it, which happens at the last step or earlier if the player leaves first. Two flags keep order:
 * one lets the print be recorded once, the other lets a single exit win.
 */
#include "meta/gacha/GachaController.h"

#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "meta/AchievementManager.h"
#include "meta/collection/CollectionController.h"
#include "meta/gacha/ChestController.h"
#include "meta/gacha/GachaRewardedAd.h"
#include "meta/gacha/GachaUi.h"
#include "meta/gacha/HangaGacha.h"

namespace koikoi {

namespace {

constexpr float kDegrees = engine::kPi / 180;
// These durations fit between the timeline's steps: the camera travels from 0.5 to 1.5 s, ahead of
// the shake at 1.7, and the fade runs from 4.1 to 5.1 s, ahead of the moment the stage is hidden
// at 5.6. Lengthening one may mean moving the steps after it.
constexpr float kCameraSeconds = 1;
constexpr float kRiseSeconds = 0.4f;
constexpr float kFadeSeconds = 1;
constexpr float kGroupSeconds = 0.3f;

void PlaySe(SoundParam::SeType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(type);
}

// Runs from whatever alpha the group has now up to 1, so a caller wanting a full fade sets it to 0
// first. The Ref is tested on every access because the group can go while the tween is alive.
void FadeAlpha(engine::TweenManager& tweens, engine::Ref<engine::CanvasGroup> group, float seconds) {
    if (!group) return;
    tweens
        .To([group] { return group ? group->alpha : 1.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            1.0f, seconds)
        .SetLink(group.Get());
}

}  // namespace

void GachaController::Start() {
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
    if (SoundManager* sound = SoundManager::Instance()) sound->FadeOutBgm(1);

    SaveDataManager& save = SaveDataManager::Instance();
    GameSaveData& game = save.GameData();
    // An owed draw takes precedence over the score: with 2 owed and a score worth 1, rank 2 is
    // drawn. Zero means that nothing is owed.
    _rank = game.OwedGachaRank > 0 ? game.OwedGachaRank : game.GetGachaRank();
    _hangaInfo = save.CollectionData().ExecuteGacha(_rank);
    if (!_hangaInfo) {
        Log::Info("Gacha: no print left to draw of rank " + std::to_string(_rank));
        if (game.OwedGachaRank != 0) {
            game.OwedGachaRank = 0;  // nothing left to give
            SaveAll("the settled draw");
        }
        // Set by hand because Leave would also play the button sound. The flag makes the click
        // handlers return early while the scene changes, and without RunTimeline no step follows.
        _leaving = true;
        if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
            manager->TransitionScene(std::string(SceneName::Top), false);
        return;
    }
    if (HangaGacha* stage = hanga.Get()) stage->SetPicture(_rank, _hangaInfo->File);
    ShowRank();
    // The lock makes the shake step work: Open on a locked chest only rattles it.
    if (ChestController* chest = chestController.Get()) chest->Lock();
    RunTimeline();
}

// Drops the steps still to come when the scene goes before its end, for instance after a button
// tapped at 6 s.
void GachaController::OnDestroy() {
    _timeline.Kill();
}

// One word, "s" for 3, "a" for 2 and "b" for anything else, picks both the seal's sprite and the
// rank's message, so the two cannot disagree. If the sprite does not load, the mark keeps the
// picture it had.
void GachaController::ShowRank() {
    const char* word = _rank == 3 ? "s" : _rank == 2 ? "a" : "b";
    if (engine::Image* mark = rankMark.Get())
        if (auto sprite = ResourceManager::LoadSprite(std::string("Sprites/UI/Marks/rank_") + word))
            mark->SetSprite(*sprite);
    if (engine::Text* text = rankText.Get()) {
        MessageManager& messages = MessageManager::Instance();
        text->SetText(Format(messages.Get("gacha_rank_format"), messages.Get(std::string("rank_") + word)));
    }
}

// Places each step at its absolute time on one sequence, so a step can be moved without shifting
// the others. Each step looks up its parts when it runs and skips those that are gone.
void GachaController::RunTimeline() {
    engine::TweenManager& tweens = GetRuntime().Tweens();
    engine::Ref<GachaController> self = this;
    // Takes a plain function pointer, so a step's lambda may capture nothing and must reach all
    // state through its argument. The wrapper checks that the controller still exists.
    auto step = [self](void (*fn)(GachaController&)) {
        return [self, fn] {
            if (self) fn(*self);
        };
    };
    _timeline = tweens.NewSequence();
    _timeline.InsertCallback(
        Timeline::kCamera, step([](GachaController& c) {
            engine::Camera* camera = engine::Camera::Main(c.GetRuntime());
            if (!camera) return;
            engine::TweenManager& t = c.GetRuntime().Tweens();
            engine::Node& node = camera->GetNode();
            t.LocalMove(node, kCameraPosition, kCameraSeconds).SetEase(engine::Ease::OutSine);
            // The constant is in degrees and the tween takes radians: 27 becomes about 0.47.
            t.LocalRotate(node, kCameraEulerDegrees * kDegrees, kCameraSeconds)
                .SetEase(engine::Ease::OutSine);
        }));
    _timeline.InsertCallback(Timeline::kShake, step([](GachaController& c) {
                                 // The chest is still locked here, so this shakes it for 0.9 s,
                                 // from 1.7 to 2.6, and it is at rest again before the opening
                                 // step at 2.7.
                                 if (ChestController* chest = c.chestController.Get()) chest->Open();
                                 PlaySe(SoundParam::SeType::Gacha);
                             }));
    _timeline.InsertCallback(Timeline::kOpen, step([](GachaController& c) {
                                 if (ChestController* chest = c.chestController.Get()) {
                                     // Unlocking has to come first, or Open would shake the chest
                                     // a second time.
                                     chest->Unlock();
                                     chest->Open();
                                 }
                                 PlaySe(SoundParam::SeType::Open1);
                                 PlaySe(SoundParam::SeType::Shakin3);
                             }));
    _timeline.InsertCallback(Timeline::kRise, step([](GachaController& c) {
                                 HangaGacha* stage = c.hanga.Get();
                                 if (!stage) return;
                                 engine::TweenManager& t = c.GetRuntime().Tweens();
                                 // Starts 0.2 s into the lid's 0.45 s swing and ends at 3.3 s.
                                 // Position and scale are relative to the print's parent node,
                                 // which is itself scaled.
                                 t.LocalMove(stage->GetNode(), kRisePosition, kRiseSeconds);
                                 t.Scale(stage->GetNode(), kRiseScale, kRiseSeconds);
                             }));
    _timeline.InsertCallback(Timeline::kShow, step([](GachaController& c) {
                                 if (GachaUi* ui = c.gachaUi.Get(); ui && c._hangaInfo)
                                     ui->SetPicture(c._rank, c._hangaInfo->File);
                                 engine::Image* image = c.fade.Get();
                                 if (!image) return;
                                 image->GetNode().SetActive(true);
                                 // Cleared as the node is switched on, since the tween starts from
                                 // the current alpha and would otherwise have nothing to fade.
                                 image->color.a = 0;
                                 engine::Ref<engine::Image> ref = image;
                                 c.GetRuntime()
                                     .Tweens()
                                     .To([ref] { return ref ? ref->color.a : 1.0f; },
                                         [ref](float a) {
                                             if (ref) ref->color.a = a;
                                         },
                                         1.0f, kFadeSeconds)
                                     .SetLink(image);
                             }));
    _timeline.InsertCallback(Timeline::kShine,
                             step([](GachaController&) { PlaySe(SoundParam::SeType::Shakin1); }));
    _timeline.InsertCallback(Timeline::kSettle, step([](GachaController& c) {
                                 PlaySe(SoundParam::SeType::Shu6);
                                 // The fade has been at full alpha since 5.1 s, so chest, floor
                                 // and stage print are switched off behind it.
                                 if (ChestController* chest = c.chestController.Get())
                                     chest->GetNode().SetActive(false);
                                 if (engine::Node* floor = c.tatami.Get()) floor->SetActive(false);
                                 if (HangaGacha* stage = c.hanga.Get()) stage->GetNode().SetActive(false);
                                 if (GachaUi* ui = c.gachaUi.Get()) ui->AdjustScale();
                                 c.ShowGroup(c.explanationGroup.Get());
                             }));
    _timeline.InsertCallback(Timeline::kButtons, step([](GachaController& c) {
                                 // Decided before the group appears, so that the retry button does
                                 // not pop in or out in view, and before the record step, which
                                 // the count of prints left allows for.
                                 c.DecideRetryButton();
                                 c.ShowGroup(c.buttonGroup.Get());
                             }));
    _timeline.InsertCallback(Timeline::kRecord, step([](GachaController& c) { c.RecordDraw(); }));
    _timeline.SetLink(this);
}

// The node is activated and its alpha zeroed before the fade, which begins at the current value. A
// null group is ignored.
void GachaController::ShowGroup(engine::CanvasGroup* group) {
    if (!group) return;
    group->GetNode().SetActive(true);
    group->alpha = 0;
    FadeAlpha(GetRuntime().Tweens(), group, kGroupSeconds);
}

// Offered while a rewarded advertisement is ready, the game's extra draw is unused, and a second
// draw can still give a print (one other than the print just drawn, which is not recorded yet).
void GachaController::DecideRetryButton() {
    engine::Button* retry = retryGacha.Get();
    if (!retry) return;
    SaveDataManager& save = SaveDataManager::Instance();
    size_t left = save.CollectionData().GetUncollectedList(_rank).size();
    // With one unowned print left, the one just drawn, the count drops to 0 and no retry is
    // offered; with three it drops to 2. The test for zero keeps the unsigned count from wrapping.
    if (_hangaInfo && !_recorded && left > 0) --left;
    const bool offer =
        GachaRewardedAd::Current().IsRewardVideoLoaded() && !save.GameData().Rewarded && left > 0;
    retry->GetNode().SetActive(offer);
    if (!offer) return;
    const engine::ScreenInfo& screen = GetRuntime().Screen();
    const float canvasScale = screen.ReferenceScale() > 0 ? screen.ReferenceScale() : 1;
    const engine::Vec3 p = retry->GetNode().LocalPosition();
    // Shifts the button left by 0.48 of the left inset in canvas units: an inset of 100 pixels at
    // scale 2 gives 24. The shift is added to the present position, so a second call would move it
    // again.
    retry->GetNode().SetLocalPosition(
        {p.x - static_cast<float>(screen.safeArea.left) / canvasScale * 0.48f, p.y, p.z});
}

// Reached from the last step, from Leave and from the retry, in whichever order they come; the
// flag turns later calls into nothing.
void GachaController::RecordDraw() {
    if (_recorded || !_hangaInfo) return;
    _recorded = true;
    SaveDataManager& save = SaveDataManager::Instance();
    CollectionSaveData& collection = save.CollectionData();
    collection.SetCollected(_rank, _hangaInfo->File, 1);
    // Counted after SetCollected, so the number passed on includes the new print.
    AchievementManager::Instance().CheckPicture(_rank,
                                                static_cast<int>(collection.GetCollectedList(_rank).size()));
    CollectionController::SetStartPosition(_rank, _hangaInfo->Page);
    // The print and the end of the debt are one write: the draw is given exactly once.
    save.GameData().OwedGachaRank = 0;
    SaveAll("the drawn print");
}

// A failed write is logged and goes no further: the scene carries on with the data as changed in
// memory.
void GachaController::SaveAll(const char* what) {
    try {
        SaveDataManager::Instance().SaveAllData();
    } catch (const std::exception& e) {
        Log::Error(std::string("Gacha: ") + what + " could not be saved: " + e.what());
    }
}

// The first exit wins, and later taps do nothing. Recording here before the transition covers a
// tap between 5.9 s, when the buttons appear, and 6.2 s.
void GachaController::Leave(std::string_view scene) {
    if (_leaving) return;
    _leaving = true;
    // A button can be taken in the moment before the print is recorded.
    RecordDraw();
    PlaySe(SoundParam::SeType::OkButton);
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionScene(std::string(scene), false);
}

void GachaController::OnClickTop() {
    Leave(SceneName::Top);
}

void GachaController::OnClickCollection() {
    Leave(SceneName::Collection);
}

// Leaving is not flagged until the reward arrives, so a player who earns none still has the other
// buttons.
void GachaController::OnClickRetry() {
    if (_leaving) return;
    engine::Ref<GachaController> self = this;
    GachaRewardedAd::Current().ShowRewardVideo([self] {
        // A reward that comes after another exit, or a second time, is ignored. From here the flag
        // also blocks the other buttons during the 0.3 s delay.
        if (!self || self->_leaving) return;
        self->_leaving = true;
        self->GetRuntime()
            .Tweens()
            .DelayedCall(kRewardDelay,
                         [self] {
                             if (!self) return;
                             // Must precede the new debt: recording sets the owed rank to 0 and
                             // would wipe it out.
                             self->RecordDraw();
                             // The extra draw is earned: it is owed until it is given.
                             GameSaveData& game = SaveDataManager::Instance().GameData();
                             // The flag stops DecideRetryButton from offering another draw when
                             // the scene runs again, and the owed rank makes the next Start draw
                             // from the same rank as this one.
                             game.Rewarded = true;
                             game.OwedGachaRank = self->_rank;
                             SaveAll("the extra draw");
                             if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
                                 manager->TransitionScene(std::string(SceneName::Gacha), false);
                         })
            .SetLink(self.Get());
    });
    PlaySe(SoundParam::SeType::OkButton);
}

}  // namespace koikoi

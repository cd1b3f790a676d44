// The title screen "Top": the hub of the game. It plays the title music, fades in from black, shows
// the banner at the bottom left, signs in to the games service once per run, and offers a new or
// resumed game, the collection, help, achievements, records, settings and the leaderboards. Three
// confirmation dialogs: resume a saved game, quit the application, and the games-service notice.
// The back key closes the resume dialog, else asks whether to quit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "frame/CommonDialog.h"

namespace koikoi {

class ModePanel;
class SaveNotice;

namespace engine {
class Camera;
class CanvasGroup;
class Node;
}  // namespace engine

class TopController : public engine::Component {
public:
    // From this many finished games on the banner stays shown (at the top left) during a game.
    static constexpr int NoBannerPlayCount = 10;
    static constexpr float kBlurStrength = 0.3f;
    static constexpr float kMusicFadeSeconds = 0.3f;
    static constexpr double kAdvertisementDelay = 0.3;
    static constexpr float kOpeningFadeSeconds = 1;
    // Chances in 100 of an interstitial when the resume dialog is answered.
    static constexpr int kResumeAdChance = 100;
    static constexpr int kFreshStartAdChance = 30;

    engine::Ref<engine::CanvasGroup> blackFade;
    std::vector<engine::Ref<engine::Node>> fudas;
    engine::Ref<engine::Node> tatami;
    // Drawn at the ambient rate once the fan has opened (the mat's turn and the cards' hop).
    std::vector<engine::Ref<engine::Camera>> stageCameras;
    std::vector<engine::Ref<engine::Node>> leftButton;
    std::vector<engine::Ref<engine::Node>> rightButton;
    engine::Ref<engine::Node> version;
    engine::Ref<CommonDialog> commonDialog;
    engine::Ref<CommonDialog> quitDialog;
    engine::Ref<CommonDialog> socialDialog;
    // Tells what could not be read or written of the saved data (each problem once per run).
    engine::Ref<SaveNotice> saveNotice;
    // What Play offers: the endless run or the classic match (with its start panel).
    engine::Ref<ModePanel> modePanel;
    bool waitFadeOut = false;

    // The draw of 0 to 99 behind the interstitial chance (a uniform random draw unless set).
    void SetAdvertisementDraw(std::function<int()> draw) { _draw = std::move(draw); }

    void OnClickStartButton();
    // The endless run chosen: the resume dialog for a suspended game, else a new game.
    void StartEndless();
    // A classic match chosen on the start panel (ClassicRecords plays the record's match or rules).
    void StartClassic();
    void OnClickCollectionButton();
    void OnClickHelpButton();
    void OnClickAchievementButton();
    void OnClickRecordsButton();
    void OnClickSettingsButton();
    void OnClickRankingButton();
    void OnClickBackKey();
    void NextGameScene();

    // The title's current instance (null when the title is not loaded).
    static TopController* Current();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpeningFade();
    void ApplySafeArea();
    void SetupDialogs();
    void ShowSaveNotice();
    void OnResumeAnswer(CommonDialog::Result result);
    void OnQuitAnswer(CommonDialog::Result result);
    void OnNoticeAnswer();
    engine::Routine CardAnimation();
    // Banner for the coming game: top left from NoBannerPlayCount games on, else hidden.
    void PlaceBannerForGame();
    void ChangeScene(const std::string& name);
    void PlayOkSound();

    engine::Tween _fade;
    std::function<int()> _draw;
};

}  // namespace koikoi

/*
 * Runs the game scene around the rules engine in _koikoiMain. Start wires up the view, the input
 * and the dialogs and loads the match. After that Update advances the engine each frame, and the
 * engine reports what happens as GameActions, which Dispatch turns into sounds, dialogs and
 * changes on the board. Where the engine has to wait for a dialog or an announcement, a callback
 * answers it later, for example with SetKoikoi, FinishShowYaku or CloseResult. Leave and
 * OnNextScene end the scene and set _leaving, which blocks the menu and a second OnNextScene.
 */
#include "game/GameController.h"

#include <algorithm>

#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/RichText.h"
#include "game/CenterWordUi.h"
#include "game/FudaObject.h"
#include "game/GameAdvice.h"
#include "game/GameInputController.h"
#include "game/GameOver.h"
#include "game/GameSceneServices.h"
#include "game/GameView.h"
#include "game/KoikoiDialog.h"
#include "game/KoikoiUi.h"
#include "game/MenuDialog.h"
#include "game/OneLineMessage.h"
#include "game/ResultDialog.h"
#include "game/YakuListDialog.h"
#include "game/YakuText.h"

namespace koikoi {

using SeType = SoundParam::SeType;
using SeKind = SoundParam::SeKind;
using Kind = GameActionKind;

namespace {

// Returns a reference to the stored options, so a value changed while the scene runs is seen at
// the next call.
const OptionSaveData& Options() {
    return SaveDataManager::Instance().OptionData();
}

}  // namespace

// Without a clock in the services, the game records use the local time.
GameController::GameController(const GameSceneServices& services)
    : _services(services),
      _koikoiMain(std::make_unique<KoikoiMain>()),
      _gameRecords(std::make_unique<GameRecords>(
          services.clock ? services.clock : GameRecords::Clock(GameRecords::LocalTimeSeconds))) {
    _koikoiMain->SetRecords(&_matchRecords);
}

// The opponent's summary is logged when the scene goes; an empty one leaves no line in the log.
GameController::~GameController() {
    if (const std::string summary = _opponent.ThinkingSummary(); !summary.empty()) Log::Info(summary);
}

// The order matters. Options, view and input are set up before the action callback, and the
// callback before the load, because loading already sends actions and Dispatch passes them on to
// the view at once. The dialogs are prepared only after the load.
void GameController::Start() {
    _services.PlayBgm(SoundParam::BgmType::n72);

    const OptionSaveData& option = Options();
    _koikoiMain->TsukiHana = option.TsukiHana;
    _koikoiMain->KuttukiTeshi = option.KuttukiTeshi;
    ApplyAnimationSpeed();
    FudaObject::Guide = option.Guide;

    if (gameView) {
        gameView->Initialize();
        gameView->SetActiveHint(option.Hint);
    }

    _gameInputController = GetNode().GetComponentInChildren<GameInputController>(true);
    if (_gameInputController) {
        _gameInputController->Initialize(*_koikoiMain);
        if (gameView) _gameInputController->SetGameView(*gameView);
    }

    // The callback tests the Ref on each call, so an action that arrives after the controller is
    // gone does nothing.
    engine::Ref<GameController> self = this;
    _koikoiMain->SetActionCallback([self](const GameAction& action) {
        if (self) self->Dispatch(action);
    });

    // New games and matches are played by the settings' opponent; a resumed one keeps its own.
    const OpponentKind newOpponent =
        _services.newGameOpponent ? _services.newGameOpponent() : StoredOpponentKind(option.Opponent);
    const bool steady = _services.steadyOpponentFrames && _services.steadyOpponentFrames();
    // Classic play takes the opponent from its own record once that is loaded. Otherwise
    // _gameRecords names the opponent through onOpponent, so that handler, the engine and the new
    // game's opponent are all set before LoadSaveData runs.
    if (ClassicRecords::IsSelected()) {
        _resumed = LoadClassic(newOpponent);
        _opponent.Use(static_cast<OpponentKind>(_classic->Opponent()), *_koikoiMain, steady);
    } else {
        _gameRecords->SetKoikoiMain(_koikoiMain.get());
        _gameRecords->SetNewGameOpponent(newOpponent);
        _gameRecords->onOpponent = [this, steady](OpponentKind kind) { _opponent.Use(kind, *_koikoiMain, steady); };
        const GameSaveData& stored = SaveDataManager::Instance().GameData();
        _prelude.BeginLoad(stored.Enabled, stored.Agari);
        // While this is set, Dispatch also keeps a copy of each action in _loadActions, where the
        // hand guide is looked up after the load.
        _loading = true;
        _resumed = _gameRecords->LoadSaveData();
        _loading = false;
        _prelude.EndLoad(_resumed);
    }
    // The load sends the hand guide of the player's turn before the board rebuild, whose pile reset
    // clears every guide: the guide goes on the rebuilt hand.
    const auto guide = std::find_if(_loadActions.rbegin(), _loadActions.rend(),
                                    [](const GameAction& a) { return a.Kind == Kind::ShowGuide; });
    // The search runs from the end, so the last guide sent is the one repeated. If the load sent
    // none, nothing is applied.
    if (guide != _loadActions.rend() && gameView) gameView->ApplyAction(*guide);

    PrepareDialogs();
    if (_services.adviceOn && _services.adviceOn())
        _advice = std::make_unique<GameAdvice>(
            _services, _services.steadyOpponentFrames && _services.steadyOpponentFrames());

    // Brings the panels to the engine's present values, whichever kind of match was loaded.
    if (koikoiUi) {
        koikoiUi->UpdateLife(_koikoiMain->Life);
        koikoiUi->UpdateRounds(_koikoiMain->Rounds);
        koikoiUi->UpdateScore(_koikoiMain->Score);
    }
    RefreshClassicStatus();
    _started = true;
    GameSceneServices::Call(_services.notifyChangeSceneFinish);
}

// Hides the dialogs and connects their answers to the engine and to this controller. Each dialog
// member may be null and is then skipped. The callbacks outlive this call, so they hold a Ref and
// test it before use.
void GameController::PrepareDialogs() {
    engine::Ref<GameController> self = this;
    if (oneLineMessage)
        oneLineMessage->topBand = [self](float& middle, float& height) {
            return self && self->gameView && self->gameView->TopBand(middle, height);
        };
    // Both messages ask the same function for their band at the top. Without oneLineMessage the
    // advice gets an empty function. The assignment copies, so it has to come after topBand is set
    // above.
    if (adviceMessage) adviceMessage->topBand = oneLineMessage ? oneLineMessage->topBand : nullptr;
    if (koikoiDialog) {
        koikoiDialog->HideNow();
        koikoiDialog->SetCallback([self](KoikoiDialog::Result result) {
            if (!self) return;
            // A result other than Ok counts as declining koi-koi.
            self->_koikoiMain->SetKoikoi(result == KoikoiDialog::Result::Ok);
            if (self->koikoiDialog) self->koikoiDialog->Hide();
        });
    }
    if (menuDialog) {
        menuDialog->HideNow();
        menuDialog->SetButtonCallback([self](MenuDialog::Result result) {
            if (self) self->OnMenuResult(static_cast<int>(result));
        });
        menuDialog->SetToggleCallback([self](MenuDialog::Result result, bool state) {
            if (self) self->OnMenuToggle(static_cast<int>(result), state);
        });
    }
    if (yakuListDialog) {
        yakuListDialog->HideNow();
        // Undoes what OnMenu set up: the blur goes and the input comes back. OnMenuResult leaves
        // both in place when it opens this list.
        yakuListDialog->SetCallback([self] {
            if (!self) return;
            self->_services.PlaySe(SeType::OkButton);
            self->_services.FadeOutBlur();
            if (self->yakuListDialog) self->yakuListDialog->Hide();
            self->SetInputActive(true);
        });
    }
    if (centerWordUi) centerWordUi->Initialize();
    if (resultDialog) resultDialog->Initialize();
}

// The engine moves first, so that the advice, the menu button and the next-round cue go by this
// frame's state. The menu can be opened only while a hand card is to be chosen.
void GameController::Update() {
    _koikoiMain->DoUpdate(GetRuntime().Time().deltaTime);
    if (_advice) _advice->Update(*_koikoiMain, gameView, adviceMessage);
    if (koikoiUi)
        koikoiUi->SetMenuActive(_koikoiMain->GetInputState() == KoikoiMain::InputState::SelectTefuda);
    UpdateNextRoundCue();
}

// Acts only when the engine's answer changes. Calling Hide in every frame without a waiting tap
// would also remove the other texts that Dispatch shows in the same message. Without a message
// object _nextRoundCue keeps its value.
void GameController::UpdateNextRoundCue() {
    const bool waiting = _koikoiMain->AwaitsNextRoundTap();
    if (waiting == _nextRoundCue || !oneLineMessage) return;
    _nextRoundCue = waiting;
    if (waiting)
        oneLineMessage->Show(_services.Text("game_tap_next_round"), OneLineMessage::Align::Top);
    else
        oneLineMessage->Hide();
}

// The engine and the cards each hold their own copy of the speed. Both are set together, since the
// engine's timing and the cards' motions would otherwise drift apart.
void GameController::ApplyAnimationSpeed() {
    const int speed = Options().AnimationSpeed;
    _koikoiMain->AnimationSpeed = speed;
    FudaObject::AnimationSpeed = speed;
}

void GameController::SetInputActive(bool active) {
    if (_gameInputController) _gameInputController->GetNode().SetActive(active);
}

bool GameController::IsMenuOpen() const {
    return (menuDialog && menuDialog->GetNode().ActiveSelf()) ||
           (yakuListDialog && yakuListDialog->GetNode().ActiveSelf());
}

// Does nothing while the scene is being left or a dialog is open, so the sound, the blur and the
// input lock come once for each opening.
void GameController::OnMenu() {
    if (_leaving || IsMenuOpen() || !menuDialog) return;
    _services.PlaySe(SeType::OkButton);
    _services.FadeInBlur(kBlurAmount);
    menuDialog->Show();
    SetInputActive(false);
}

void GameController::OnMenuResult(int value) {
    const auto result = static_cast<MenuDialog::Result>(value);
    _services.PlaySe(SeType::OkButton);
    if (menuDialog) menuDialog->Hide();
    // Picks up a speed that was changed while the menu was open.
    ApplyAnimationSpeed();
    // The blur and the disabled input stay as they are for the list, whose own callback releases
    // them.
    if (result == MenuDialog::Result::YakuList) {
        if (yakuListDialog) yakuListDialog->Show();
        return;
    }
    if (result == MenuDialog::Result::Suspension && !_leaving) {
        _services.FadeOutBlur();
        SaveGame(0);
        Leave("Top");
    }
    _services.FadeOutBlur();
    SetInputActive(true);
}

// Guide and Hint act on the running board at once; a toggle of another kind changes nothing here.
// FudaObject::Guide is shared by all cards, while ShowAllGuide deals with those on the board now.
void GameController::OnMenuToggle(int value, bool state) {
    const auto result = static_cast<MenuDialog::Result>(value);
    if (result == MenuDialog::Result::Guide) {
        FudaObject::Guide = state;
        if (gameView) gameView->ShowAllGuide(state);
    } else if (result == MenuDialog::Result::Hint) {
        if (gameView) gameView->SetActiveHint(state);
    }
}

// With an interstitial loaded, the scene change waits kLeaveDelay after it is shown. The lambda
// keeps its own copy of the scene name, because the caller's string may be gone by then.
void GameController::Leave(const std::string& scene) {
    _leaving = true;
    if (_services.IsInterstitialLoaded()) {
        GameSceneServices::Call(_services.showInterstitial);
        DelayedCall(kLeaveDelay, [this, scene] { _services.TransitionScene(scene); });
    } else {
        _services.TransitionScene(scene);
    }
}

// Follows the same path as Leave but does not call it, because NextScene picks the target only
// when the delay is over. A second call, for example from a repeated tap, ends at the _leaving
// test.
void GameController::OnNextScene() {
    if (_leaving) return;
    _leaving = true;
    if (_services.IsInterstitialLoaded()) {
        GameSceneServices::Call(_services.showInterstitial);
        DelayedCall(kLeaveDelay, [this] { NextScene(); });
    } else {
        NextScene();
    }
}

void GameController::NextScene() {
    _leaving = true;
    SaveDataManager& data = SaveDataManager::Instance();
    GameSaveData& game = data.GameData();
    int rank = game.GetGachaRank();
    // A rank counts only if the collection also allows a draw at it. A rank of 2 that is refused
    // becomes 0: OwedGachaRank then stays as it was and the next scene is Top.
    if (rank > 0 && !data.CollectionData().IsExecuteGacha(rank)) rank = 0;
    // The draw is owed at the rank it is made at, until it records its print.
    if (rank > 0) game.OwedGachaRank = rank;
    _services.TransitionScene(rank > 0 ? "Gacha" : "Top");
}

void GameController::OnClickBackButton() {
    if (resultDialog && resultDialog->IsShowing()) resultDialog->OnClick();
    CloseClassicTable();
}

// A yaku value packs the kind above bit 15 and the points in the lower 16 bits: 0x30005 is kind 3
// with 5 points.
std::string GameController::GetYakuName(int yaku) const {
    return _services.Text(YakuNameKey(yaku >> 16, yaku & 0xffff));
}

// The switch finds the English voice first, and the Japanese one is reached by a fixed distance,
// so both groups in SeType must keep the same order and spacing. A new yaku needs an entry in
// both. An unknown kind returns None before the subtraction, which would otherwise turn it into an
// unrelated value.
SeType GameController::YakuVoice(int yaku, bool japanese) {
    const int kind = yaku >> 16;
    const int points = yaku & 0xffff;
    SeType english = SeType::None;
    switch (kind) {
        case Yaku::Hikari:
            // The light yaku share one kind, so the points tell them apart; a value other than 10,
            // 8 or 7 gets the Sankou voice.
            english = points == 10  ? SeType::Gokou_en
                      : points == 8 ? SeType::Shikou_en
                      : points == 7 ? SeType::Ameshikou_en
                                    : SeType::Sankou_en;
            break;
        case Yaku::AkaAotan:
            english = SeType::AkaAotan_en;
            break;
        case Yaku::Akatan:
            english = SeType::Akatan_en;
            break;
        case Yaku::Aotan:
            english = SeType::Aotan_en;
            break;
        case Yaku::Inoshika:
            english = SeType::Inoshikacho_en;
            break;
        case Yaku::Hanami:
            english = SeType::Hanami_en;
            break;
        case Yaku::Tsukimi:
            english = SeType::Tsukimi_en;
            break;
        case Yaku::Tan:
            english = SeType::Tan_en;
            break;
        case Yaku::Tane:
            english = SeType::Tane_en;
            break;
        case Yaku::Kasu:
            english = SeType::Kasu_en;
            break;
        case Yaku::Teshi:
            english = SeType::Teshi_en;
            break;
        case Yaku::Kuttuki:
            english = SeType::Kuttuki_en;
            break;
        default:
            return SeType::None;
    }
    // Each Japanese voice sits 17 values before its English one.
    return japanese ? static_cast<SeType>(static_cast<int>(english) - 17) : english;
}

void GameController::PlayYakuVoice(int yaku) {
    _services.PlaySe(SeType::Decision5, SeKind::Se);
    _services.PlaySe(YakuVoice(yaku, _services.IsJapanese()), SeKind::Voice);
}

// A coroutine that announces the yaku one after another and then runs the callback, with which
// Dispatch lets the engine go on. The list and the callback are taken by value because the routine
// continues over many frames after its caller has returned.
engine::Routine GameController::ShowYaku(std::vector<int> yakuList, std::function<void()> callback) {
    for (const int yaku : yakuList) {
        PlayYakuVoice(yaku);
        const std::string name = GetYakuName(yaku);
        // The speed grows with the length of the name and with the animation option. A name of 5
        // characters gives 5 / 16.6666 = 0.3 at animation speed 0, and 5 / 8.3333 = 0.6 at speed
        // 8, where AdjustSpeed halves the time.
        const float speed =
            static_cast<float>(engine::CountCharacters(name)) / FudaObject::AdjustSpeed(16.6666f);
        if (centerWordUi) centerWordUi->ShowYaku("<speed=" + std::to_string(speed) + ">" + name);
        // This pause does not go through AdjustSpeed, so each yaku stays for the same time at
        // every animation speed.
        co_await engine::Wait(kYakuSeconds);
    }
    if (callback) callback();
}

// Handles the engine's actions, both during the load and in play. The prelude sees each action
// before it is handled, and its answer is passed to onAction at the end. Kinds without a case of
// their own go to the view, so a new kind needs a case only if something other than the board must
// react.
void GameController::Dispatch(const GameAction& a) {
    const bool prelude = _prelude.Take(a);
    if (_loading) _loadActions.push_back(a);
    KoikoiMain& main = *_koikoiMain;
    switch (a.Kind) {
        // These two do not reach the view, unlike the kinds in the default branch; onAction still
        // gets them.
        case Kind::MoveToTe:
        case Kind::ReturnTitle:
            break;
        case Kind::StackingYama:
            // The banner starts with a PlayCount of 10: at 9 none is shown. ShowResult hides it
            // under the same condition, so the two limits belong together.
            if (SaveDataManager::Instance().RecordsData().PlayCount > 9) {
                GameSceneServices::Call(_services.showBanner);
                GameSceneServices::Call(_services.setBannerTopLeft);
            }
            if (gameView) gameView->ApplyAction(a);
            break;
        case Kind::SaveData:
            SaveGame(0);
            break;
        case Kind::ShowKoikoiDialog:
            if (koikoiDialog) koikoiDialog->Show();
            break;
        case Kind::ShowYaku: {
            engine::Ref<GameController> self = this;
            std::vector<int> list = a.ValueList0 ? *a.ValueList0 : std::vector<int>();
            // The engine waits for FinishShowYaku. With nothing to announce no routine would be
            // needed, so it is answered at once; a null list counts as empty.
            if (list.empty()) {
                main.FinishShowYaku();
                break;
            }
            _showYaku = StartRoutine(ShowYaku(std::move(list),
                                              [self] {
                                                  if (self) self->_koikoiMain->FinishShowYaku();
                                              }),
                                     "ShowYaku");
            break;
        }
        case Kind::ShowThinkCpu:
            if (!oneLineMessage) break;
            if (a.ValueBool0)
                oneLineMessage->Show(_services.Text("think_koi_cpu"), OneLineMessage::Align::Middle);
            else
                oneLineMessage->Hide();
            break;
        case Kind::ShowThinkMulti:
            if (a.ValueBool0) {
                _services.PlaySe(SeType::Info);
                if (oneLineMessage)
                    oneLineMessage->Show(_services.Text("select_fuda"), OneLineMessage::Align::Top);
            } else if (oneLineMessage) {
                oneLineMessage->Hide();
            }
            break;
        case Kind::ShowKoikoi:
            // Spoken calls, like the yaku names: the voice volume applies and the music ducks.
            _services.PlaySe(_services.IsJapanese() ? SeType::Koikoi : SeType::Koikoi_en, SeKind::Voice);
            if (centerWordUi) centerWordUi->ShowText(_services.Text("koikoi"), true);
            break;
        case Kind::ShowAgari:
            _services.PlaySe(_services.IsJapanese() ? SeType::Agari : SeType::Agari_en, SeKind::Voice);
            if (centerWordUi) centerWordUi->ShowText(_services.Text("agari"), true);
            break;
        case Kind::ShowResult: {
            if (SaveDataManager::Instance().RecordsData().PlayCount > 9)
                GameSceneServices::Call(_services.hideBanner);
            std::optional<Yaku> yaku;
            // Only the values 0 and 1 name a player whose yaku can be fetched. With another value
            // the dialog gets no yaku, but still receives the value itself.
            if (a.ValueInt0 == 0 || a.ValueInt0 == 1) yaku = main.GetYaku(a.ValueInt0);
            _services.FadeInBlur(kBlurAmount);
            if (!resultDialog) break;
            engine::Ref<GameController> self = this;
            // The match goes on only when the dialog calls back. Classic play then closes the
            // result in its own way, other games through the engine.
            resultDialog->Show(yaku, a.ValueInt0, a.ValueInt1 != 0, [self] {
                if (!self) return;
                self->_services.FadeOutBlur();
                if (self->resultDialog) self->resultDialog->Hide();
                if (self->_classic)
                    self->CloseResultClassic();
                else
                    self->_koikoiMain->CloseResult();
            });
            break;
        }
        case Kind::UpdateLife:
            // The second value picks the feedback: non-zero plays a sound, zero shows the loss of
            // one life. The number itself is updated in both cases.
            if (a.ValueInt1 != 0)
                _services.PlaySe(SeType::Pi);
            else if (koikoiUi)
                koikoiUi->ShowLifeMinusOne();
            if (koikoiUi) koikoiUi->UpdateLife(a.ValueInt0);
            break;
        case Kind::UpdateScore:
            if (koikoiUi) koikoiUi->UpdateScore(a.ValueInt0);
            break;
        case Kind::UpdateRounds:
            if (koikoiUi) koikoiUi->UpdateRounds(a.ValueInt0);
            RefreshClassicStatus();
            break;
        case Kind::ShowGameOver:
            // Classic play has its own ending and leaves the save record's score and the music
            // untouched here.
            if (_classic) {
                ShowClassicEnd();
                break;
            }
            _services.FadeOutBgm(2);
            // Stored before ShowResult, so that the record already holds the final score when the
            // game-over display starts.
            SaveDataManager::Instance().GameData().Score = a.ValueInt0;
            if (gameOver) gameOver->ShowResult();
            break;
        case Kind::UpdateBubbleLife:
            if (koikoiUi) koikoiUi->UpdateBubbleLife(a.ValueInt0, a.ValueInt1);
            break;
        case Kind::UpdateBubbleScore:
            if (koikoiUi) koikoiUi->UpdateBubbleScore(a.ValueInt0, a.ValueInt1);
            break;
        case Kind::Records:
            if (_classic)
                _classic->Check(a.ValueInt0);
            else
                _gameRecords->Check(a.ValueInt0, a.ValueInt1);
            break;
        case Kind::TefudaSelected: {
            // Copied out of the action, because the delayed call runs after this reference has
            // ended.
            const int slot = a.ValueInt0;
            DelayedCall(kSelectedDelay, [this, slot] {
                // Looked up when the delay is over, so it is the card in the slot at that time.
                // For -1 the view is still told, but no field cards are offered.
                const int card = _koikoiMain->GetTefuda(slot);
                if (gameView) gameView->SetSelected(card, slot, true);
                if (card != -1 && _gameInputController)
                    _gameInputController->ShowTakeBafuda(_koikoiMain->GetBafudaList(), card);
            });
            break;
        }
        default:
            if (gameView) gameView->ApplyAction(a);
            break;
    }
    // Runs after the action has been handled. The cases therefore leave the switch with break; a
    // return in one of them would hide its action from this listener.
    if (onAction) onAction(a, prelude);
}

}  // namespace koikoi

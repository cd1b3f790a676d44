// The root of the game scene. Creates the match engine and the game records, starts a new or an
// interrupted game, drives the engine once per frame and turns every game action into calls on the
// board, the status display, the dialogs, the result and game-over screens, sound and advertising.
// It also runs the in-game menu, the yaku announcements with their voices, the back key, and
// leaving the scene (suspension to the title, or on from the game-over screen).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "frame/SoundParam.h"
#include "game/GameOpponent.h"
#include "game/GameRecords.h"
#include "game/ResumePrelude.h"
#include "game/SaveDataMatchRecords.h"
#include "game/classic/ClassicRecords.h"
#include "match/KoikoiMain.h"

namespace koikoi {

class CenterWordUi;
class ClassicTable;
class GameAdvice;
class GameInputController;
class GameOver;
class GameView;
class KoikoiDialog;
class KoikoiUi;
class MenuDialog;
class OneLineMessage;
class ResultDialog;
class YakuListDialog;
struct GameSceneServices;

class GameController : public engine::Component {
public:
    static constexpr float kBlurAmount = 0.5f;
    static constexpr float kYakuSeconds = 2.0f;
    static constexpr float kLeaveDelay = 0.3f;
    static constexpr float kSelectedDelay = 0.6f;

    explicit GameController(const GameSceneServices& services);
    ~GameController() override;

    // Scene references.
    KoikoiDialog* koikoiDialog = nullptr;
    ResultDialog* resultDialog = nullptr;
    MenuDialog* menuDialog = nullptr;
    OneLineMessage* oneLineMessage = nullptr;
    OneLineMessage* adviceMessage = nullptr;  // the line of the Master's advice
    CenterWordUi* centerWordUi = nullptr;
    KoikoiUi* koikoiUi = nullptr;
    GameView* gameView = nullptr;
    GameOver* gameOver = nullptr;
    YakuListDialog* yakuListDialog = nullptr;
    ClassicTable* classicTable = nullptr;

    // The menu button.
    void OnMenu();
    // The game-over screen's button: an interstitial when one is ready, then on.
    void OnNextScene();
    // To the print draw when the final rank allows one of that rank, else to the title.
    void NextScene();
    // The back key: a tap on the round result while it shows; nothing otherwise.
    void OnClickBackButton();

    // The text of a yaku code (kind << 16 | points).
    std::string GetYakuName(int yaku) const;
    void PlayYakuVoice(int yaku);
    // The voice of a yaku code in a language.
    static SoundParam::SeType YakuVoice(int yaku, bool japanese);
    // Announces the new yaku one after another, 2 s each, then calls `callback`.
    engine::Routine ShowYaku(std::vector<int> yakuList, std::function<void()> callback);

    // The action receiver (installed on the engine at start).
    void Dispatch(const GameAction& action);
    // Also told about every action, after it has been handled (checks and the auto-player), and
    // whether it belongs to a resumed game's prelude.
    std::function<void(const GameAction&, bool prelude)> onAction;

    KoikoiMain& Main() { return *_koikoiMain; }
    const KoikoiMain& Main() const { return *_koikoiMain; }
    GameRecords& Records() { return *_gameRecords; }
    // The classic match's bookkeeper when the scene plays one (ClassicRecords::IsSelected at the start).
    ClassicRecords* Classic() const { return _classic.get(); }
    const GameOpponent& Opponent() const { return _opponent; }
    // The Master's advice (null when the option is off).
    const GameAdvice* Advice() const { return _advice.get(); }
    GameInputController* InputController() const { return _gameInputController; }
    bool IsStarted() const { return _started; }
    // Whether the scene started by restoring an interrupted game.
    bool IsResumed() const { return _resumed; }
    // The actions that the load of an interrupted game sent during the start, in order (an action log
    // attached after the start writes them as the resume's prelude).
    const std::vector<GameAction>& LoadActions() const { return _loadActions; }
    // Whether the scene is on its way out (suspension or the game-over button was used).
    bool IsLeaving() const { return _leaving; }
    // Whether a menu, the yaku list or a dialog covers the board.
    bool IsMenuOpen() const;

protected:
    void Start() override;
    void Update() override;

private:
    void PrepareDialogs();
    void OnMenuResult(int result);
    void OnMenuToggle(int result, bool state);
    void SetInputActive(bool active);
    void ApplyAnimationSpeed();
    void Leave(const std::string& scene);
    // The classic match's parts of the start, the dispatch and the round frame (GameControllerClassic.cpp).
    bool LoadClassic(OpponentKind newOpponent);
    void SaveGame(int agari);
    void RefreshClassicStatus();
    void CloseResultClassic();
    void ShowClassicEnd();
    void CloseClassicTable();
    // Shows "tap for the next round" while a tap between rounds is taken, and hides it after.
    void UpdateNextRoundCue();

    const GameSceneServices& _services;
    GameOpponent _opponent;  // outlives the engine, which points at it
    std::unique_ptr<KoikoiMain> _koikoiMain;
    std::unique_ptr<GameRecords> _gameRecords;
    std::unique_ptr<ClassicRecords> _classic;
    std::unique_ptr<GameAdvice> _advice;
    SaveDataMatchRecords _matchRecords;
    GameInputController* _gameInputController = nullptr;
    engine::RoutineHandle _showYaku;
    ResumePrelude _prelude;
    // The actions sent while an interrupted game loaded (its board rebuild and turn).
    std::vector<GameAction> _loadActions;
    bool _loading = false;
    bool _started = false;
    bool _resumed = false;
    bool _leaving = false;
    bool _nextRoundCue = false;
};

}  // namespace koikoi

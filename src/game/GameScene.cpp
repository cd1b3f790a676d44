/*
 * Builds the node tree of the game scene and supplies the two service tables its parts work
 * through. The tables are created on first use and then kept, while most of their entries look up
 * managers, options and overrides when they are called. The setters store overrides in
 * function-local statics, which is how they still take effect after the tables exist.
 * BuildGameScene creates the board, the status canvas and the dialog canvas, stores the parts in
 * the controller and connects the input to it last. RegisterGameScene ties that builder to the
 * screen name.
 */
#include "game/GameScene.h"

#include <optional>

#include "data/SaveDataManager.h"
#include "game/OneLineMessage.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "frame/AchievementManager.h"
#include "meta/AchievementBoard.h"
#include "frame/BackKeyManager.h"
#include "frame/InputManager.h"
#include "frame/MessageManager.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "game/BoardFocus.h"
#include "game/BoardServices.h"
#include "game/CacheEffect.h"
#include "game/GameController.h"
#include "game/GameInputController.h"
#include "game/GameKeys.h"
#include "game/GameOver.h"
#include "game/GameSceneLayout.h"
#include "game/GameSceneServices.h"
#include "game/GameView.h"
#include "game/KoikoiUi.h"
#include "game/SparkleBurst.h"
#include "game/classic/ClassicTable.h"

namespace koikoi {

namespace {

constexpr int kStatusSortOrder = 0;
// Above the background blur, so that dialogs stay sharp.
constexpr int kDialogSortOrder = 600;

// Has no default case, so compilers can warn when a new BoardSe is not mapped. A value outside the
// enum ends as None.
SoundParam::SeType BoardSeType(BoardSe se) {
    using SeType = SoundParam::SeType;
    switch (se) {
        case BoardSe::Shu6:
            return SeType::Shu6;
        case BoardSe::Tan3:
            return SeType::Tan3;
        case BoardSe::Tan1:
            return SeType::Tan1;
        case BoardSe::Shu3:
            return SeType::Shu3;
        case BoardSe::Slam1:
            return SeType::Slam1;
        case BoardSe::Slam3:
            return SeType::Slam3;
    }
    return SeType::None;
}

// The sprite is loaded once, here, and copied into the factory. If loading fails, the factory
// still works with a default sprite. Each call adds a new child node carrying the burst and the
// effect, and returns a pointer to the effect component on that node.
CenterWordUi::EffectFactory SparkleFactory() {
    engine::Sprite sprite;
    if (auto s = ResourceManager::LoadSprite("Sprites/Effects/sparkle")) sprite = *s;
    return [sprite](engine::Node& parent) -> CacheEffect* {
        engine::Node& node = parent.CreateChild("Sparkle");
        node.AddComponent<SparkleBurst>(sprite, SparkleBurst::Settings{});
        return &node.AddComponent<CacheEffect>(CacheEffect::EffectType::Particle, 0.0f);
    };
}

// Connects a button to a method of the target. A null button is skipped, and the listener holds a
// Ref that it tests on each click, so a click does nothing once the target is gone.
template <class T, class F>
void Bind(engine::Button* button, T& target, F method) {
    if (!button) return;
    engine::Ref<T> ref = &target;
    button->AddListener([ref, method] {
        if (ref) (ref.Get()->*method)();
    });
}

// Empty until SetGameStartTime is called. It returns a reference because the clock advances the
// stored value in place.
std::optional<int>& StartTimeOverride() {
    static std::optional<int> time;
    return time;
}

std::optional<OpponentKind>& OpponentOverride() {
    static std::optional<OpponentKind> kind;
    return kind;
}

bool& SteadyOpponentFrames() {
    static bool steady = false;
    return steady;
}

bool& AdviceOverride() {
    static bool on = false;
    return on;
}

}  // namespace

void SetGameStartTime(int firstStartTime) {
    StartTimeOverride() = firstStartTime;
}

// Takes precedence over the stored option. It has to be set before the new game asks for its
// opponent.
void SetNewGameOpponent(OpponentKind kind) {
    OpponentOverride() = kind;
}

void SetSteadyOpponentFrames(bool steady) {
    SteadyOpponentFrames() = steady;
}

// Switches advice on whatever the option says; nothing here switches it off again.
void SetAdviceShown() {
    AdviceOverride() = true;
}

// The table lives until the program ends, which matters because components such as GameOver keep a
// reference to it.
const GameSceneServices& RunningGameSceneServices() {
    static const GameSceneServices services = [] {
        // Starts from the frame's table and replaces the entries that can be overridden.
        GameSceneServices s = FrameGameSceneServices();
        s.clock = [] {
            std::optional<int>& time = StartTimeOverride();
            // With an override of 1000, successive reads give 1000, 1001 and so on. Different
            // start times matter because FinishRound tells games apart by them.
            return time ? (*time)++ : GameRecords::LocalTimeSeconds();
        };
        s.newGameOpponent = [] {
            return OpponentOverride().value_or(StoredOpponentKind(SaveDataManager::Instance().OptionData().Opponent));
        };
        s.steadyOpponentFrames = [] { return SteadyOpponentFrames(); };
        s.adviceOn = [] { return AdviceOverride() || SaveDataManager::Instance().OptionData().Advice; };
        return s;
    }();
    return services;
}

const BoardServices& RunningBoardServices() {
    static const BoardServices services = [] {
        BoardServices s;
        s.playSe = [](BoardSe se) {
            // Without a sound manager the board plays silently.
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(BoardSeType(se));
        };
        s.text = [](std::string_view key) { return MessageManager::Instance().Get(key); };
        s.isJapanese = [] { return MessageManager::Instance().GetLanguage() == SystemLanguage::Japanese; };
        s.hideBanner = [] { GameSceneServices::Call(RunningGameSceneServices().hideBanner); };
        s.placeAchievementBanners = [](std::optional<float> left) {
            if (!frame::AchievementManager::IsInstance()) return;
            // Its top right under the game's advertisement strip at the top left (76 high), so that
            // it ends above the Lives panel also on a phone, whose panels rise with the bottom inset.
            constexpr float kAdvertisementBottom = 76;
            // The top edge of a banner in its normal place: its shown centre less half its height.
            // The difference between 76 and this value is the vertical shift passed below.
            constexpr float kRestingTop =
                360 - AchievementBoard::kShownPosition - frame::AchievementManager::kBoardHeight * 0.5f;
            // Turns the wanted left edge into a centre: a board 400 wide with its left edge at 100
            // is placed at 300. Without a left edge both values are 0, which puts the banners back
            // in their normal place.
            frame::AchievementManager::Instance().PlaceBanners(
                left ? *left + frame::AchievementManager::kBoardWidth * 0.5f : 0.0f,
                left ? kAdvertisementBottom - kRestingTop : 0.0f);
        };
        s.holdAchievementBanners = [](bool hold) { RunningGameSceneServices().HoldAchievementBanners(hold); };
        s.achievementBannersWidth = frame::AchievementManager::kBoardWidth;
        s.saveInputTefuda = [](int slot) {
            // The record is chosen at each call, so the slot follows the kind of game selected at
            // that moment. In the ordinary game, GameRecords passes it to the engine on a resume.
            if (ClassicRecords::IsSelected())
                SaveDataManager::Instance().ClassicData().SetInputTefuda(slot);
            else
                SaveDataManager::Instance().GameData().SetInputTefuda(slot);
        };
        s.touch = [] {
            InputManager& input = InputManager::Instance();
            BoardTouch touch;
            // The cast relies on both State enums giving the same numbers to the same states;
            // change them together.
            touch.state = static_cast<BoardTouch::State>(input.State());
            const engine::Vec3 p = input.TouchPosition();
            // Both positions come from the same point, and its depth is dropped.
            touch.touchPosition = {p.x, p.y};
            touch.pointerPosition = {p.x, p.y};
            return touch;
        };
        return s;
    }();
    return services;
}

// The services must outlive the scene, since parts built here hold references to them.
void BuildGameScene(engine::Scene& scene, const GameSceneServices& services, const BoardServices& board) {
    using namespace GameSceneLayout;
    engine::Node& root = scene.CreateNode("Game");
    auto& controller = root.AddComponent<GameController>(services);
    GameView& view = BuildBoard(root, board);
    controller.gameView = &view;
    // The board input lives on its own object: the menu switches it off while it is open.
    engine::Node& input = root.CreateChild("Input");
    input.AddComponent<GameInputController>(board).SetGameView(view);
    input.AddComponent<BoardFocus>();
    // Sits under the game's root rather than the status canvas, though the centre word built below
    // uses it.
    engine::Node& sparkles = root.CreateChild("Sparkles");

    engine::Node& status = scene.CreateNode("StatusCanvas");
    status.AddComponent<engine::Canvas>(kStatusSortOrder);
    controller.koikoiUi = &BuildStatus(status, services);
    controller.oneLineMessage = &BuildOneLineMessage(status);
    // A second instance of the same message part, renamed so that the two nodes can be told apart.
    controller.adviceMessage = &BuildOneLineMessage(status);
    controller.adviceMessage->GetNode().SetName("AdviceMessage");
    controller.centerWordUi = &BuildCenterWord(status, sparkles, services, SparkleFactory());

    engine::Node& dialogs = scene.CreateNode("DialogCanvas");
    dialogs.AddComponent<engine::Canvas>(kDialogSortOrder);
    controller.koikoiDialog = &BuildKoikoiDialog(dialogs, services);
    controller.resultDialog = &BuildResultDialog(dialogs, services);
    controller.gameOver = &BuildGameOver(dialogs, services);
    controller.menuDialog = &BuildMenuDialog(dialogs, services);
    controller.yakuListDialog = &BuildYakuListDialog(dialogs, services);
    controller.classicTable = &BuildClassicTable(dialogs, services);

    // Done after building, since the menu and the game-over button are read from parts that exist
    // only by now.
    Bind(controller.koikoiUi->menu, controller, &GameController::OnMenu);
    Bind(controller.gameOver->button, controller, &GameController::OnNextScene);
    // The observer tests this Ref before each call, as the button listeners do.
    engine::Ref<GameController> ref = &controller;
    root.AddComponent<BackKeyObserver>([ref] {
        if (ref) ref->OnClickBackButton();
    });
    root.AddComponent<GameKeys>(controller);
}

void RegisterGameScene() {
    // Registers the builder without running it: the service tables are fetched when the scene is
    // built.
    ScreenScenes::Register("Game", [](engine::Scene& scene) {
        BuildGameScene(scene, RunningGameSceneServices(), RunningBoardServices());
    });
}

}  // namespace koikoi

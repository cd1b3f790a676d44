// The web build's probe for the browser test: `Module._koikoi_probe()` returns, as JSON, where the
// things a player taps are on the canvas (pixels from the top left) and the state of the game, so that
// the test clicks the cards with the browser's own mouse events and checks where the game is. It reads
// only; nothing of the game changes.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "frame/CommonDialog.h"
#include "frame/title/ModePanel.h"
#include "frame/title/TopController.h"
#include "frame/title/TopScene.h"
#include "game/GameController.h"
#include "game/GameOver.h"
#include "game/GameView.h"
#include "game/KoikoiDialog.h"
#include "game/KoikoiUi.h"
#include "game/MenuDialog.h"
#include "game/ResultDialog.h"
#include "match/KoikoiMain.h"
#include "services/ads/LocalAdsProvider.h"

namespace koikoi::app {

namespace {

using engine::Node;
using nlohmann::json;

// The centre of a widget in canvas pixels, when it is shown and can be tapped.
json Tappable(const Node* node) {
    // A null node is accepted, so callers can pass the result of a lookup directly; the answer is
    // then JSON null.
    if (!node || !node->ActiveInHierarchy()) return nullptr;
    // The walk starts at the node itself and goes up to the root, because a group on a parent also
    // fades or blocks its children. An alpha of 0.9 still counts as not tappable, so a button
    // appears here only once its fade-in has finished.
    for (const Node* n = node; n; n = n->Parent()) {
        const auto* group = n->GetComponent<engine::CanvasGroup>();
        if (group && (group->alpha < 1 || !group->interactable)) return nullptr;
    }
    auto* canvas = node->GetComponentInParent<engine::Canvas>();
    auto* rect = node->GetComponent<engine::RectTransform>();
    if (!canvas || !rect) return nullptr;
    const engine::Rect b = rect->CanvasBounds();
    // The centre is taken in canvas units and then converted: x 100 with width 40 gives 120 before
    // the conversion.
    const engine::Vec2 p = canvas->CanvasToPixel({b.x + b.width * 0.5f, b.y + b.height * 0.5f});
    return json::array({p.x, p.y});
}

// Flips the vertical axis for board rectangles: with a height of 720, a rectangle at y 20 that is
// 100 high has its centre at 70 from the bottom and 650 from the top.
json Centre(const engine::Rect& r, float height) {
    // Board rectangles count y from the bottom.
    return json::array({r.x + r.width * 0.5f, height - (r.y + r.height * 0.5f)});
}

json Title(TopController& top) {
    json t;
    const Node* start = top.GetNode().GetScene().Find(std::string(TitleNames::kCanvas) + "/" + TitleNames::kStartButton);
    t["start"] = Tappable(start);
    // Play opens the choice of mode first.
    if (const ModePanel* modes = top.modePanel.Get(); modes && modes->IsShowing())
        t["endless"] = Tappable(modes->modeButtons[0]);
    CommonDialog* resume = top.commonDialog.Get();
    // The two keys are missing while the dialog is inactive; a null value means that it is active
    // but its button cannot be tapped yet.
    if (resume && resume->GetNode().ActiveSelf()) {
        t["resume"] = Tappable(resume->GetNode().Find("Panel/OkButton"));
        t["newGame"] = Tappable(resume->GetNode().Find("Panel/CancelButton"));
    }
    return t;
}

// Needs a controller that has started, which koikoi_probe checks before the call. The height is
// that of the screen in pixels and serves Centre.
json Game(GameController& controller, float height) {
    KoikoiMain& main = controller.Main();
    json g;
    g["input"] = static_cast<int>(main.GetInputState());
    g["idle"] = controller.gameView && controller.gameView->IsIdle();
    g["round"] = main.Rounds;
    g["score"] = main.Score;
    g["life"] = main.Life;
    json hand = json::array(), field = json::array(), targets = json::array();
    // Empty slots are written as null rather than left out, so that the position in the array
    // stays the slot number.
    for (int slot = 0; slot < 8; ++slot) {
        const int card = main.GetTefuda(slot);
        hand.push_back(card < 0 || !controller.gameView
                           ? json(nullptr)
                           : json{{"card", card}, {"at", Centre(controller.gameView->GetScreenTefudaRects()[slot], height)}});
    }
    // The field is given as bare card values by slot; positions are given only for the slots that
    // can be chosen, in targets.
    for (int slot = 0; slot < 16; ++slot) field.push_back(main.GetBafuda(slot));
    // Targets follow the order of the engine's list, not the slot order. The range check keeps a
    // slot outside 0 to 15 from indexing the rectangles.
    if (controller.gameView)
        for (int slot : main.GetTargetList())
            if (slot >= 0 && slot < 16) targets.push_back(Centre(controller.gameView->GetScreenBafudaRects()[slot], height));
    g["hand"] = hand;
    g["field"] = field;
    g["targets"] = targets;
    if (controller.koikoiDialog && controller.koikoiDialog->IsShowing()) {
        g["koikoi"] = Tappable(controller.koikoiDialog->GetNode().Find("Koikoi"));
        g["stop"] = Tappable(controller.koikoiDialog->GetNode().Find("Stop"));
    }
    // True only when the result can also be closed, so a click sent on seeing it is not too early.
    g["result"] = controller.resultDialog && controller.resultDialog->IsShowing() && controller.resultDialog->CanClose();
    g["gameOver"] = controller.gameOver && controller.gameOver->IsButtonShown() && controller.gameOver->button
                        ? Tappable(&controller.gameOver->button->GetNode())
                        : json(nullptr);
    g["menu"] = controller.koikoiUi && controller.koikoiUi->IsMenuActive() && controller.koikoiUi->menu
                    ? Tappable(&controller.koikoiUi->menu->GetNode())
                    : json(nullptr);
    if (controller.menuDialog && controller.menuDialog->GetNode().ActiveSelf())
        g["suspend"] = Tappable(controller.menuDialog->GetNode().Find("Suspension"));
    return g;
}

// A full-screen advertisement's close button, while one shows.
json Advertisement(engine::Runtime& runtime) {
    // The overlay is looked up by its node name among the persistent objects, so that name must
    // match the one it is created with. Null stands for no advertisement.
    Node* overlay = runtime.Scenes().Persistent().Find("(ads) LocalAdsOverlay");
    if (!overlay) return nullptr;
    // The interstitial is tried first, and the first active screen is the one reported.
    for (std::string_view name : {LocalAdsProvider::kInterstitialName, LocalAdsProvider::kRewardedName}) {
        Node* screen = overlay->Find(name);
        if (screen && screen->ActiveInHierarchy())
            return json{{"close", Tappable(screen->Find("Panel/" + std::string(LocalAdsProvider::kCloseButtonName)))}};
    }
    return nullptr;
}

}  // namespace

}  // namespace koikoi::app

// C linkage keeps the name unmangled and the attribute keeps the linker from dropping a function
// that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* koikoi_probe() {
    using namespace koikoi;
    // Static so that the returned pointer outlives the call. The next call overwrites the text, so
    // the caller has to copy it first.
    static std::string text;
    nlohmann::json probe;
    // Before a runtime exists the probe stays empty and the text is "null", which lets a test poll
    // from the moment the module is loaded.
    if (engine::Runtime::HasCurrent()) {
        engine::Runtime& runtime = engine::Runtime::Current();
        probe["frame"] = runtime.Time().frameCount;
        const engine::ScreenInfo& screen = runtime.Screen();
        probe["size"] = {screen.width, screen.height};
        probe["safeArea"] = {screen.safeArea.left, screen.safeArea.top, screen.safeArea.right, screen.safeArea.bottom};
        probe["ad"] = app::Advertisement(runtime);
        if (TopController* top = TopController::Current()) probe["title"] = app::Title(*top);
        // The title and game keys appear only while their controller exists, so their presence
        // tells which screen is running.
        if (auto* controller = runtime.FindObjectOfType<GameController>(); controller && controller->IsStarted())
            probe["game"] = app::Game(*controller, static_cast<float>(runtime.Screen().height));
    }
    text = probe.dump();
    return text.c_str();
}
#endif

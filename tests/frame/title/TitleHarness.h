// A run of the frame without a window: the resident scene, the title, stand-in screens for the scenes
// the title leads to, the advertising manager over the test provider, and frames with input.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Resources.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/FrameScenes.h"
#include "frame/MessageManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "frame/title/TopController.h"
#include "frame/title/TopScene.h"
#include "services/ads/AdsManager.h"
#include "services/ads/TestAdsProvider.h"

namespace koikoi::test {

// A screen that only reports its start, so that the transition opens.
class StandInScreen : public engine::Component {
protected:
    // The report is what lets the mask open after a change to this screen. Without a manager there
    // is nothing to report to, and the call is skipped.
    void Start() override {
        if (auto* manager = TransitionSceneManager::Instance()) manager->NotifyChangeSceneFinish();
    }
};

// The list is built on first use and lives until the program ends, so the reference can be kept.
inline const std::vector<std::string>& StandInScenes() {
    static const std::vector<std::string> names = {"Game",        "Collection", "Help",
                                                   "Achievement", "Records",    "Settings"};
    return names;
}

// Builds the whole set-up in its constructor and returns once the title is open, so a test can tap
// at once. The order there matters: scenes and the advertising provider are registered first, then
// the resident scene is loaded, and only then are the managers that live in it used.
class TitleHarness {
public:
    explicit TitleHarness(int width = 1280, int height = 720, engine::SafeAreaInsets safe = {}) {
        rt.Screen().width = rt.Screen().windowWidth = width;
        rt.Screen().height = rt.Screen().windowHeight = height;
        rt.Screen().safeArea = safe;
        // Input is scaled against a height of 720, so a screen 1080 high gives 1.5.
        rt.GetInput().SetReferenceScale(height / 720.0f);
        rt.SetLanguage(SystemLanguage::English);
        // Drops records that an earlier test in the same process may have changed.
        SaveDataManager::ResetInstance();
        RegisterFrameScenes();
        RegisterTitleScene();
        for (const std::string& name : StandInScenes())
            ScreenScenes::Register(
                name, [name](engine::Scene& scene) { scene.CreateNode(name).AddComponent<StandInScreen>(); });
        auto owned = std::make_unique<TestAdsProvider>();
        // The pointer is kept for the tests, because ownership moves to the advertising manager
        // below.
        ads = owned.get();
        ads->answerAtOnce = true;
        AdsManager::Instance().SetProvider(std::move(owned));

        rt.Scenes().Load("ResidentSystem");
        Frame();
        MostFrontCanvasController::Instance()->Initialize();
        SoundManager::Instance()->Initialize();
        MessageManager::Instance().Initialize();
        TransitionSceneManager::Instance()->TransitionSceneImmediate("Top");
        // The result is not checked here. If the title never opens, Title() throws when a test
        // asks for it.
        RunUntil([] { return TopController::Current() != nullptr && IsOpen(); });
    }
    ~TitleHarness() { rt.Shutdown(); }

    static bool IsOpen() {
        auto* front = MostFrontCanvasController::Instance();
        return front && !front->IsFadeModalEnable();
    }
    static std::string CurrentScene() { return TransitionSceneManager::Instance()->GetCurrentSceneName(); }

    // Input fed before this call is seen by its tick, and BeginFrame() then starts the next input
    // frame. Feeding has to come first.
    void Frame(double dt = 1.0 / 60) {
        rt.Tick(dt);
        rt.GetInput().BeginFrame();
    }
    // Tests the condition before each frame, so nothing runs if it already holds, and once more
    // after the last frame.
    template <class P>
    bool RunUntil(P predicate, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            Frame();
        }
        return predicate();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    TopController& Title() {
        TopController* top = TopController::Current();
        if (!top) throw std::runtime_error("the title did not open");
        return *top;
    }
    // Searches the loaded scenes in turn and returns the first match, or null.
    engine::Node* Find(const std::string& path) {
        for (size_t i = 0; i < rt.Scenes().LoadedCount(); ++i)
            if (engine::Node* n = rt.Scenes().LoadedAt(i).Find(path)) return n;
        return nullptr;
    }
    // A tap at the centre of the named node of the title's canvas, through the input.
    void Tap(const std::string& path) {
        engine::Node* node = Find(path);
        // A missing node ends the tap, but the calling test goes on.
        ASSERT_NE(node, nullptr) << path;
        const engine::Canvas* canvas = node->GetComponentInParent<engine::Canvas>();
        const engine::Rect r = engine::RectTransform::Of(*node).CanvasBounds();
        // Going through the canvas makes the tap hit the node at other window sizes too.
        const engine::Vec2 pixel = canvas->CanvasToPixel({r.x + r.width / 2, r.y + r.height / 2});
        rt.GetInput().FeedMouseButton(engine::MouseButton::Left, true, pixel);
        // Press and release need a frame each, so that both are seen.
        Frame();
        rt.GetInput().FeedMouseButton(engine::MouseButton::Left, false, pixel);
        Frame();
    }
    void PressKey(SDL_Keycode key) {
        rt.GetInput().FeedKey(key, true);
        Frame();
        rt.GetInput().FeedKey(key, false);
        Frame();
    }
    // Reads the node's own flag, not that of its parents. A dialog that does not exist counts as
    // not shown.
    bool DialogShown(const char* name) {
        engine::Node* node = Find(std::string(TitleNames::kCanvas) + "/" + name);
        return node && node->ActiveSelf();
    }

    engine::Runtime rt;
    // Owned by the advertising manager, so it is valid only while that provider stays set.
    TestAdsProvider* ads = nullptr;
};

}  // namespace koikoi::test

// The collection and print-draw screens in a runtime of their own: the resident system, the save
// data in a temporary directory, the print catalogue, and (on request) a software renderer so that
// the pictures load. Frames are ticked by hand; taps go through the input path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "data/DataBaseUtility.h"
#include "data/MasterDataManager.h"
#include "data/SaveStorage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/MostFrontCanvasController.h"
#include "meta/AchievementManager.h"
#include "meta/collection/CollectionController.h"
#include "meta/collection/CollectionScene.h"
#include "meta/gacha/GachaRewardedAd.h"
#include "meta/gacha/GachaScene.h"

namespace koikoi::test {

class MetaSceneFixture : public FrameFixture {
public:
    explicit MetaSceneFixture(bool withRenderer = true, int w = 1280, int h = 720)
        : FrameFixture(withRenderer, w, h) {
        SaveStorage::Close();
        AchievementManager::ResetInstance();
        MasterDataManager::ResetInstance();
        EXPECT_TRUE(SaveDataUtility::Initialize(dir / "data"));
        DataBaseUtility::BootInitializeLocal();
        CollectionController::SetStartPosition(-1, -1);
        GachaRewardedAd::Set(nullptr);
        rt.SetLanguage(SystemLanguage::English);
        RegisterCollectionScene();
        RegisterGachaScene();
        LoadResident();
    }
    ~MetaSceneFixture() {
        GachaRewardedAd::Set(nullptr);
        CollectionController::SetStartPosition(-1, -1);
        rt.Shutdown();
        SaveStorage::Close();
    }

    SaveDataManager& Save() { return SaveDataManager::Instance(); }
    CollectionSaveData& Collection() { return Save().CollectionData(); }

    // Changes to a screen through the transition manager and runs until its mask is open.
    void Open(const std::string& scene) {
        Transitions().TransitionScene(scene, false);
        Settle(scene);
    }
    // Runs until `scene` is the screen and the mask is open again.
    void Settle(const std::string& scene, int limit = 600) {
        FramesUntil(
            [&] {
                return ScreenScene() == scene && !Transitions().IsChanging() &&
                       Canvas().GetFadeState() == FadeParam::FadeState::FadeoutFinish;
            },
            limit);
        ASSERT_EQ(ScreenScene(), scene);
    }
    template <class T>
    T& Find() {
        T* found = rt.FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The screen pixel of a UI node's centre.
    engine::Vec2 PixelOf(engine::Node& node) {
        const auto* canvas = node.GetComponentInParent<engine::Canvas>();
        const engine::Vec2 point = engine::RectTransform::Of(node).LocalToCanvas().Apply({0, 0});
        return canvas ? canvas->CanvasToPixel(point) : point;
    }
    void Tap(engine::Vec2 pixel) {
        Press(pixel);
        Release(pixel);
    }
    void Tap(engine::Node& node) { Tap(PixelOf(node)); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
};

}  // namespace koikoi::test

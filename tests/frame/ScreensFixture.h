// The frame fixture (with a software renderer) and the menu screens registered: the resident scene
// with its managers (sound over SDL's dummy audio driver, the texts of a chosen language), and a
// screen opened as the title opens it, through the transition manager, until its wipe has opened.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include <string>

#include "FrameFixture.h"
#include "engine/ui/Text.h"
#include "frame/InputManager.h"
#include "frame/MessageManager.h"
#include "frame/SoundManager.h"
#include "meta/screens/MenuScreens.h"

namespace koikoi::test {

class ScreensFixture : public FrameFixture {
public:
    // `first` runs before anything is created (a component it makes updates before all others).
    explicit ScreensFixture(int w = 1280, int h = 720, SystemLanguage language = SystemLanguage::English,
                            const std::function<void(engine::Runtime&)>& first = {})
        : FrameFixture(true, w, h) {
        if (first) first(rt);
        RegisterMenuScreens();
        rt.SetLanguage(language);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        rt.Audio().Open();
        LoadResident();
        SoundManager::Instance()->Initialize();
        MessageManager::Instance().Initialize();
        rt.Scenes().Load("ScreenA");  // stands for the title
        Frames(2);
    }

    // Opens a screen the way the title does and waits until it can be used.
    void Open(const std::string& scene) {
        Transitions().TransitionScene(scene);
        FramesUntil([&] { return ScreenScene() == scene && Settled(); }, 600);
        Frames(2);
    }
    bool Settled() {
        return Canvas().GetFadeState() == FadeParam::FadeState::FadeoutFinish &&
               !Transitions().IsChanging() && rt.GetInput().IsInputEnabled();
    }
    // Presses and releases a key, then lets a frame pass.
    void Press(engine::Input::KeyCode key) {
        Key(key);
        Frame();
    }
    // The back key, then frames until the next screen has settled.
    std::string BackToPrevious() {
        const std::string before = ScreenScene();
        Press(SDLK_ESCAPE);
        FramesUntil([&] { return Settled() && ScreenScene() != before; }, 600);
        return ScreenScene();
    }

    // With KOIKOI_SCREENSHOTS set to a folder, draws the frame and saves it there as NAME.png (for a
    // person to look at; nothing is compared).
    void SaveScreenshot(const std::string& name) {
        const char* dir = std::getenv("KOIKOI_SCREENSHOTS");
        if (!dir || !*dir) return;
        Render();
        IMG_SavePNG(surface, (std::string(dir) + "/" + name + ".png").c_str());
    }

    template <class T>
    T* Find() {
        return rt.FindObjectOfType<T>();
    }
    // The text of the node at `path` in the loaded screen ("" when there is none).
    std::string TextAt(engine::Node& root, std::string_view path) {
        engine::Node* node = root.Find(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    }
};

}  // namespace koikoi::test

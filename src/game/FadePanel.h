// Base of the game scene's panels and dialogs that show by activating themselves and fading their
// canvas group in over 0.3 s, and hide by fading it out over 0.3 s and then deactivating themselves.
// A panel needs a CanvasGroup on its node (added at creation when missing).
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class CanvasGroup;
}

class FadePanel : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    // Activates the panel and fades it in; `delay` seconds pass first.
    void FadeShow(float delay = 0);
    // Fades the panel out and deactivates it; `done` runs once it is hidden.
    void FadeHide(float delay = 0, std::function<void()> done = {});
    // Hidden at once, without a fade.
    void HideNow();
    // Active and not fading out.
    bool IsShowing() const;
    engine::CanvasGroup& Group();

protected:
    void Awake() override;

private:
    engine::Tween _fade;
    bool _hiding = false;
};

}  // namespace koikoi

// Shrinks a panel evenly when the screen's safe area is too narrow (or too low) for it, and lets it
// grow back to its own size when there is room again; the panel is centred in the safe area.
// Checked whenever the window changes size.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

class FitToScreen : public engine::Component {
public:
    explicit FitToScreen(float margin = 24) : margin(margin) {}
    float margin;  // canvas units kept free at each side

    // The scale for a panel of `width` x `height` in a room of `canvasWidth` x `canvasHeight`.
    static float ScaleFor(float width, float height, float canvasWidth, float margin, float canvasHeight = 720);
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override;

private:
    int _width = 0, _height = 0;
    engine::Vec2 _home;  // the anchored position it was given
    bool _placed = false;
};

}  // namespace koikoi

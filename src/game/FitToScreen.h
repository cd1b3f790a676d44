// Shrinks a panel evenly when the screen is too narrow (or too low) for it, and lets it grow back
// to its own size when there is room again; checked whenever the window changes size.
#pragma once

#include "engine/Component.h"

namespace koikoi {

class FitToScreen : public engine::Component {
public:
    explicit FitToScreen(float margin = 24) : margin(margin) {}
    float margin;  // canvas units kept free at each side

    // The scale for a panel of `width` x `height` on a canvas of `canvasWidth` x 720.
    static float ScaleFor(float width, float height, float canvasWidth, float margin);
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override;

private:
    int _width = 0, _height = 0;
};

}  // namespace koikoi

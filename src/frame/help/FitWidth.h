// Keeps a centred UI element as wide as its parent less a margin on each side, but no wider than a
// maximum, so that tables read well from 4:3 to 21:9 (and after the window changes shape).
#pragma once

#include "engine/Component.h"

namespace koikoi {

class FitWidth : public engine::Component {
public:
    FitWidth(float maxWidth, float margin) : maxWidth(maxWidth), margin(margin) {}
    float maxWidth;
    float margin;

    static float WidthFor(float parentWidth, float maxWidth, float margin);

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace koikoi

// Keeps a centred UI element as wide as its parent less a margin on each side, but no wider than a
// maximum, so that tables read well from 4:3 to 21:9 (and after the window changes shape).
#pragma once

#include <string>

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

// Squeezes a one-line text horizontally (about its pivot) when it is wider than its rectangle, for
// labels whose room changes with the screen's shape. Measures again only when the room or the text
// changes.
class SqueezeToWidth : public engine::Component {
public:
    // The x scale for a text `preferredWidth` wide in a rectangle `width` wide: at most 1.
    static float ScaleFor(float preferredWidth, float width);

protected:
    void LateUpdate() override;

private:
    float _width = -1;
    std::string _text;
};

}  // namespace koikoi

// Squeezes a text horizontally so that it fits `maxWidth` canvas units; never stretches it beyond
// its vertical scale. With `minSqueeze` set, a text that would be narrowed further is set in a
// smaller size instead (from its own size, remembered at the first check), so that it stays legible.
// Acts when created and whenever Check() is called after the text changed.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

class TextResize : public engine::Component {
public:
    TextResize() = default;
    explicit TextResize(float maxWidth) : maxWidth(maxWidth) {}
    float maxWidth = 200;
    float minSqueeze = 0;  // 0: squeeze as far as needed

    void Check();
    // The scale for a text `preferredWidth` wide whose vertical scale is `scaleY`: x is
    // maxWidth / preferredWidth when preferredWidth x scaleY exceeds maxWidth, else scaleY; z is 0.
    static engine::Vec3 FitScale(float preferredWidth, float scaleY, float maxWidth);

protected:
    void Awake() override { Check(); }

private:
    float _fontSize = 0;
};

}  // namespace koikoi

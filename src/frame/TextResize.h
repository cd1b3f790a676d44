// Squeezes a text horizontally so that it fits `maxWidth` canvas units; never stretches it beyond
// its vertical scale. Acts when created and whenever Check() is called after the text changed.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

class TextResize : public engine::Component {
public:
    TextResize() = default;
    explicit TextResize(float maxWidth) : maxWidth(maxWidth) {}
    float maxWidth = 200;

    void Check();
    // The scale for a text `preferredWidth` wide whose vertical scale is `scaleY`: x is
    // maxWidth / preferredWidth when preferredWidth x scaleY exceeds maxWidth, else scaleY; z is 0.
    static engine::Vec3 FitScale(float preferredWidth, float scaleY, float maxWidth);

protected:
    void Awake() override { Check(); }
};

}  // namespace koikoi

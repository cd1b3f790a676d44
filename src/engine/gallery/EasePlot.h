// A plot of one easing curve: the curve from t = 0 to 1 inside the rectangle (with room for the
// overshoot of the back and elastic curves) and a dot running along it.
#pragma once

#include "engine/Easing.h"
#include "engine/ui/Graphic.h"

namespace koikoi::engine::gallery {

class EasePlot : public Graphic {
public:
    explicit EasePlot(Ease ease) : _ease(ease) { raycastTarget = false; }

    Color curveColor = Color::FromBytes(255, 214, 102);
    Color frameColor{1, 1, 1, 0.18f};
    float period = 1.6f;  // seconds per run of the dot, a pause included

    void DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect,
                float alpha) override;

private:
    Ease _ease;
};

}  // namespace koikoi::engine::gallery

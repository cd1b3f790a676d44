// A sprite (or a flat colour) filling its RectTransform: simple, nine-slice or filled.
#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace koikoi::engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(Sprite sprite, Type type = Type::Simple) : sprite(std::move(sprite)), type(type) {}

    Sprite sprite;  // invalid: a flat colour rectangle
    Type type = Type::Simple;
    bool preserveAspect = false;
    // Nine-slice borders are given in texture pixels; this many pixels make one canvas unit (the
    // game's UI art is drawn at twice the reference resolution).
    float pixelsPerUnit = 2;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;   // 0..1
    bool fillClockwise = true;
    bool fillFromEnd = false;  // right/top first for linear fills

    void SetSprite(Sprite s) { sprite = std::move(s); }
    // The sprite's natural size in canvas units.
    Vec2 NativeSize() const { return {sprite.rect.width / pixelsPerUnit, sprite.rect.height / pixelsPerUnit}; }

    void DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect, float alpha) override;
};

}  // namespace koikoi::engine

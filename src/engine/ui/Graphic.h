// Base of everything a canvas draws (images, texts): colour, raycast target, and the draw call.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiMath.h"

struct SDL_Renderer;

namespace koikoi::engine {

class FrameDigest;
class ScaledCopyCache;

// How canvas units reach the screen: px = x * pixelsPerUnit + offset.x, py = screenHeight - (...).
struct UiDrawContext {
    SDL_Renderer* renderer = nullptr;
    float pixelsPerUnit = 1;
    float targetHeight = 720;  // pixels of the current target
    float targetWidth = 0;     // pixels; 0: unknown (geometry is then not clipped)
    bool softwareRenderer = false;  // large textured triangles are split for it
    Vec2 offset;               // pixels (the canvas's left edge on screen)
    FrameDigest* digest = nullptr;  // set: add what would be drawn to it, draw nothing (RenderContext.h)
    ScaledCopyCache* scaledCopies = nullptr;  // the software renderer's kept stretched copies

    Vec2 ToPixels(Vec2 canvasPoint) const {
        return {canvasPoint.x * pixelsPerUnit + offset.x, targetHeight - (canvasPoint.y * pixelsPerUnit + offset.y)};
    }
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit this graphic (and so reach the handlers above it).
    bool raycastTarget = true;

    // Multiplied into the colour by state transitions (button tints); not the graphic's own colour.
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Draws in local space (`toCanvas` maps it to canvas units) with the group alpha multiplied in.
    virtual void DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect, float alpha) = 0;

protected:
    Color DrawColor(float alpha) const {
        Color c = color * _stateTint;
        c.a *= alpha;
        return c;
    }

private:
    Color _stateTint = Color::White();
};

}  // namespace koikoi::engine

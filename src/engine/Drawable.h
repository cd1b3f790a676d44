// Components that draw. Every frame the runtime draws the active, enabled drawables in order of
// (layer, order, creation): lower values first, so later ones appear in front. The 3D cameras use
// the world layer, UI canvases the UI layer, full-screen effects such as transition masks the
// overlay layer.
#pragma once

#include "engine/Component.h"

namespace koikoi::engine {

struct RenderContext;

namespace DrawLayer {
inline constexpr int kBackground = -100;
inline constexpr int kWorld = 0;
inline constexpr int kUi = 100;
inline constexpr int kOverlay = 1000;
}  // namespace DrawLayer

class Drawable : public Component {
public:
    Drawable* AsDrawable() override { return this; }

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    int Order() const { return _order; }
    void SetOrder(int order) { _order = order; }

    virtual void Draw(RenderContext& context) = 0;
    // Whether this frame's Draw covers the whole target with opaque pixels without using what was
    // drawn before it: the runtime then leaves out the drawables before it.
    virtual bool CoversBelow(const RenderContext& /*context*/) const { return false; }

    // Ambient: what this drawable shows changes only through slow, endless motion (a title's
    // turning stage). When nothing else on screen changes, a real-time App draws its changes at the
    // runtime's ambient rate instead of every frame (Runtime::SetAmbientFrameRate).
    bool Ambient() const { return _ambient; }
    void SetAmbient(bool ambient) { _ambient = ambient; }

private:
    int _layer = DrawLayer::kWorld;
    int _order = 0;
    bool _ambient = false;
};

}  // namespace koikoi::engine

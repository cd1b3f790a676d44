// The full-screen background blur: everything drawn before it (the world and the canvases with a
// sort order up to kSortOrder) is drawn again at half size, blurred by shrinking and growing it
// through smaller targets with four-tap averaging, and laid over the sharp picture. Canvases with a
// higher sort order (dialogs) stay sharp in front of it.
//
// Its controls: processing on or off, the blur switch, and the blur amount. The visible strength
// grows with the square root of the amount and is full from kFullAmount on.
#pragma once

#include <memory>

#include "engine/Drawable.h"
#include "engine/Texture.h"

namespace koikoi {

class ScreenBlur : public engine::Drawable {
public:
    static constexpr int kSortOrder = 500;
    static constexpr float kFullAmount = 0.0001f;
    static constexpr int kLevels = 3;

    bool processing = false;
    bool blur = false;
    float blurAmount = 0;

    // 0 (sharp) to 1 (fully blurred).
    float Strength() const;
    // How often the blurred picture was made (tests).
    int PassCount() const { return _passes; }

    void Draw(engine::RenderContext& context) override;

protected:
    void Awake() override;

private:
    bool EnsureTargets(int width, int height);
    std::shared_ptr<engine::Texture> _levels[kLevels];
    int _width = 0, _height = 0;
    int _passes = 0;
};

}  // namespace koikoi

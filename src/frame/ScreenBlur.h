// The screen post-processing feature the background blur is controlled through: processing on or
// off, the blur switch, and the blur amount. It drives the engine's BackgroundBlur on the same
// object, which blurs everything drawn before it (the world and the canvases with a sort order up
// to kSortOrder); canvases with a higher sort order (dialogs) stay sharp in front of it.
//
// The amounts the game asks for are tiny (a fade-in adds 0.03 % of its target per second), so the
// visible strength grows with the square root of the amount and is full from kFullAmount on.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace koikoi {

namespace engine {
class BackgroundBlur;
}

class ScreenBlur : public engine::Component {
public:
    static constexpr int kSortOrder = 500;
    static constexpr float kFullAmount = 0.0001f;
    // The engine blur's amount (0 to 1) at full strength: soft enough to still show the screen.
    static constexpr float kFullBlur = 0.6f;

    bool processing = false;
    bool blur = false;
    float blurAmount = 0;

    // 0 (sharp) to 1 (full strength).
    float Strength() const;
    engine::BackgroundBlur* Blur() const { return _blur.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    engine::Ref<engine::BackgroundBlur> _blur;
};

}  // namespace koikoi

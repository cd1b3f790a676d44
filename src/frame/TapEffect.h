// The small burst shown where the player taps: a ring that widens and fades and a few soft dots that
// fly outwards. Drawn on the front-most canvas at its node's position; runs on real time.
#pragma once

#include <array>
#include <optional>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace koikoi {

class TapEffect : public engine::Graphic {
public:
    static constexpr int kDots = 8;
    float duration = 0.45f;
    float ringRadius = 56;  // canvas units at the end
    float dotDistance = 64;
    engine::Color tint = engine::Color::FromBytes(255, 236, 190);

    TapEffect() { raycastTarget = false; }

    // Starts the burst again from the beginning.
    void Play();
    // Stops it and shows nothing.
    void Clear();
    bool IsPlaying() const { return _time >= 0 && _time < duration; }
    int PlayCount() const { return _plays; }

    void DrawUi(const engine::UiDrawContext& context, const engine::Affine2& toCanvas,
                const engine::Rect& localRect, float alpha) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<engine::Sprite> _ring, _dot;
    std::array<float, kDots> _angles{};
    std::array<float, kDots> _speeds{};
    float _time = -1;
    int _plays = 0;
};

}  // namespace koikoi

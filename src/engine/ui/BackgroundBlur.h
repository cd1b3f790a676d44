// A full-screen blur of everything drawn before it, so that a dialog above it stands out.
//
//     auto& blur = node.AddComponent<BackgroundBlur>();
//     blur.SetOrder(dialogCanvas.SortOrder() - 1);   // UI layer: canvases below it are blurred,
//     tweens.To([&] { return blur.amount; },          // the dialog's canvas above stays sharp
//               [&](float a) { blur.amount = a; }, 1.0f, 0.3f);
//
// `amount` runs from 0 (no blur, nothing is drawn) to 1 (the strongest blur); any value in between
// gives a blur in proportion, so the amount can be tweened smoothly. The picture behind is taken
// at half size from the current render target when it is a texture, or drawn again at half size;
// it is then halved level by level, each time as the mean of four shifted copies, and the level
// that the amount asks for (smoothed once more) is stretched back over the screen in one copy,
// cross-faded with the next one. `blur`
// switches the effect off without losing the amount. The render targets are made on first use and again when
// the screen size changes; nothing else is allocated per frame.
#pragma once

#include <array>
#include <memory>

#include "engine/Drawable.h"

struct SDL_Texture;

namespace koikoi::engine {

class Texture;

class BackgroundBlur : public Drawable {
public:
    static constexpr int kLevels = 5;  // 1/2 .. 1/32 of the screen

    BackgroundBlur();

    float amount = 0;  // 0..1
    bool blur = true;
    // Extra smoothing passes on the levels that reach the screen (more: softer, slower).
    int passes = 1;

    float Amount() const { return amount; }
    void SetAmount(float a) { amount = a; }

    void Draw(RenderContext& context) override;

    // How many levels the last Draw computed (0 when it drew nothing).
    int LastLevels() const { return _lastLevels; }

protected:
    void OnDestroy() override;

private:
    bool EnsureTargets(int width, int height);
    void Smooth(RenderContext& context, int level, int count);

    struct Level {
        std::shared_ptr<Texture> image, scratch;
        int width = 0, height = 0;
    };
    std::array<Level, kLevels> _levels;
    int _width = 0, _height = 0;
    int _lastLevels = 0;
    bool _failed = false;
};

}  // namespace koikoi::engine

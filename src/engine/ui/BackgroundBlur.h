// A full-screen blur of everything drawn before it, so that a dialog above it stands out.
//
//     auto& blur = node.AddComponent<BackgroundBlur>();
//     blur.SetOrder(dialogCanvas.SortOrder() - 1);   // UI layer: canvases below it are blurred,
//     tweens.To([&] { return blur.amount; },          // the dialog's canvas above stays sharp
//               [&](float a) { blur.amount = a; }, 1.0f, 0.3f);
//
// `amount` runs from 0 (no blur, nothing is drawn) to 1 (the strongest blur); any value in between
// gives a blur in proportion, so the amount can be tweened smoothly. When the blur starts, the
// picture behind is taken at half size from the current render target when it is a texture, or
// drawn again at half size; it is then halved level by level, each time as the mean of four shifted
// copies, and the level that the amount asks for (smoothed once more) is stretched back over the
// screen in one copy, cross-faded with the next one.
//
// The blur holds that picture while it stays on: later frames only make the deeper levels a rising
// amount asks for and stretch the result over the screen, instead of blurring the whole screen
// again every frame (what is behind a dialog hardly changes, and under the blur a change would not
// be seen). While the amount falls, the deepest blur shown fades out over the live picture, so that
// whatever changes behind it as the dialog goes away comes through. The picture is taken again when
// the blur starts again, when the screen size changes, or after Refresh(). `blur` switches the
// effect off without losing the amount. The render targets are made on first use and again when the
// screen size changes; nothing else is allocated per frame.
#pragma once

#include <array>
#include <cstdint>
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
    // A held picture shown at full strength hides everything behind it.
    bool CoversBelow(const RenderContext& context) const override;

    // How many levels the picture the last Draw showed is made of (0 when it drew nothing).
    int LastLevels() const { return _lastLevels; }
    // Takes the picture behind again at the next Draw (what is behind has changed for good).
    void Refresh() { Forget(); }
    // Whether a picture is held (the blur has drawn and not stopped since).
    bool Holding() const { return _held > 0; }

protected:
    void OnDestroy() override;

private:
    struct Level {
        std::shared_ptr<Texture> image;   // the picture at this size (each halved from the one above)
        std::shared_ptr<Texture> smooth;  // the same smoothed once more, as it is shown
        std::shared_ptr<Texture> mix;     // scratch: smoothing passes, the cross-fade with the next level
        int width = 0, height = 0;
        bool smoothed = false;
    };

    bool EnsureTargets(int width, int height);
    float ClampedAmount() const;
    bool Continues(std::int64_t frame) const { return frame == _lastFrame || frame == _lastFrame + 1; }
    bool TakePicture(RenderContext& context);
    bool MakeLevel(RenderContext& context, int index);
    Texture* Shown(RenderContext& context, int index);
    Texture* Compose(RenderContext& context, float depth, float& alpha);
    void Forget();

    std::array<Level, kLevels> _levels;
    int _width = 0, _height = 0;
    int _lastLevels = 0;
    bool _failed = false;
    int _held = 0;            // levels of the held picture made so far (0: none held)
    float _peak = 0;          // the deepest blur shown since the picture was taken (amount x kLevels)
    float _composed = -1;     // the depth whose cross-fade is in the mix target of its base level
    std::int64_t _lastFrame = -2;
};

}  // namespace koikoi::engine

// The chest on the stage of the print draw: a lacquered chest whose lid swings open. While locked,
// Open() only shakes it (the "Shake" trigger); unlocked, Open() sets its "isOpened" flag: the lid
// swings back, light wells up from inside and sparkles rise (the particle effect).
//
// Sizes are world units; the chest stands on the node's origin and faces -z (the camera).
#pragma once

#include "engine/Component.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class QuadRenderer;
}
class ChestParticles;

class ChestController : public engine::Component {
public:
    // The body art is 640 x 500 pixels; this many pixels make one world unit.
    static constexpr float kPixelsPerUnit = 6250;
    static constexpr float kShakeSeconds = 0.9f;
    static constexpr float kOpenSeconds = 0.45f;

    engine::Ref<engine::Node> body;      // shakes about its bottom centre
    engine::Ref<engine::Node> lidHinge;  // the lid turns about its back edge
    engine::Ref<engine::QuadRenderer> lidBack;  // the back of its dome, drawn only while open
    engine::Ref<engine::QuadRenderer> glow;
    engine::Ref<ChestParticles> particles;

    static ChestController& Create(engine::Node& parent);

    bool IsLocked() const { return _isLocked; }
    bool IsOpened() const { return _isOpened; }
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }

    // Locked: shakes and stays closed. Unlocked and closed: opens. Open: nothing.
    void Open();
    // Open: closes. Closed: nothing.
    void Close();

    // The animation parameters the chest's animation follows.
    int ShakeCount() const { return _shakeCount; }
    bool IsOpenedFlag() const { return _openedFlag; }

private:
    void Shake();
    void AnimateLid(bool open);

    bool _isLocked = true;
    bool _isOpened = false;
    bool _openedFlag = false;
    int _shakeCount = 0;
    engine::Tween _shake;
    engine::Tween _lid;
    engine::Tween _lidBackFade;
    engine::Tween _glowFade;
};

}  // namespace koikoi

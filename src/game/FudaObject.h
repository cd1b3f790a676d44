// The behaviour on each card of the board: jumps, slides and the lift-and-drop of a capture, all
// scaled by the animation-speed option, and the guide frame that marks a playable card.
//
// Card orientation: Euler angles (pi, 0, 0) lie face down, (pi, 0, pi) face up; a turn rotates
// about the card's long axis. The card's parent sits at the world origin without rotation, so
// local and world positions agree.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

namespace koikoi {

// The model a guide frame is made from: up to four parts drawn over the card, each a sprite with a
// colour (the parts fade separately).
struct GuideFrameModel {
    struct Part {
        engine::Sprite sprite;
        engine::Color color = engine::Color::White();
    };
    std::array<Part, 4> parts;
    int partCount = 0;
    // Size of the frame relative to the card (the sprites' margins hold the glow).
    engine::Vec2 scale{1.2195f, 1.1220f};
};

class FudaObject : public engine::Component {
public:
    static constexpr engine::Vec3 FaceDown{engine::kPi, 0, 0};
    static constexpr engine::Vec3 FaceUp{engine::kPi, 0, engine::kPi};

    // Shared settings of all cards, copied from the options by the scene.
    static inline bool Guide = true;
    static inline int AnimationSpeed = 0;

    int index = -1;  // the card id

    // `time` for the animation speed: divided by 1 + k/8 for k from 1 to 7, halved at 8.
    static float AdjustSpeed(float time);

    // A one-hop jump (ease out-sine), after AdjustSpeed(delay) when that is above 0; with `turn`
    // the card turns face up on the way.
    void Jump(engine::Vec3 position, float power, float time, bool turn, float delay = 0);
    // Ends the running slide, then slides to `position` (ease out-sine).
    void Move(engine::Vec3 position, float time, bool turn);
    // Slides to `hiPosition`, then drops to `endPosition` (ease in-sine).
    void MoveTake(engine::Vec3 hiPosition, engine::Vec3 endPosition, float timeMove, float timeDown,
                  bool turn);

    // Shows the card's guide frame (made from `model` on first use) and fades its parts in.
    void ShowGuide(const GuideFrameModel& model, float time);
    // Fades the frame's parts almost out; with `destory` the frame is destroyed after `time`.
    void HideGuide(float time, bool destory);
    // The guide frame (the card's first child), or null.
    engine::Node* GuideFrame() const;
    bool HasGuide() const { return GuideFrame() != nullptr; }
    // Whether any part of the frame is visible (alpha above the faded level).
    bool IsGuideShown() const;

    // Places the card at once, ending its motions.
    void Place(engine::Vec3 position, bool faceUp);
    // Whether a jump, slide or turn is still running.
    bool IsMoving() const;
    // Ends every motion where it is.
    void StopMotion();

protected:
    void OnDestroy() override;

private:
    void AddTurn(engine::Tween& sequence, float duration);
    engine::Tween NewSequence();

    std::array<engine::Tween, 4> _tweenerGuide;
    engine::Tween _moveSequence;
    engine::RoutineHandle _destroyGuide;
};

}  // namespace koikoi

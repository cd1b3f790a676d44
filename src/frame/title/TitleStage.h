// The title's turning tatami mat with the five light cards fanned out on it, seen through a
// perspective camera. The camera keeps the mat at the same place on screen for every window shape
// (to the right of the logo and the start button).
#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/FittedHeight.h"
#include "engine/Node.h"
#include "engine/QuadRenderer.h"
#include "engine/Scene.h"

namespace koikoi {

class TitleStage : public engine::Component {
public:
    // Card size in world units (the board's), the mat's side, and where the mat's centre sits on
    // screen (fractions of the width and of the height from the top).
    static constexpr engine::Vec2 kCardSize{0.033f, 0.0541f};
    static constexpr float kMatSide = 0.13f;
    static constexpr float kScreenX = 0.64f;
    static constexpr float kScreenY = 0.56f;

    struct Parts {
        engine::Node* tatami = nullptr;      // turns about its vertical axis
        engine::Node* fudaParent = nullptr;  // common parent of the cards (hops)
        std::vector<engine::Node*> fudas;    // fanned about their bottom edge by a z rotation
        std::vector<engine::Camera*> cameras;  // the mat's and the cards'
    };
    // Builds the camera, the mat with its shadow and the card fan in the scene.
    static Parts Build(engine::Scene& scene);

protected:
    void LateUpdate() override;

private:
    // The mat's picture keeps only the halved copies a screen of this height draws from (the mat is
    // drawn well under the screen's height), loaded again after a large resize.
    void FitMat();
    std::vector<engine::QuadRenderer*> _matQuads;  // the mat and its shadow
    engine::FittedHeight _matRows;
};

}  // namespace koikoi

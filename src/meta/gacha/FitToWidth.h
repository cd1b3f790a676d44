// Scales its node down on screens narrower than the layout's width (4:3), never up.
#pragma once

#include "engine/Component.h"

namespace koikoi {

class FitToWidth : public engine::Component {
public:
    FitToWidth() = default;
    explicit FitToWidth(float width) : width(width) {}
    float width = 1280;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace koikoi

// Keeps an image covering its parent's rectangle with the sprite's proportions (cropped at the
// sides or top and bottom instead of stretched), for backdrops on windows of any shape.
#pragma once

#include "engine/Component.h"

namespace koikoi {

class CoverImage : public engine::Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace koikoi

// The round icon buttons of the UI art ("Sprites/UI/Buttons/round_{icon}_..."), with their pressed
// and disabled looks and the pressed animation.
#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"

namespace koikoi {

namespace engine {
class Button;
}

class RoundIconButton {
public:
    // Size in canvas units (the art is 88 x 88).
    static constexpr float kSize = 88;
    static engine::Button& Add(engine::Node& parent, std::string name, std::string_view icon);
};

}  // namespace koikoi

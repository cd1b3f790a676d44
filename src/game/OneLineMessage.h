// The one-line notice: a short text on a frame whose width follows the text, in the middle of the
// screen or near its top ("the opponent is thinking", "choose the card to take").
#pragma once

#include <string>

#include "game/FadePanel.h"

namespace koikoi {

namespace engine {
class Text;
}

class OneLineMessage : public FadePanel {
public:
    enum class Align { Top = 0, Middle = 1 };
    static constexpr float kTopY = 190;

    engine::Node* frame = nullptr;
    // Drawn at half scale (its font at twice the size it shows), so its preferred width is twice
    // the width it takes on screen.
    engine::Text* message = nullptr;

    void Show(const std::string& text, Align align);
    void Hide() { FadeHide(); }
};

}  // namespace koikoi

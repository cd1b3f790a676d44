// The one-line notice: a short text on a frame whose width follows the text, in the middle of the
// screen or near its top ("the opponent is thinking", "choose the card to take"). Near the top it
// sits in the band that `topBand` gives (between the opponent's hand and the field), set smaller
// when the band is lower than its frame.
#pragma once

#include <functional>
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
    static constexpr float kFrameHeight = 50;
    // The smallest the notice is set to fit its band.
    static constexpr float kMinBandScale = 0.45f;

    engine::Node* frame = nullptr;
    // Drawn at half scale (its font at twice the size it shows), so its preferred width is twice
    // the width it takes on screen.
    engine::Text* message = nullptr;
    // The band near the top: its middle and height in canvas units from the screen's centre.
    std::function<bool(float& middle, float& height)> topBand;

    void Show(const std::string& text, Align align);
    void Hide() { FadeHide(); }
};

}  // namespace koikoi

// The change bubble beside the life and the score: a signed number, blue when positive and red when
// negative, that fades in when a round's change is announced and out after the last step.
#pragma once

#include "game/FadePanel.h"

namespace koikoi {

namespace engine {
class Text;
}

class Bubble : public FadePanel {
public:
    static constexpr engine::Color kPlus{0, 0, 1, 1};
    static constexpr engine::Color kMinus{1, 0, 0, 1};

    explicit Bubble(engine::Text* text = nullptr) : text(text) {}

    engine::Text* text;

    // "+8", "-3", "0"; the colour follows the sign and stays as it was for 0.
    void SetNumber(int number);
    void FadeIn() { FadeShow(); }
    void FadeOut(float delay) { FadeHide(delay); }
};

}  // namespace koikoi

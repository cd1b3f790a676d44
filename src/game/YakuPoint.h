// One yaku line of the round result: the yaku's name (squeezed to fit its column, and set smaller
// when squeezing alone would narrow it past legibility) and its points.
#pragma once

#include <string>

#include "engine/Component.h"

namespace koikoi {

namespace engine {
class Text;
}
class TextResize;

class YakuPoint : public engine::Component {
public:
    YakuPoint(engine::Text* yaku, engine::Text* point) : yaku(yaku), point(point) {}

    engine::Text* yaku;
    engine::Text* point;

    void SetYaku(const std::string& text);
    void SetPoint(const std::string& text);
    // The widest the name may be; re-fits it.
    void SetMaxTextSize(float size);

    // The narrowest a name is squeezed to; beyond it the name is set smaller.
    static constexpr float kMinSqueeze = 0.7f;

protected:
    void Awake() override;

private:
    TextResize* _textResize = nullptr;
};

}  // namespace koikoi

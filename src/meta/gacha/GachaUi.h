// The drawn print on the screen layer of the draw: it drops in from above showing its back, turns
// to the front, then settles in its place with its title, artist and year below it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class Hanga;
class TextResize;

class GachaUi : public engine::Component {
public:
    static constexpr engine::Vec3 kStartPosition{0, 750, 0};
    static constexpr float kStartScale = 0.8f;
    // The start rotation is the quaternion (0, 90, 0, 1) normalised: 178.73 degrees about the
    // vertical axis, so the print shows its back; it turns to 1 degree.
    static float StartTurnDegrees();
    static constexpr float kEndTurnDegrees = 1;
    static constexpr float kTurnSeconds = 1;
    static constexpr engine::Vec3 kRestPosition{0, 100, 0};
    static constexpr float kRestScale = 0.64f;
    static constexpr float kAdjustSeconds = 0.3f;

    engine::Ref<Hanga> hanga;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> artist;
    engine::Ref<engine::Text> year;
    engine::Ref<TextResize> _textResize;
    // The texts, shown once the picture has settled.
    engine::Ref<engine::CanvasGroup> infoGroup;
    engine::Ref<engine::Node> rays;

    // The view, hidden, under `parent` (page units about its centre).
    static GachaUi& Create(engine::Node& parent);

    // Shows the view with the print's picture dropping in, and fills in its texts (left as they
    // are for a print missing from the catalogue).
    void SetPicture(int rank, int no);
    // Moves the picture to its resting place and shows the texts.
    void AdjustScale();

protected:
    void Update() override;

private:
    void PlaceInfo();
    engine::Ref<engine::Node> _infoBlock;
};

}  // namespace koikoi

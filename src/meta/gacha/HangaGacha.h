// The drawn print on the stage of the draw: its picture in a gold frame, an upright quad facing -z
// that rises out of the chest. Pictures show at 100 pixels per unit of the node; the node's own scale
// sizes it on the stage.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

namespace engine {
class QuadRenderer;
}

class HangaGacha : public engine::Component {
public:
    static constexpr float kPixelsPerUnit = 100;
    // The frame art's width in pixels when it has no sprite.
    static constexpr float kDefaultFrameWidth = 324;
    // The frame reaches this many pixels beyond the picture in both directions (in all).
    static constexpr float kFrameMargin = 20;

    engine::Ref<engine::QuadRenderer> picture;
    engine::Ref<engine::Node> frame;  // scaled to the picture; its quad is the frame art at full size
    engine::Ref<engine::QuadRenderer> frameQuad;

    static HangaGacha& Create(engine::Node& parent);

    // The sprite "hanga{rank:D2}_{no:D2}" of the folder sheet "Sprites/Hanga/"; a missing picture
    // leaves the frame alone at a landscape print's size.
    void SetPicture(int rank, int no);
    bool HasPicture() const { return _hasPicture; }
    engine::Vec2 PictureSize() const { return _pictureSize; }

private:
    bool _hasPicture = false;
    engine::Vec2 _pictureSize{1024, 683};
};

}  // namespace koikoi

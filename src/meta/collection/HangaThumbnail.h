// One print on a collection page: its thumbnail inside a frame, and the "new" badge below it. An
// uncollected print shows the frame alone and reacts to nothing.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
}  // namespace engine

class HangaThumbnail : public engine::Component {
public:
    using ClickCallback = std::function<void(HangaThumbnail&)>;

    // The frame is this much larger than the picture in both directions.
    static constexpr float kFrameMargin = 12;
    // The badge's centre lies this far below the picture's lower edge.
    static constexpr float kBadgeGap = 21;

    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> badge;
    engine::Ref<engine::Button> button;

    // A thumbnail node under `parent` with its frame, picture, badge and button.
    static HangaThumbnail& Create(engine::Node& parent);

    int Rank() const { return _rank; }
    int No() const { return _no; }
    bool IsCollected() const { return _collected; }

    // Loads the thumbnail of print `no` of `rank` and sizes picture and frame; the picture shows only
    // when the print is collected. A missing thumbnail leaves the frame alone at the usual size.
    void SetPicture(int rank, int no, bool collected);
    void ShowBadge(bool show);
    bool IsBadgeShown() const;
    // Runs when the thumbnail is tapped (only collected thumbnails can be tapped).
    void SetClickCallback(ClickCallback callback) { _clickCallback = std::move(callback); }
    void Click();
    // Size of the picture in its own units (the thumbnail's pixels).
    engine::Vec2 PictureSize() const { return _pictureSize; }

private:
    int _rank = 0;
    int _no = 0;
    bool _collected = false;
    engine::Vec2 _pictureSize;
    ClickCallback _clickCallback;
};

}  // namespace koikoi

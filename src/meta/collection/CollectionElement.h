// One page of a rank in the collection: the thumbnails of the page's prints at their catalogue
// positions (page units: 1280 x 720, origin at the page's centre).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "meta/collection/HangaThumbnail.h"

namespace koikoi {

class HangaMasterInfo;

class CollectionElement : public engine::Component {
public:
    // Thumbnails sit at (x, y + kOffsetY) of the catalogue, at this scale.
    static constexpr float kOffsetY = 20;
    static constexpr float kThumbnailScale = 2.0f / 3.0f;

    // Thumbnails by print number (`File`).
    std::map<int, engine::Ref<HangaThumbnail>> hangaDict;

    // A page node under `parent`.
    static CollectionElement& Create(engine::Node& parent);

    // Builds a thumbnail for each print of the list, in list order; collected prints show their
    // badge while it is new and open through the click callback (the badge then goes).
    void SetPicture(const std::vector<HangaMasterInfo>& list);
    // Shows each collected thumbnail's badge exactly while its print is new.
    void UpdateBadge();
    void SetClickCallback(HangaThumbnail::ClickCallback callback) { _clickCallback = std::move(callback); }
    HangaThumbnail* Find(int no) const;

private:
    HangaThumbnail::ClickCallback _clickCallback;
};

}  // namespace koikoi

/*
 * Builds the node tree of a thumbnail once and fills it later for a given print. Create leaves the
 * button inert and the badge hidden until SetPicture and ShowBadge say otherwise. SetPicture
 * stores the picture size from which ShowBadge places the badge, so it has to run first. A tap
 * goes from the button's listener to Click, which passes the thumbnail to the callback.
 */
#include "meta/collection/HangaThumbnail.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/ResourceManager.h"
#include "frame/UiKit.h"
#include "meta/collection/HangaPictures.h"

namespace koikoi {

namespace {
constexpr const char* kFramePath = "Sprites/UI/Panels/frame_thumbnail";
constexpr const char* kBadgePath = "Sprites/UI/Marks/badge_new";
}  // namespace

HangaThumbnail& HangaThumbnail::Create(engine::Node& parent) {
    engine::Node& node = parent.CreateChild("Thumbnail");
    engine::RectTransform::Of(node);
    auto& thumbnail = node.AddComponent<HangaThumbnail>();

    engine::Node& frameNode = node.CreateChild("Frame");
    engine::RectTransform::Of(frameNode);
    thumbnail.frame = &UiKit::AddImage(frameNode, kFramePath);

    engine::Node& pictureNode = node.CreateChild("Picture");
    engine::RectTransform::Of(pictureNode);
    thumbnail.picture = &pictureNode.AddComponent<engine::Image>();
    // Picture and badge are no raycast targets, so a tap lands on the frame, the button's target
    // graphic.
    thumbnail.picture->raycastTarget = false;

    engine::Node& badgeNode = node.CreateChild("Badge");
    engine::RectTransform& badgeRect = engine::RectTransform::Of(badgeNode);
    engine::Image& badgeImage = UiKit::AddImage(badgeNode, kBadgePath);
    badgeImage.raycastTarget = false;
    badgeRect.Size(badgeImage.sprite.Valid() ? badgeImage.NativeSize() : engine::Vec2{64, 28});
    thumbnail.badge = &badgeImage;
    badgeNode.SetActive(false);

    engine::Button& button = node.AddComponent<engine::Button>();
    button.SetTargetGraphic(thumbnail.frame.Get());
    // An uncollected print keeps its look; it just does not react.
    button.disabledColor = engine::Color::White();
    button.interactable = false;
    // The listener holds a Ref and tests it, so a tap after the thumbnail is gone does nothing.
    engine::Ref<HangaThumbnail> ref = &thumbnail;
    button.AddListener([ref] {
        if (ref) ref->Click();
    });
    thumbnail.button = &button;
    return thumbnail;
}

void HangaThumbnail::SetPicture(int rank, int no, bool collected) {
    _rank = rank;
    _no = no;
    _collected = collected;
    const auto sprite = HangaPictures::LoadThumbnail(rank, no);
    _pictureSize = HangaPictures::SizeOf(sprite, HangaPictures::kMissingThumbnailSize);
    // The margin is the total for both sides: a missing picture of 200 x 133 gives a frame of 212
    // x 145.
    const engine::Vec2 frameSize{_pictureSize.x + kFrameMargin, _pictureSize.y + kFrameMargin};
    engine::RectTransform::Of(GetNode()).Size(frameSize);
    if (engine::Image* f = frame.Get()) engine::RectTransform::Of(f->GetNode()).Size(frameSize);
    if (engine::Image* p = picture.Get()) {
        if (sprite) p->SetSprite(*sprite);
        engine::RectTransform::Of(p->GetNode()).Size(_pictureSize);
        // When loading fails the image keeps its former sprite, so the node is hidden as well.
        p->GetNode().SetActive(collected && sprite.has_value());
    }
    if (engine::Button* b = button.Get()) b->interactable = collected;
}

void HangaThumbnail::ShowBadge(bool show) {
    engine::Image* b = badge.Get();
    if (!b) return;
    b->GetNode().SetActive(show);
    // Measured from the centre: a height of 133 puts the badge at y = -66.5 - 21 = -87.5.
    if (show) engine::RectTransform::Of(b->GetNode()).Position({0, -_pictureSize.y / 2 - kBadgeGap});
}

bool HangaThumbnail::IsBadgeShown() const {
    const engine::Image* b = badge.Get();
    return b && b->GetNode().ActiveSelf();
}

void HangaThumbnail::Click() {
    // Click is public and can be called without the button, so it checks the collected state
    // itself.
    if (!_collected || !_clickCallback) return;
    // The callback may rebuild things; keep a copy alive while it runs.
    const ClickCallback callback = _clickCallback;
    callback(*this);
}

}  // namespace koikoi

/*
 * Builds a framed print from nested nodes and animates it. The outer node takes the moves, the
 * full-view zoom and the quarter turn, while the picture object inside it takes the fixed scale
 * and the narrowing that imitates a turn about the vertical axis, so the two kinds of motion do
 * not write to the same transform. SetPicture sizes both levels from the loaded sprite. Maximize
 * and Normalize share isAnimation, which blocks either one while a move is running, and ResetView
 * cuts through both.
 */
#include "meta/collection/Hanga.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/UiKit.h"
#include "meta/collection/HangaPictures.h"

namespace koikoi {

namespace {
constexpr const char* kFramePath = "Sprites/UI/Panels/frame_picture";
constexpr const char* kBackPath = "Sprites/Gacha/print_back";
constexpr float kScreenHeight = 720;
}  // namespace

Hanga& Hanga::Create(engine::Node& parent, std::string name) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node);
    auto& hanga = node.AddComponent<Hanga>();

    engine::Node& object = node.CreateChild("PictureObject");
    engine::RectTransform::Of(object);
    object.SetLocalScale({kOwnScale, kOwnScale, 1});
    hanga.pictureObject = &object;

    engine::Node& frameNode = object.CreateChild("Frame");
    engine::RectTransform::Of(frameNode);
    hanga.frame = &UiKit::AddImage(frameNode, kFramePath);

    engine::Node& pictureNode = object.CreateChild("Picture");
    engine::RectTransform::Of(pictureNode);
    hanga.picture = &pictureNode.AddComponent<engine::Image>();

    engine::Node& backNode = object.CreateChild("Back");
    engine::RectTransform::Of(backNode);
    hanga.back = &UiKit::AddImage(backNode, kBackPath);
    backNode.SetActive(false);

    engine::Button& button = node.AddComponent<engine::Button>();
    // The frame shows the pressed look (a button keeps its target's first sprite, and the picture
    // changes).
    button.SetTargetGraphic(hanga.frame.Get());
    button.pressedColor = engine::Color{0.9f, 0.9f, 0.9f, 1};
    engine::Ref<Hanga> ref = &hanga;
    button.AddListener([ref] {
        if (ref) ref->Click();
    });
    hanga.button = &button;
    return hanga;
}

void Hanga::SetPicture(int rank, int no) {
    _rank = rank;
    _no = no;
    const auto sprite = HangaPictures::LoadLarge(rank, no);
    _hasPicture = sprite.has_value();
    _pictureSize = HangaPictures::SizeOf(sprite, HangaPictures::kMissingLargeSize);
    const engine::Vec2 frameSize{_pictureSize.x + kFrameMargin, _pictureSize.y + kFrameMargin};
    // The picture object's children are sized in unscaled units and shrunk by its scale, so this
    // outer node, which carries the button, gets the shrunk size: a 1024 x 683 picture has a 1064
    // x 723 frame and a 798 x 542.25 node.
    engine::RectTransform::Of(GetNode()).Size({frameSize.x * kOwnScale, frameSize.y * kOwnScale});
    if (engine::Node* object = pictureObject.Get()) engine::RectTransform::Of(*object).Size(frameSize);
    if (engine::Image* f = frame.Get()) engine::RectTransform::Of(f->GetNode()).Size(frameSize);
    if (engine::Image* b = back.Get()) engine::RectTransform::Of(b->GetNode()).Size(_pictureSize);
    if (engine::Image* p = picture.Get()) {
        if (sprite) p->SetSprite(*sprite);
        engine::RectTransform::Of(p->GetNode()).Size(_pictureSize);
        // A missing picture keeps the frame, with its empty centre, and stays tappable.
        p->color.a = _hasPicture ? 1.0f : 0.0f;
    }
    ApplyTurn();
}

void Hanga::Click() {
    if (!_clickCallback) return;
    // Calls a copy, because the action may clear or replace _clickCallback while it is still
    // running, which would destroy the function being executed.
    const auto callback = _clickCallback;
    callback();
}

float Hanga::FullViewScale(engine::Vec2 size, engine::Vec2 scale, float screenWidth, bool& rotate) {
    rotate = size.x < size.y;
    // An empty size or scale would divide by zero below; `rotate` is already set by then, so the
    // caller can read it either way.
    if (size.x <= 0 || size.y <= 0 || scale.x <= 0 || scale.y <= 0) return 1;
    // The side that runs along the screen's height fills it, unless the other one would then be
    // wider than the screen (a landscape print on a 4:3 screen, a long portrait one): then that one
    // fills the width, so that the whole picture stays in view.
    const float along = rotate ? size.x * scale.x : size.y * scale.y;
    const float across = rotate ? size.y * scale.y : size.x * scale.x;
    // A 1024 x 683 picture at scale 0.48 is 491.52 x 327.84, so the height asks for 720 / 327.84 =
    // 2.196, about 1079 wide. That fits a 1280 screen; on a 960 one the scale drops to 960 /
    // 491.52 = 1.953.
    float k = kScreenHeight / along;
    if (across * k > screenWidth) k = screenWidth / across;
    return k;
}

engine::Vec2 Hanga::ScaleApartFromOwn() const {
    engine::Vec2 s{kOwnScale, kOwnScale};
    if (const engine::Node* object = pictureObject.Get())
        s = {object->LocalScale().x, object->LocalScale().y};
    // A turned picture narrows its object; the full view uses its upright width.
    s.x = std::max(s.x, s.y);
    // Starts at the parent, so this node's own scale, which Maximize is about to replace, stays
    // out: in the detail view the slot's 0.64 turns 0.75 into 0.48. The canvas's scale stays out
    // too, as ScreenWidth is in canvas units.
    for (const engine::Node* n = GetNode().Parent(); n && !n->GetComponent<engine::Canvas>();
         n = n->Parent()) {
        s.x *= n->LocalScale().x;
        s.y *= n->LocalScale().y;
    }
    return s;
}

float Hanga::ScreenWidth() const {
    if (const auto* canvas = GetNode().GetComponentInParent<engine::Canvas>()) return canvas->Size().x;
    return kScreenHeight * GetRuntime().Screen().Aspect();
}

void Hanga::Maximize() {
    if (isAnimation) return;
    isAnimation = true;
    engine::TweenManager& tweens = GetRuntime().Tweens();
    engine::Node& node = GetNode();
    bool rotate = false;
    const float k = FullViewScale(_pictureSize, ScaleApartFromOwn(), ScreenWidth(), rotate);
    tweens.Scale(node, {k, k, 1}, kAnimationTime);
    if (rotate) tweens.LocalRotate(node, {0, 0, engine::kPi / 2}, kAnimationTime);
    engine::Ref<Hanga> self = this;
    // In the detail view's slot (y 101, scale 0.64) the target y of -156 lands at 101 - 99.84 =
    // 1.16, almost the middle. This move's completion stands for the scale and rotation as well,
    // since they run for the same time.
    tweens.LocalMove(node, kFullViewPosition, kAnimationTime).OnComplete([self] {
        if (self) self->isAnimation = false;
    });
    if (engine::Image* f = frame.Get()) {
        f->color.a = 1;
        engine::Ref<engine::Image> image = f;
        tweens
            .To([image] { return image ? image->color.a : 0.0f; },
                [image](float a) {
                    if (image) image->color.a = a;
                },
                0.0f, kAnimationTime)
            .SetLink(f)
            .SetTarget(this);
    }
}

void Hanga::Normalize() {
    if (isAnimation) return;
    isAnimation = true;
    engine::TweenManager& tweens = GetRuntime().Tweens();
    engine::Node& node = GetNode();
    tweens.Scale(node, {1, 1, 1}, kAnimationTime);
    tweens.LocalRotate(node, {0, 0, 0}, kAnimationTime);
    engine::Ref<Hanga> self = this;
    tweens.LocalMove(node, {0, 0, 0}, kAnimationTime).OnComplete([self] {
        if (self) self->isAnimation = false;
    });
    if (engine::Image* f = frame.Get()) {
        f->color.a = 0;
        engine::Ref<engine::Image> image = f;
        tweens
            .To([image] { return image ? image->color.a : 1.0f; },
                [image](float a) {
                    if (image) image->color.a = a;
                },
                1.0f, kAnimationTime)
            .SetLink(f)
            .SetTarget(this);
    }
}

void Hanga::ResetView() {
    engine::TweenManager& tweens = GetRuntime().Tweens();
    engine::Node& node = GetNode();
    // The scale, turn and move run on the node, but the frame's fade has this component as its
    // target, so both need stopping. The end values and isAnimation are then set directly instead
    // of being left to the move's completion.
    tweens.Kill(&node);
    tweens.Kill(this);
    node.SetLocalScale({1, 1, 1});
    node.SetLocalEulerAngles({0, 0, 0});
    node.SetLocalPosition({0, 0, 0});
    if (engine::Image* f = frame.Get()) f->color.a = 1;
    isAnimation = false;
}

void Hanga::SetTurn(float degrees) {
    _turn = degrees;
    ApplyTurn();
}

void Hanga::LateUpdate() {
    // Repeated every frame so that the width follows when the height scale of the public
    // pictureObject is changed from outside.
    ApplyTurn();
}

void Hanga::ApplyTurn() {
    engine::Node* object = pictureObject.Get();
    if (!object) return;
    const float facing = std::cos(_turn * engine::kPi / 180);
    const engine::Vec3 scale = object->LocalScale();
    // The width comes from the height scale, not from the current width, so repeated calls do not
    // shrink it further: at a height scale of 0.75, 60 degrees gives 0.375, and 180 gives 0.75
    // with the back showing. The floor of 0.001 keeps the width from reaching zero when edge on.
    const float width = scale.y * std::max(std::fabs(facing), 0.001f);
    if (scale.x != width) object->SetLocalScale({width, scale.y, scale.z});
    const bool showBack = facing < 0;
    if (engine::Image* b = back.Get(); b && b->GetNode().ActiveSelf() != showBack)
        b->GetNode().SetActive(showBack);
    if (engine::Image* p = picture.Get(); p && p->GetNode().ActiveSelf() == showBack)
        p->GetNode().SetActive(!showBack);
}

}  // namespace koikoi

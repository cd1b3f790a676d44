/*
 * Builds gallery widgets by creating child nodes, attaching components and choosing between art
 * and plain colours. Box places nearly every node, UiArt supplies every sprite, and the larger
 * builders combine these with Panel and Label. The builders return references to what they made,
 * so a caller can go on to adjust it. Missing art shows up as an invalid sprite, which each
 * builder tests before it picks colours.
 */
#include "engine/gallery/GalleryKit.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitchController.h"
#include "engine/ui/UiSprites.h"

namespace koikoi::engine::gallery {

namespace {
constexpr std::string_view kBorders = "Sprites/UI/nineslice";
}

Sprite UiArt(Runtime& runtime, std::string_view path) {
    if (auto sprite = LoadUiSprite(runtime, path, kBorders)) return *sprite;
    return {};
}

// The anchor doubles as the pivot, so position is measured between matching points of child and
// parent: with {0, 1} it is the offset from the parent's top-left corner to the child's top-left
// corner.
Node& Box(Node& parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor) {
    Node& n = parent.CreateChild(std::move(name));
    RectTransform::Of(n).Anchor(anchor).Pivot(anchor).Size(size).Position(position);
    return n;
}

Image& Panel(Node& node, std::string_view art, Color fallback) {
    Sprite sprite = UiArt(node.GetRuntime(), art);
    auto& image = node.AddComponent<Image>();
    // Art keeps the image's own colour, so it is not tinted by the fallback. Slicing is set only
    // together with a sprite; without one the image stays a plain coloured rectangle.
    if (sprite.Valid()) {
        image.sprite = std::move(sprite);
        image.type = Image::Type::Sliced;
    } else {
        image.color = fallback;
    }
    return image;
}

Text& Label(Node& parent, std::string text, Vec2 position, Vec2 size, float fontSize, TextAlign align,
            Color color) {
    Node& n = Box(parent, "label", position, size);
    auto& t = n.AddComponent<Text>(std::move(text), fontSize, align);
    t.color = color;
    // The text lets the pointer through, so a label lying over a button does not take its clicks.
    t.raycastTarget = false;
    return t;
}

Button& LabelButton(Node& parent, std::string_view art, std::string label, Vec2 position, Vec2 size) {
    Runtime& rt = parent.GetRuntime();
    Node& n = Box(parent, "button", position, size);
    const std::string base(art);
    Image& image = Panel(n, base + "_normal", Color::FromBytes(200, 60, 40));
    auto& button = n.AddComponent<Button>();
    // The normal look decides for all three: without it the button keeps its default tints over
    // the fallback colour, so a press can still be seen.
    if (image.sprite.Valid()) {
        button.pressedSprite = UiArt(rt, base + "_pressed");
        button.disabledSprite = UiArt(rt, base + "_disabled");
        button.pressedColor = button.disabledColor = Color::White();  // the art shows the state
    }
    // The label sits on the button's body, a little above the centre (the art's shadow is below).
    Text& text = Label(n, std::move(label), {0, 2}, size, size.y * 0.34f, TextAlign::MiddleCenter);
    text.bold = true;
    text.shadow = true;
    RectTransform::Of(text.GetNode()).Fill(0, size.y * 0.08f, 0, 0);
    return button;
}

Button& IconButton(Node& parent, std::string_view art, Vec2 position, float size) {
    Runtime& rt = parent.GetRuntime();
    Node& n = Box(parent, "icon", position, {size, size});
    const std::string base(art);
    auto& image = n.AddComponent<Image>(UiArt(rt, base + "_normal"));
    if (!image.sprite.Valid()) image.color = Color::FromBytes(40, 60, 120);
    auto& button = n.AddComponent<Button>();
    button.pressedSprite = UiArt(rt, base + "_pressed");
    button.disabledSprite = UiArt(rt, base + "_disabled");
    // Here the pressed art is what counts. If only the normal look exists, the default tints stay
    // and still mark the pressed and disabled states.
    if (button.pressedSprite.Valid()) button.pressedColor = button.disabledColor = Color::White();
    return button;
}

// The fill and the knob each get an area node of their own between them and the track, so the
// slider can place them relative to different rectangles. Both must exist before they are handed
// to the slider at the end.
Slider& MakeSlider(Node& parent, Vec2 position, float width) {
    Runtime& rt = parent.GetRuntime();
    Node& track = Box(parent, "slider", position, {width, 20});
    Panel(track, "Sprites/UI/Widgets/slider_track", Color::FromBytes(30, 30, 40));
    Node& fillArea = track.CreateChild("fill area");
    RectTransform::Of(fillArea).Fill();
    Node& fill = fillArea.CreateChild("fill");
    RectTransform::Of(fill).Size({0, 0});
    Panel(fill, "Sprites/UI/Widgets/slider_fill", Color::FromBytes(220, 180, 60));
    Node& area = track.CreateChild("handle area");
    RectTransform::Of(area).Fill(12, 0, 12, 0);
    Node& knob = area.CreateChild("knob");
    // The height is an addition to the stretched area: 20 from the track plus 20 here gives the
    // 40.
    RectTransform::Of(knob).Size({40, 20});  // 40 x 40 on the 20-high track
    auto& knobImage = knob.AddComponent<Image>(UiArt(rt, "Sprites/UI/Widgets/slider_knob"));
    knobImage.preserveAspect = true;
    auto& slider = track.AddComponent<Slider>();
    slider.SetFillRect(&RectTransform::Of(fill));
    slider.SetHandleRect(&RectTransform::Of(knob));
    return slider;
}

// The "on" background sits on the root and the "off" background is a child of the same size
// covering it, with the knob created last. Children are laid out in the unscaled 200 x 96 space; a
// scale of 0.5 shrinks the whole switch to 100 x 48.
ToggleSwitchController& MakeSwitch(Node& parent, Vec2 position, float scale) {
    Runtime& rt = parent.GetRuntime();
    Node& root = Box(parent, "switch", position, {200, 96});
    root.SetLocalScale({scale, scale, 1});
    auto& on = root.AddComponent<Image>(UiArt(rt, "Sprites/UI/Widgets/toggle_bg_on"));
    if (!on.sprite.Valid()) on.color = Color::FromBytes(60, 160, 80);
    Node& off = Box(root, "off", {0, 0}, {200, 96});
    auto& offImage = off.AddComponent<Image>(UiArt(rt, "Sprites/UI/Widgets/toggle_bg_off"));
    if (!offImage.sprite.Valid()) offImage.color = Color::FromBytes(90, 90, 90);
    // Only the root's image is left to receive the pointer, so a tap on the knob or the background
    // reaches the switch as a whole.
    offImage.raycastTarget = false;
    Node& knob = Box(root, "knob", {ToggleSwitchController::OffPos.x, 0}, {84, 84});
    auto& knobImage = knob.AddComponent<Image>(UiArt(rt, "Sprites/UI/Widgets/toggle_knob"));
    knobImage.raycastTarget = false;
    auto& toggle = root.AddComponent<ToggleSwitchController>();
    toggle.button = &knob;
    toggle.inactiveBackground = &offImage;
    return toggle;
}

}  // namespace koikoi::engine::gallery

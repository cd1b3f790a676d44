/*
 * Creates the image, text and button components of the UI, with sprites loaded through
 * ResourceManager. AddImage and AddBackdrop dress a node the caller already has, while AddText and
 * AddButton create a child under the given parent. Each returns the new component, so the caller
 * can adjust it afterwards. When ResourceManager gives no sprite, the component stays without it
 * and building goes on.
 */
#include "frame/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/FittedPicture.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/ButtonAnimation.h"
#include "frame/ResourceManager.h"

namespace koikoi::UiKit {

engine::Image& AddImage(engine::Node& node, std::string_view path) {
    engine::Image& image = node.AddComponent<engine::Image>();
    if (auto sprite = ResourceManager::LoadSprite(path)) {
        // The border is read here, before the sprite is moved into the image.
        image.type = sprite->border.IsEmpty() ? engine::Image::Type::Simple : engine::Image::Type::Sliced;
        image.SetSprite(std::move(*sprite));
    }
    return image;
}

engine::Image& AddBackdrop(engine::Node& node, std::string_view path) {
    engine::Image& image = node.AddComponent<engine::Image>();
    image.raycastTarget = false;
    node.AddComponent<engine::FittedPicture>(std::string(path));
    return image;
}

engine::Text& AddText(engine::Node& parent, std::string name, std::string text, float size,
                      engine::Color color) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Fill();
    engine::Text& t = node.AddComponent<engine::Text>(std::move(text), size);
    t.color = color;
    // Takes no pointer hits, so a text laid over a control does not block it.
    t.raycastTarget = false;
    return t;
}

engine::Button& AddButton(engine::Node& parent, std::string name, ButtonLook look, engine::Vec2 size,
                          std::string label, engine::Text** labelOut) {
    // The state is appended to this prefix: a Primary button loads button_primary_normal,
    // button_primary_pressed and button_primary_disabled.
    const std::string base = look == ButtonLook::Primary ? "Sprites/UI/Buttons/button_primary_"
                                                         : "Sprites/UI/Buttons/button_secondary_";
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Size(size);
    AddImage(node, base + "normal");
    engine::Button& button = node.AddComponent<engine::Button>();
    if (auto pressed = ResourceManager::LoadSprite(base + "pressed")) button.pressedSprite = *pressed;
    if (auto disabled = ResourceManager::LoadSprite(base + "disabled")) button.disabledSprite = *disabled;
    // The sprites carry the pressed look; no extra tint.
    button.pressedColor = engine::Color::White();
    node.AddComponent<ButtonAnimator>();
    node.AddComponent<ButtonAnimation>();
    // A screen's or dialog's main action takes the keyboard and controller focus first.
    if (look == ButtonLook::Primary) node.AddComponent<engine::FocusDefault>();
    // The label sits on the body, a little above the sprite's centre (the shadow is below).
    engine::Node& labelNode = node.CreateChild("Label");
    engine::RectTransform::Of(labelNode).Fill(16, 10, 16, 4);
    // The font size follows the button's height: a button 120 units high gets a label of size 36.
    engine::Text& text = labelNode.AddComponent<engine::Text>(std::move(label), size.y * 0.3f);
    text.color = kLight;
    text.bold = true;
    text.raycastTarget = false;
    text.wrap = false;
    // Optional: handed out for callers that change the label later. The label's node keeps owning
    // the component.
    if (labelOut) *labelOut = &text;
    return button;
}

}  // namespace koikoi::UiKit

/*
 * Builds the small pieces from which screens are assembled in code. Each helper adds to a node and
 * returns a reference to what it made, so callers can adjust it further; the node tree keeps
 * ownership.
 */
#include "services/ads/UiLayout.h"

#include "frame/ButtonAnimation.h"
#include "frame/ResourceManager.h"
#include "frame/UiKit.h"

namespace koikoi::uilayout {

using namespace engine;

Node& Child(Node& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    Node& node = parent.CreateChild(std::move(name));
    RectTransform::Of(node).Anchor(anchor).Pivot(pivot).Size(size).Position(position);
    return node;
}

Node& FillChild(Node& parent, std::string name, float left, float bottom, float right, float top) {
    Node& node = parent.CreateChild(std::move(name));
    RectTransform::Of(node).Fill(left, bottom, right, top);
    return node;
}

Image& AddImage(Node& node, std::string_view spritePath, Color color) {
    // The result is dropped: the call is here for its effect of giving the node a rectangle.
    RectTransform::Of(node);
    Image& image = UiKit::AddImage(node, spritePath);
    image.color = color;
    return image;
}

Image& AddFlat(Node& node, Color color) {
    RectTransform::Of(node);
    Image& image = node.AddComponent<Image>();
    image.color = color;
    return image;
}

Text& AddText(Node& node, std::string text, float size, Color color, TextAlign align, bool bold) {
    RectTransform::Of(node);
    Text& label = node.AddComponent<Text>(std::move(text), size, align);
    label.color = color;
    label.bold = bold;
    // Keeps a label from taking the touches meant for the button beneath it.
    label.raycastTarget = false;
    return label;
}

Button& AddArtButton(Node& node, std::string_view art, std::function<void()> onClick) {
    const std::string base = "Sprites/UI/Buttons/" + std::string(art);
    AddImage(node, base + "_normal");
    Button& button = node.AddComponent<Button>();
    // A missing sprite isn't an error; the button just keeps its default for that state.
    if (auto pressed = ResourceManager::LoadSprite(base + "_pressed"))
        button.pressedSprite = std::move(*pressed);
    if (auto disabled = ResourceManager::LoadSprite(base + "_disabled"))
        button.disabledSprite = std::move(*disabled);
    // White leaves the pressed sprite untinted, so only the art changes.
    button.pressedColor = Color::White();
    node.AddComponent<ButtonAnimator>();
    node.AddComponent<ButtonAnimation>();
    // An empty callback would fail when called, so none is added.
    if (onClick) button.AddListener(std::move(onClick));
    return button;
}

}  // namespace koikoi::uilayout

/*
 * Assembles a round button from sprites that share one base name and returns it, so the caller can
 * attach its listener. For the icon "back" the base is "Sprites/UI/Buttons/round_back_".
 */
#include "meta/collection/RoundIconButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/ButtonAnimation.h"
#include "frame/ResourceManager.h"
#include "frame/UiKit.h"

namespace koikoi {

engine::Button& RoundIconButton::Add(engine::Node& parent, std::string name, std::string_view icon) {
    const std::string base = "Sprites/UI/Buttons/round_" + std::string(icon) + "_";
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Size({kSize, kSize});
    UiKit::AddImage(node, base + "normal");
    engine::Button& button = node.AddComponent<engine::Button>();
    // A pressed or disabled sprite that cannot be loaded leaves the button's own default in place.
    if (auto pressed = ResourceManager::LoadSprite(base + "pressed")) button.pressedSprite = *pressed;
    if (auto disabled = ResourceManager::LoadSprite(base + "disabled")) button.disabledSprite = *disabled;
    // The pressed sprite shows the press, so the tint stays neutral.
    button.pressedColor = engine::Color::White();
    node.AddComponent<ButtonAnimator>();
    node.AddComponent<ButtonAnimation>();
    return button;
}

}  // namespace koikoi

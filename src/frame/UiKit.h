// Builders of the frame's standard UI pieces from the game's UI art: panels, labelled buttons with
// their pressed look, and texts. Sizes are canvas units (the art is drawn at 2 pixels per unit).
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace UiKit {

enum class ButtonLook { Primary, Secondary };

// Colours of the art: sumi ink on washi, white on indigo.
inline constexpr engine::Color kInk = engine::Color::FromBytes(40, 34, 30);
inline constexpr engine::Color kLight = engine::Color::FromBytes(250, 246, 236);

// An image of the sprite at `path` (sliced when the sprite has nine-slice borders).
engine::Image& AddImage(engine::Node& node, std::string_view path);
// An Image for a picture that covers the screen, kept at the size it is drawn at (FittedPicture).
engine::Image& AddBackdrop(engine::Node& node, std::string_view path);
// A child text filling `node`.
engine::Text& AddText(engine::Node& parent, std::string name, std::string text, float size,
                      engine::Color color);
// A labelled button of the wide kind, `size` units, with its pressed and disabled looks and the
// pressed animation.
engine::Button& AddButton(engine::Node& parent, std::string name, ButtonLook look, engine::Vec2 size,
                          std::string label, engine::Text** labelOut = nullptr);

}  // namespace UiKit

}  // namespace koikoi

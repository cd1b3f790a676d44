// Layout helpers over the frame's UiKit for screens built in code: a child with its rectangle, a
// tinted image of the UI art, a flat rectangle, a text, a round art button, and the game's palette.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace koikoi::uilayout {

namespace Palette {
inline const engine::Color Indigo = engine::Color::FromBytes(0x1f, 0x2a, 0x44);
inline const engine::Color IndigoDeep = engine::Color::FromBytes(0x12, 0x1a, 0x2d);
inline const engine::Color IndigoLight = engine::Color::FromBytes(0x34, 0x45, 0x6e);
inline const engine::Color Vermilion = engine::Color::FromBytes(0xc8, 0x37, 0x2d);
inline const engine::Color Gold = engine::Color::FromBytes(0xd4, 0xa8, 0x4b);
inline const engine::Color GoldLight = engine::Color::FromBytes(0xf2, 0xd9, 0x8e);
inline const engine::Color Washi = engine::Color::FromBytes(0xf3, 0xea, 0xd8);
inline const engine::Color WashiDark = engine::Color::FromBytes(0xdc, 0xcd, 0xae);
inline const engine::Color Sumi = engine::Color::FromBytes(0x1a, 0x1a, 0x1a);
}  // namespace Palette

// A child node with a RectTransform: anchored at `anchor` (min = max), pivot, position and size.
engine::Node& Child(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pivot,
                    engine::Vec2 position, engine::Vec2 size);
// A child stretched over its parent, inset by the margins.
engine::Node& FillChild(engine::Node& parent, std::string name, float left = 0, float bottom = 0,
                        float right = 0, float top = 0);

// An image of the sprite at `spritePath` ("Sprites/UI/Panels/panel_washi"); sliced when the art has
// nine-slice borders. A missing sprite leaves a flat rectangle of the colour.
engine::Image& AddImage(engine::Node& node, std::string_view spritePath,
                        engine::Color color = engine::Color::White());
// A flat colour rectangle.
engine::Image& AddFlat(engine::Node& node, engine::Color color);
engine::Text& AddText(engine::Node& node, std::string text, float size, engine::Color color,
                      engine::TextAlign align = engine::TextAlign::MiddleCenter, bool bold = false);

// A button on `node` whose look is the art "Sprites/UI/Buttons/<art>_normal" with its "_pressed" and
// "_disabled" sprites and the pressed animation; `onClick` runs on a click.
engine::Button& AddArtButton(engine::Node& node, std::string_view art, std::function<void()> onClick);

}  // namespace koikoi::uilayout

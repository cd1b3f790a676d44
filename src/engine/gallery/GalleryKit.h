// Small builders for the gallery's widgets out of the UI art (and plain colours where art is
// missing), so that the sections read as layouts.
#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace koikoi::engine {

class Button;
class Runtime;
class Slider;
class ToggleSwitchController;

namespace gallery {

// A UI sprite (with its nine-slice border), or an invalid sprite when the art is missing.
Sprite UiArt(Runtime& runtime, std::string_view path);

// A child node with a RectTransform of the given size at `position` (from the anchor point).
Node& Box(Node& parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f});

Image& Panel(Node& node, std::string_view art, Color fallback);

Text& Label(Node& parent, std::string text, Vec2 position, Vec2 size, float fontSize,
            TextAlign align = TextAlign::MiddleLeft, Color color = Color::White());

// A labelled button in the three looks of `art` ("Sprites/UI/Buttons/button_primary" + _normal...).
Button& LabelButton(Node& parent, std::string_view art, std::string label, Vec2 position, Vec2 size);

// A round icon button ("Sprites/UI/Buttons/round_menu").
Button& IconButton(Node& parent, std::string_view art, Vec2 position, float size);

// A slider with track, fill and knob; `width` units long.
Slider& MakeSlider(Node& parent, Vec2 position, float width);

// The animated switch at `scale` of its 200 x 96 art.
ToggleSwitchController& MakeSwitch(Node& parent, Vec2 position, float scale);

}  // namespace gallery
}  // namespace koikoi::engine

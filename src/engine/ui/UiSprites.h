// Loading of UI sprites together with their nine-slice borders.
//
// A border table is a text asset holding one JSON object that maps sprite resource paths to their
// borders in pixels, [left, top, right, bottom]:
//     {"Sprites/UI/Panels/panel_washi": [64, 64, 64, 64], ...}
// Tables are read once and kept. A sprite without an entry loads without borders; a table that is
// missing or broken is reported once and then treated as empty.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Sprite.h"

namespace koikoi::engine {

class Runtime;

// The sprite at `path` with the borders that `borderTable` gives it.
std::optional<Sprite> LoadUiSprite(Runtime& runtime, std::string_view path, std::string_view borderTable);

// The borders of `path` in a table, if it has them.
std::optional<SpriteBorder> FindSpriteBorder(Runtime& runtime, std::string_view path,
                                             std::string_view borderTable);

}  // namespace koikoi::engine

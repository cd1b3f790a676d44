// Sprite sheets: named sprites of one atlas texture, or of the PNG files of one folder.
//
// Atlas: "Sprites/fuda" is Sprites/fuda.png with Sprites/fuda.json beside it:
//     {"frames": {"fuda_0": {"frame": {"x": 0, "y": 0, "w": 180, "h": 295},
//                            "pivot": {"x": 0.5, "y": 0.5},           (optional, from the top-left)
//                            "border": [l, t, r, b]},                 (optional nine-slice insets)
//                 ...}}
// "frames" may also be an array of objects with a "filename" member (the common packer formats);
// a name's file extension is dropped ("fuda_0.png" is the sprite "fuda_0"). Rotated frames are
// refused. Folder: "Sprites/Hanga/" (the path ends in "/") makes every PNG in the folder a sprite
// named by its file stem, each with its own texture.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

namespace koikoi::engine {

struct SpriteFrame {
    std::string name;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

// Parses and checks an atlas against the texture size; nothing and `error` for a bad atlas.
std::optional<std::vector<SpriteFrame>> ParseSpriteAtlas(std::string_view json, int textureWidth,
                                                         int textureHeight, std::string& error);

class SpriteSheet {
public:
    void Add(Sprite sprite) { _sprites[sprite.name] = std::move(sprite); }
    // Null when the sheet has no sprite of that name.
    const Sprite* Find(std::string_view name) const {
        const auto it = _sprites.find(name);
        return it == _sprites.end() ? nullptr : &it->second;
    }
    size_t Count() const { return _sprites.size(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, sprite] : _sprites) names.push_back(name);
        return names;
    }

    // Loads "Dir/Name" (atlas) or "Dir/Sub/" (folder) from the assets root.
    static std::optional<SpriteSheet> Load(const Graphics& graphics, std::string_view resourcePath,
                                           std::string& error);

private:
    std::map<std::string, Sprite, std::less<>> _sprites;
};

}  // namespace koikoi::engine

// Sprite sheets: named sprites of one atlas texture, or of the PNG files of one folder.
//
// Atlas: "Sprites/fuda" is Sprites/fuda.png with Sprites/fuda.json beside it:
//     {"frames": {"fuda_0": {"frame": {"x": 0, "y": 0, "w": 180, "h": 295},
//                            "pivot": {"x": 0.5, "y": 0.5},           (optional, from the top-left)
//                            "border": [l, t, r, b]},                 (optional nine-slice insets)
//                 ...}}
// "frames" may also be an array of objects with a "filename" member (the common packer formats);
// a name's file extension is dropped ("fuda_0.png" is the sprite "fuda_0"). Rotated frames are
// refused. Folder: "Sprites/Hanga/" (the path ends in "/") makes every PNG in the folder and in its
// subfolders a sprite named by its file stem, each with its own texture. A folder sheet loads a
// sprite's texture only when the sprite is first asked for (a folder may hold many large pictures);
// a file of the folder itself wins over one of the same stem in a subfolder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Texture.h"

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
    // Null when the sheet has no sprite of that name (or, in a folder sheet, when its picture cannot
    // be loaded; the reason is logged once).
    const Sprite* Find(std::string_view name) const;
    size_t Count() const { return Names().size(); }
    // Every sprite name, loaded or not, in name order.
    std::vector<std::string> Names() const;
    // Whether a texture of the sheet is held anywhere but in the sheet and by the `held` counts
    // (references that caches hold); a sheet in use must not be dropped and loaded twice.
    bool TexturesHeldElsewhere(const std::map<const void*, long>& held) const;

    // Loads "Dir/Name" (atlas) or "Dir/Sub/" (folder) from the assets root.
    static std::optional<SpriteSheet> Load(const Graphics& graphics, std::string_view resourcePath,
                                           std::string& error);

private:
    std::map<std::string, Sprite, std::less<>> _sprites;
    // Folder sheets: the files of the sprites not loaded yet, and the renderer to load them for.
    mutable std::map<std::string, std::filesystem::path, std::less<>> _pending;
    Graphics _graphics;
    // Sprites are added on first use; nodes of a std::map stay where they are, so handed-out
    // pointers stay valid.
    mutable std::map<std::string, Sprite, std::less<>> _loaded;
};

}  // namespace koikoi::engine

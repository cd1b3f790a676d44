// Assets of the packaged resources by extension-less path, cached per kind while something uses them
// (ReleaseUnused after each scene's unload), or until CacheClear, which the low-memory warning calls. Loading goes through the engine's
// loaders; assets already handed out stay valid when the cache is dropped.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/SpriteSheet.h"
#include "engine/Texture.h"

namespace koikoi {

// One map from path to asset per kind. Adding under an existing path replaces the entry.
class ResourceCache {
public:
    template <class T>
    using Map = std::map<std::string, T, std::less<>>;

    Map<std::shared_ptr<engine::Texture>> textures;
    Map<engine::Sprite> sprites;
    Map<std::shared_ptr<const engine::SpriteSheet>> spriteSheets;
    Map<std::shared_ptr<engine::AudioClip>> audioClips;  // decoded into memory: effects, voices
    Map<std::shared_ptr<engine::AudioClip>> musicClips;  // streamed: music
    Map<std::string> textAssets;

    template <class T>
    static void Add(Map<T>& map, std::string_view path, T asset) {
        map.insert_or_assign(std::string(path), std::move(asset));
    }
    size_t Count() const {
        return textures.size() + sprites.size() + spriteSheets.size() + audioClips.size() +
               musicClips.size() + textAssets.size();
    }
    // How often a sprite sheet was split into its name map (each sheet once while cached).
    int sheetLoads = 0;
};

class ResourceManager {
public:
    static constexpr std::string_view kDummySoundPath = "AssetBundle/DummySound";

    static ResourceCache& Cache();

    // The sprite of the image at `path` (or of a sheet, "Sprites/fuda/fuda_3"); none when missing.
    // Sprites of the UI art get the nine-slice borders that "Sprites/UI/nineslice" lists for them.
    static std::optional<engine::Sprite> LoadSprite(std::string_view path);
    // The sprite named `spriteName` of the sprite sheet at `path` ("Sprites/Hanga/" is a folder
    // sheet); none when either is missing.
    static std::optional<engine::Sprite> LoadSprite(std::string_view path, std::string_view spriteName);
    static std::shared_ptr<const engine::SpriteSheet> LoadSpriteSheet(std::string_view path);
    static std::shared_ptr<engine::Texture> LoadTexture(std::string_view path);
    // The text of a text resource; the empty string when missing.
    static std::string LoadTextAsset(std::string_view path);
    // An effect or voice clip; none when missing.
    static std::shared_ptr<engine::AudioClip> LoadAudioClip(std::string_view path);
    // Music; when missing, logs "DummyAudioClip:" + path and answers the placeholder clip (none when
    // that is missing too).
    static std::shared_ptr<engine::AudioClip> LoadSoundBgm(std::string_view path);

    // Replaces the cache with an empty one (and drops the engine's cached copies).
    static void CacheClear();
    // Drops the cached textures, sprites, sheets and clips that nothing but the caches holds (here and
    // in the engine's), so that a screen's pictures go with it; the resident system calls it whenever
    // a scene has been unloaded. Texts stay. Returns how many entries went.
    static size_t ReleaseUnused();
};

}  // namespace koikoi

// Loading of packaged assets by extension-less resource path, with one cache per kind.
//
//     texture  "Cards/Jan1"              -> Cards/Jan1.png (optionally with mipmaps)
//     sprite   "Sprites/Title/tatami"    -> the whole PNG; or "Sprites/fuda/fuda_3", a sprite of the
//                                            sheet "Sprites/fuda" when there is no such PNG
//     sheet    "Sprites/fuda"            -> PNG + JSON atlas; "Sprites/Hanga/" -> the folder's PNGs
//     clip     "Sounds/decision3"        -> .ogg, else .wav, decoded into memory (effects, voices)
//     music    "Sounds/n72"              -> .ogg, else .wav, streamed
//     text     "Text/string_ja"          -> .txt, else .json
// A load that fails returns nothing (the reason is in LastError()) and is not cached, so a later
// attempt tries again. A missing asset is logged at debug level (callers show nothing); an image
// that is there but cannot be decoded is a damaged file and gets a warning, once per path.
// CacheClear drops every cached entry; assets still in use stay alive through their shared pointers.
// ReleaseUnused drops only the assets no one else uses.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/SpriteSheet.h"

namespace koikoi::engine {

class Runtime;

class AssetCache {
public:
    explicit AssetCache(Runtime& runtime) : _runtime(runtime) {}

    // With `mipmaps` the texture carries halved copies (cached apart from the plain one); with
    // `maxHeight` too, only the levels a picture drawn at most that high needs (Texture::Load).
    std::shared_ptr<Texture> LoadTexture(std::string_view path, bool mipmaps = false, int maxHeight = 0);
    // A picture drawn about `height` pixels high, no higher (Texture::LoadAtHeight).
    // A picture asked for at a height (either of the two above) is cached at the latest height only:
    // loading it at another one (after a resize) lets the old size go with its last holder.
    std::shared_ptr<Texture> LoadTextureAtHeight(std::string_view path, int height);
    std::optional<Sprite> LoadSprite(std::string_view path);
    std::shared_ptr<const SpriteSheet> LoadSpriteSheet(std::string_view path);
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    std::shared_ptr<AudioClip> LoadMusic(std::string_view path);
    std::optional<std::string> LoadText(std::string_view path);

    void CacheClear();
    // Drops the cached assets that nothing outside the cache holds any more; returns how many.
    size_t ReleaseUnused();
    // Adds one to `held[asset]` for each cached entry (for a cache layered on this one, to tell
    // which assets only the caches hold).
    void CountHeld(std::map<const void*, long>& held) const;
    size_t CachedCount() const;
    const std::string& LastError() const { return _lastError; }

private:
    template <class T>
    using Cache = std::map<std::string, T, std::less<>>;

    // The texture cached under `key`, else `load(file, error)` of the PNG at `path`, cached.
    template <class LoadFile>
    std::shared_ptr<Texture> LoadCachedTexture(Cache<std::shared_ptr<Texture>>& cache, const std::string& key,
                                               std::string_view path, LoadFile load);
    // The texture of `path` at `height` (cached under "path@height"), the path's other heights dropped.
    template <class LoadFile>
    std::shared_ptr<Texture> LoadSized(Cache<std::shared_ptr<Texture>>& cache, std::string_view path, int height,
                                       LoadFile load);
    std::shared_ptr<AudioClip> LoadAudio(std::string_view path, bool stream);
    bool Fail(std::string message);
    // A file that is there and cannot be used: a warning the first time, else as Fail.
    bool Damaged(std::string message);

    Runtime& _runtime;
    Cache<std::shared_ptr<Texture>> _textures;
    Cache<std::shared_ptr<Texture>> _mipmapped;
    Cache<std::shared_ptr<Texture>> _fitted;
    Cache<std::shared_ptr<const SpriteSheet>> _sheets;
    Cache<std::shared_ptr<AudioClip>> _clips;
    Cache<std::shared_ptr<AudioClip>> _music;
    Cache<std::string> _texts;
    std::string _lastError;
    std::set<std::string, std::less<>> _reportedDamage;
};

}  // namespace koikoi::engine

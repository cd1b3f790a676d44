/*
 * Loads textures, sprites, sprite sheets, sounds and texts by path and keeps what loaded, so that
 * later requests get the same object. A failed load returns null or nullopt, leaves its message in
 * _lastError through Fail or Damaged, and is not cached, so the next request tries again. The
 * caches own shared pointers, and ReleaseUnused reads their use counts to find what nobody else
 * holds. Texts are plain strings without such a count; of the methods here only CacheClear drops
 * them.
 */
#include "engine/AssetCache.h"

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/Runtime.h"

namespace koikoi::engine {

bool AssetCache::Fail(std::string message) {
    _lastError = std::move(message);
    Log::Debug("Asset not loaded: " + _lastError);
    return false;
}

// Warns once per message: insert reports whether the message is new, and a repeat goes to Fail,
// which logs at debug level. CacheClear does not empty _reportedDamage, so the same damage found
// after a clear is not warned about again.
bool AssetCache::Damaged(std::string message) {
    if (!_reportedDamage.insert(message).second) return Fail(std::move(message));
    _lastError = std::move(message);
    Log::Warning("Damaged asset, not loaded: " + _lastError);
    return false;
}

std::shared_ptr<Texture> AssetCache::LoadTexture(std::string_view path, bool mipmaps, int maxHeight) {
    // The height limit counts only with mipmaps. Dropping it here gives all requests without
    // mipmaps the same key, the plain path, and so one shared texture.
    if (!mipmaps) maxHeight = 0;
    // A path "a/b" limited to 512 is kept as "a/b@512", apart from the unlimited "a/b".
    const std::string key = maxHeight > 0 ? std::string(path) + "@" + std::to_string(maxHeight) : std::string(path);
    return LoadCachedTexture(mipmaps ? _mipmapped : _textures, key, path, [&](const auto& file, std::string& error) {
        return Texture::Load(_runtime.GetGraphics(), file, error, mipmaps, maxHeight);
    });
}

// The height is part of the key, so one image asked for at two heights is two textures. The
// separate cache keeps these keys from meeting the equal-looking ones LoadTexture makes for a
// height limit.
std::shared_ptr<Texture> AssetCache::LoadTextureAtHeight(std::string_view path, int height) {
    return LoadCachedTexture(_fitted, std::string(path) + "@" + std::to_string(height), path,
                             [&](const auto& file, std::string& error) {
                                 return Texture::LoadAtHeight(_runtime.GetGraphics(), file, error, height);
                             });
}

// `key` finds the entry and `path` finds the file; they differ when the key carries a height. A
// hit returns before the file is looked for.
template <class LoadFile>
std::shared_ptr<Texture> AssetCache::LoadCachedTexture(Cache<std::shared_ptr<Texture>>& cache, const std::string& key,
                                                       std::string_view path, LoadFile load) {
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    const auto file = Resources::Resolve(path, {".png"});
    if (!file) {
        Fail("no image " + std::string(path));
        return nullptr;
    }
    std::string error;
    auto texture = load(*file, error);
    if (!texture) {
        // Without a renderer (tests) nothing can be loaded; that says nothing of the file.
        if (_runtime.GetGraphics().Renderer()) Damaged(file->string() + ": " + error);
        else Fail(file->string() + ": " + error);
        return nullptr;
    }
    cache.emplace(key, texture);
    return texture;
}

std::optional<Sprite> AssetCache::LoadSprite(std::string_view path) {
    // An image of its own wins over a sheet entry. Testing for the file first keeps a sprite that
    // lives in a sheet from being logged as a missing image. If the image exists but does not
    // load, the sheet is not tried.
    if (Resources::Resolve(path, {".png"})) {
        auto texture = LoadTexture(path);
        if (!texture) return std::nullopt;
        const size_t slash = path.find_last_of('/');
        return Sprite::Whole(std::move(texture),
                             std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    }
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos || slash + 1 >= path.size()) {
        Fail("no sprite " + std::string(path));
        return std::nullopt;
    }
    // For "ui/icons/star" the sheet is "ui/icons" and the sprite "star". The sheet stays cached,
    // so its other sprites need no further load.
    const auto sheet = LoadSpriteSheet(path.substr(0, slash));
    const Sprite* sprite = sheet ? sheet->Find(path.substr(slash + 1)) : nullptr;
    if (!sprite) {
        // When the sheet itself failed, this replaces its message in _lastError; the sheet's own
        // error is then found only in the log.
        Fail("no sprite " + std::string(path));
        return std::nullopt;
    }
    return *sprite;
}

std::shared_ptr<const SpriteSheet> AssetCache::LoadSpriteSheet(std::string_view path) {
    if (const auto it = _sheets.find(path); it != _sheets.end()) return it->second;
    std::string error;
    auto sheet = SpriteSheet::Load(_runtime.GetGraphics(), path, error);
    if (!sheet) {
        // A sheet whose picture and atlas are there but do not load is damaged.
        if (_runtime.GetGraphics().Renderer() && Resources::Resolve(path, {".png"}) &&
            Resources::Resolve(path, {".json"}))
            Damaged(error);
        else Fail(error);
        return nullptr;
    }
    auto shared = std::make_shared<const SpriteSheet>(std::move(*sheet));
    _sheets.emplace(std::string(path), shared);
    return shared;
}

std::shared_ptr<AudioClip> AssetCache::LoadAudio(std::string_view path, bool stream) {
    // Streams and samples are cached apart, because the same path may be asked for as both and a
    // shared entry would return the wrong kind.
    auto& cache = stream ? _music : _clips;
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    const auto file = Resources::Resolve(path, {".ogg", ".wav"});
    if (!file) {
        Fail("no sound " + std::string(path));
        return nullptr;
    }
    std::string error;
    auto clip = stream ? AudioClip::LoadStream(_runtime.Audio(), *file, error)
                       : AudioClip::LoadSample(_runtime.Audio(), *file, error);
    if (!clip) {
        Fail(file->string() + ": " + error);
        return nullptr;
    }
    cache.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<AudioClip> AssetCache::LoadClip(std::string_view path) {
    return LoadAudio(path, false);
}

std::shared_ptr<AudioClip> AssetCache::LoadMusic(std::string_view path) {
    return LoadAudio(path, true);
}

std::optional<std::string> AssetCache::LoadText(std::string_view path) {
    if (const auto it = _texts.find(path); it != _texts.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        Fail("no text " + std::string(path));
        return std::nullopt;
    }
    // The cache keeps its own copy, so a caller may change the string it receives.
    _texts.emplace(std::string(path), *text);
    return text;
}

// Drops only the cache's references. Objects held elsewhere live on, and loading such a path again
// makes a second object beside the first.
void AssetCache::CacheClear() {
    _textures.clear();
    _mipmapped.clear();
    _fitted.clear();
    _sheets.clear();
    _clips.clear();
    _music.clear();
    _texts.clear();
}

size_t AssetCache::ReleaseUnused() {
    size_t released = 0;
    auto sweep = [&released](auto& cache) {
        // A count of 1 means that the cache is the only owner. Raw pointers and references are not
        // counted, so users must hold the shared pointer to keep an entry.
        released += std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    };
    sweep(_textures);
    sweep(_mipmapped);
    sweep(_fitted);
    // A sheet whose sprites are still drawn stays, or it would be loaded a second time.
    released += std::erase_if(_sheets, [](const auto& entry) {
        // The count alone is not enough here: LoadSprite hands out copies of sprites, not the
        // sheet pointer, so a sheet can be at 1 while its textures are in use.
        return entry.second.use_count() == 1 && !entry.second->TexturesHeldElsewhere({});
    });
    sweep(_clips);
    sweep(_music);
    return released;
}

// Adds one for each reference the caches hold, keyed by the object's address. The map is not
// cleared first, so the counts add to what the caller already put in.
void AssetCache::CountHeld(std::map<const void*, long>& held) const {
    auto count = [&held](const auto& cache) {
        for (const auto& entry : cache) ++held[entry.second.get()];
    };
    count(_textures);
    count(_mipmapped);
    count(_fitted);
    count(_sheets);
    count(_clips);
    count(_music);
}

// Counts entries, so an image cached at two heights counts twice. Texts are included, which is why
// the number need not reach zero after ReleaseUnused.
size_t AssetCache::CachedCount() const {
    return _textures.size() + _mipmapped.size() + _fitted.size() + _sheets.size() + _clips.size() + _music.size() +
           _texts.size();
}

}  // namespace koikoi::engine

/*
 * Serves assets by path from one map per kind and fills the maps on a miss, from the engine's
 * asset cache or, for texts, from the packaged resources. Only what was found is stored, so a
 * missing asset is looked for again at the next request. Textures, sheets and clips are shared
 * pointers, and ReleaseUnused compares their use counts with the references the caches hold to
 * find what nobody else uses. CacheClear drops everything regardless of use. There is no locking,
 * so calls must not overlap between threads.
 */
#include "frame/ResourceManager.h"

#include <nlohmann/json.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/Runtime.h"

namespace koikoi {

namespace {

// Hands out the owning pointer itself so that CacheClear can swap the whole cache. That destroys
// the old object, so a reference from Cache() must not be kept across it.
std::unique_ptr<ResourceCache>& CurrentCache() {
    static std::unique_ptr<ResourceCache> cache = std::make_unique<ResourceCache>();
    return cache;
}

// Null while no runtime is current. Loads that need the engine then find nothing, but entries
// already cached are still served.
engine::AssetCache* EngineAssets() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Assets() : nullptr;
}

// The result points into the map and is valid until that entry is replaced or erased, so callers
// copy the value at once.
template <class T>
const T* Cached(const ResourceCache::Map<T>& map, std::string_view path) {
    const auto it = map.find(path);
    return it == map.end() ? nullptr : &it->second;
}

// Nine-slice borders of the UI art, in texture pixels: "Sprites/UI/nineslice" maps a sprite's path to
// [left, top, right, bottom].
const std::map<std::string, engine::SpriteBorder, std::less<>>& NineSliceTable() {
    // Built at the first use and kept for the rest of the process: CacheClear does not reread it,
    // and a table left empty by a missing file stays empty.
    static const auto table = [] {
        std::map<std::string, engine::SpriteBorder, std::less<>> borders;
        const auto text = Resources::LoadText("Sprites/UI/nineslice");
        if (!text) return borders;
        // With exceptions switched off, malformed text gives a discarded value, which is not an
        // object and so ends in the warning below.
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_object()) {
            Log::Warning("Sprites/UI/nineslice is not a JSON object");
            return borders;
        }
        for (const auto& [path, value] : json.items()) {
            if (!value.is_array() || value.size() != 4) continue;
            engine::SpriteBorder b;
            b.left = value[0].get<float>();
            b.top = value[1].get<float>();
            b.right = value[2].get<float>();
            b.bottom = value[3].get<float>();
            borders.emplace(path, b);
        }
        return borders;
    }();
    return table;
}

}  // namespace

ResourceCache& ResourceManager::Cache() {
    return *CurrentCache();
}

std::optional<engine::Sprite> ResourceManager::LoadSprite(std::string_view path) {
    ResourceCache& cache = Cache();
    if (const auto* sprite = Cached(cache.sprites, path)) return *sprite;
    engine::AssetCache* assets = EngineAssets();
    if (!assets) return std::nullopt;
    auto sprite = assets->LoadSprite(path);
    if (!sprite) return sprite;
    // A border the sprite already has takes precedence over the table. Filling it in before the
    // sprite is cached means later hits carry it too.
    if (sprite->border.IsEmpty()) {
        const auto& borders = NineSliceTable();
        if (const auto it = borders.find(path); it != borders.end()) sprite->border = it->second;
    }
    ResourceCache::Add(cache.sprites, path, *sprite);
    return sprite;
}

std::shared_ptr<const engine::SpriteSheet> ResourceManager::LoadSpriteSheet(std::string_view path) {
    ResourceCache& cache = Cache();
    if (const auto* sheet = Cached(cache.spriteSheets, path)) return *sheet;
    engine::AssetCache* assets = EngineAssets();
    if (!assets) return nullptr;
    auto sheet = assets->LoadSpriteSheet(path);
    if (!sheet) return nullptr;
    ++cache.sheetLoads;
    ResourceCache::Add(cache.spriteSheets, path, sheet);
    return sheet;
}

// Goes through the sheet cache and adds nothing to the sprite map. The nine-slice table is not
// consulted on this way.
std::optional<engine::Sprite> ResourceManager::LoadSprite(std::string_view path,
                                                          std::string_view spriteName) {
    const auto sheet = LoadSpriteSheet(path);
    if (!sheet) return std::nullopt;
    const engine::Sprite* sprite = sheet->Find(spriteName);
    if (!sprite) return std::nullopt;
    return *sprite;
}

std::shared_ptr<engine::Texture> ResourceManager::LoadTexture(std::string_view path) {
    ResourceCache& cache = Cache();
    if (const auto* texture = Cached(cache.textures, path)) return *texture;
    engine::AssetCache* assets = EngineAssets();
    if (!assets) return nullptr;
    auto texture = assets->LoadTexture(path);
    if (texture) ResourceCache::Add(cache.textures, path, texture);
    return texture;
}

// Needs no runtime. Callers cannot tell a missing text from an empty one.
std::string ResourceManager::LoadTextAsset(std::string_view path) {
    ResourceCache& cache = Cache();
    if (const auto* text = Cached(cache.textAssets, path)) return *text;
    auto text = Resources::LoadText(path);
    if (!text) return {};
    ResourceCache::Add(cache.textAssets, path, *text);
    return *text;
}

std::shared_ptr<engine::AudioClip> ResourceManager::LoadAudioClip(std::string_view path) {
    ResourceCache& cache = Cache();
    if (const auto* clip = Cached(cache.audioClips, path)) return *clip;
    engine::AssetCache* assets = EngineAssets();
    if (!assets) return nullptr;
    auto clip = assets->LoadClip(path);
    if (clip) ResourceCache::Add(cache.audioClips, path, clip);
    return clip;
}

std::shared_ptr<engine::AudioClip> ResourceManager::LoadSoundBgm(std::string_view path) {
    ResourceCache& cache = Cache();
    if (const auto* clip = Cached(cache.musicClips, path)) return *clip;
    engine::AssetCache* assets = EngineAssets();
    auto clip = assets ? assets->LoadMusic(path) : nullptr;
    if (clip) {
        ResourceCache::Add(cache.musicClips, path, clip);
        return clip;
    }
    // The placeholder is cached under its own path, not the requested one, so each further request
    // for the missing track tries to load it again and logs again.
    Log::Warning("DummyAudioClip:" + std::string(path));
    if (const auto* dummy = Cached(cache.musicClips, kDummySoundPath)) return *dummy;
    auto dummy = assets ? assets->LoadMusic(kDummySoundPath) : nullptr;
    if (dummy) ResourceCache::Add(cache.musicClips, kDummySoundPath, dummy);
    return dummy;
}

// An entry goes when its use count is no higher than the number of references the caches hold. A
// texture held by one texture entry and one sprite entry has a tally of 2: with a use count of 2
// both entries go, with 3 somebody outside still draws it and both stay.
size_t ResourceManager::ReleaseUnused() {
    ResourceCache& cache = Cache();
    engine::AssetCache* assets = EngineAssets();
    size_t released = 0;
    // Twice: a sheet that goes lets go of the texture that sprites cut from it share.
    for (int pass = 0; pass < 2; ++pass) {
        // Counted afresh in each pass, since the erasures of the first one change the numbers.
        std::map<const void*, long> held;
        for (const auto& [path, t] : cache.textures) ++held[t.get()];
        for (const auto& [path, s] : cache.sprites) ++held[s.texture.get()];
        for (const auto& [path, s] : cache.spriteSheets) ++held[s.get()];
        for (const auto& [path, c] : cache.audioClips) ++held[c.get()];
        for (const auto& [path, c] : cache.musicClips) ++held[c.get()];
        // The engine's cache takes part in the tally before anything is compared; its references
        // would otherwise look like outside users and keep the entries alive.
        if (assets) assets->CountHeld(held);
        // The comparison is "no higher" and not "equal" because erasing lowers the use count while
        // the tally stands: once the texture entry is gone, its sprite sees 1 against 2 and still
        // goes. Null pointers are never counted as unused.
        const auto unused = [&held](const auto* p, long uses) { return p && uses <= held[p]; };
        released += std::erase_if(cache.textures, [&](const auto& e) { return unused(e.second.get(), e.second.use_count()); });
        released += std::erase_if(cache.sprites, [&](const auto& e) {
            return unused(e.second.texture.get(), e.second.texture.use_count());
        });
        // A sheet may be referenced by the caches alone while sprites cut from it are still in
        // use, so its textures are checked as well.
        released += std::erase_if(cache.spriteSheets, [&](const auto& e) {
            return unused(e.second.get(), e.second.use_count()) && !e.second->TexturesHeldElsewhere(held);
        });
        released += std::erase_if(cache.audioClips, [&](const auto& e) { return unused(e.second.get(), e.second.use_count()); });
        released += std::erase_if(cache.musicClips, [&](const auto& e) { return unused(e.second.get(), e.second.use_count()); });
        if (assets) released += assets->ReleaseUnused();
    }
#if defined(__GLIBC__)
    // What the released assets and the unloaded screen freed inside the heap goes back to the system
    // (free() keeps it for the process otherwise), so the next screen starts from what is in use.
    malloc_trim(0);
#endif
    return released;
}

// Texts go too, and the count of sheet loads starts again at 0. Shared pointers already handed out
// keep their assets alive.
void ResourceManager::CacheClear() {
    CurrentCache() = std::make_unique<ResourceCache>();
    if (engine::AssetCache* assets = EngineAssets()) assets->CacheClear();
}

}  // namespace koikoi

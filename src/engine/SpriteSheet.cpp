/*
 * Turns atlas text or a folder of PNG files into named sprites. Load picks the route from the
 * path: an atlas is decoded, checked by ParseSpriteAtlas and added at once, all its sprites
 * sharing one texture, while a folder only yields a list of files. Find then works through that
 * list on demand, moving a name from _pending to _loaded the first time it is asked for. Parsing
 * errors travel as exceptions inside the parser and leave it as an error string.
 */
#include "engine/SpriteSheet.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Resources.h"

namespace koikoi::engine {

namespace {

using nlohmann::json;

// Only a dot after the last slash counts, so "cards/fuda_0.png" becomes "cards/fuda_0" and
// "v1.2/fuda" stays whole.
std::string StripExtension(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name.substr(0, dot)
                                                                                   : name;
}

float Number(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        throw std::runtime_error(where + ": '" + key + "' must be a number");
    return it->get<float>();
}

// Throws on the first problem; ParseSpriteAtlas catches it, so one bad entry refuses the whole
// atlas.
SpriteFrame ParseFrame(const std::string& name, const json& entry, int tw, int th) {
    const std::string where = "sprite '" + name + "'";
    if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
    if (entry.value("rotated", false)) throw std::runtime_error(where + " is rotated (not supported)");
    const auto frame = entry.find("frame");
    if (frame == entry.end() || !frame->is_object()) throw std::runtime_error(where + " has no \"frame\"");
    SpriteFrame f;
    f.name = StripExtension(name);
    f.rect = {Number(*frame, "x", where), Number(*frame, "y", where), Number(*frame, "w", where),
              Number(*frame, "h", where)};
    // A frame may touch the texture's edge: x 100 with w 80 fits a width of 180, w 81 does not.
    // Empty frames are refused too.
    if (f.rect.x < 0 || f.rect.y < 0 || f.rect.width <= 0 || f.rect.height <= 0 ||
        f.rect.x + f.rect.width > tw || f.rect.y + f.rect.height > th)
        throw std::runtime_error(where + " lies outside the " + std::to_string(tw) + "x" +
                                 std::to_string(th) + " texture");
    // A pivot that is not an object needs no check of its own: find returns end() on it, so Number
    // throws.
    if (const auto pivot = entry.find("pivot"); pivot != entry.end()) {
        f.pivot = {Number(*pivot, "x", where), Number(*pivot, "y", where)};
    }
    if (const auto border = entry.find("border"); border != entry.end()) {
        if (!border->is_array() || border->size() != 4 ||
            !std::all_of(border->begin(), border->end(),
                         [](const json& v) { return v.is_number() && v >= 0; }))
            throw std::runtime_error(where + ": \"border\" must be four numbers [l, t, r, b] of at least 0");
        f.border = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                    (*border)[3].get<float>()};
        // Opposite insets may meet but not overlap: on a width of 180, 90 and 90 pass, 100 and 90
        // do not.
        if (f.border.left + f.border.right > f.rect.width || f.border.top + f.border.bottom > f.rect.height)
            throw std::runtime_error(where + ": the border is larger than the sprite");
    }
    return f;
}

}  // namespace

std::optional<std::vector<SpriteFrame>> ParseSpriteAtlas(std::string_view text, int tw, int th,
                                                         std::string& error) {
    // Malformed JSON and values of the wrong type throw from the library and end in the same catch
    // as the checks here. `error` is written only on failure.
    try {
        const json doc = json::parse(text);
        const auto frames = doc.find("frames");
        if (!doc.is_object() || frames == doc.end()) throw std::runtime_error("no \"frames\" member");
        std::vector<SpriteFrame> result;
        if (frames->is_object()) {
            for (const auto& [name, entry] : frames->items())
                result.push_back(ParseFrame(name, entry, tw, th));
        } else if (frames->is_array()) {
            for (const auto& entry : *frames) {
                const auto name = entry.is_object() ? entry.find("filename") : entry.end();
                if (!entry.is_object() || name == entry.end() || !name->is_string())
                    throw std::runtime_error("an entry of \"frames\" has no \"filename\"");
                result.push_back(ParseFrame(name->get<std::string>(), entry, tw, th));
            }
        } else {
            throw std::runtime_error("\"frames\" must be an object or an array");
        }
        // Compared after the extensions are dropped: "a.png" and "a.jpg" are both "a", and
        // SpriteSheet::Add would silently let the later one replace the earlier.
        for (size_t i = 0; i < result.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (result[i].name == result[j].name)
                    throw std::runtime_error("sprite '" + result[i].name + "' appears twice");
        return result;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

const Sprite* SpriteSheet::Find(std::string_view name) const {
    if (const auto it = _sprites.find(name); it != _sprites.end()) return &it->second;
    if (const auto it = _loaded.find(name); it != _loaded.end()) return &it->second;
    const auto pending = _pending.find(name);
    if (pending == _pending.end()) return nullptr;
    // Copied, because erasing the entry destroys the path it holds.
    const std::filesystem::path file = pending->second;
    // Erased before the attempt, so a picture that fails is neither tried nor logged again; later
    // calls return null from the lookup above.
    _pending.erase(pending);
    std::string why;
    auto texture = Texture::Load(_graphics, file, why);
    if (!texture) {
        Log::Warning("Sprite " + std::string(name) + " could not be loaded: " + file.string() + ": " + why);
        return nullptr;
    }
    return &_loaded.emplace(std::string(name), Sprite::Whole(std::move(texture), std::string(name)))
                .first->second;
}

std::vector<std::string> SpriteSheet::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    for (const auto& [name, sprite] : _loaded) names.push_back(name);
    for (const auto& [name, file] : _pending) names.push_back(name);
    // Each map is ordered by itself, but the three lists joined are not.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<SpriteSheet> SpriteSheet::Load(const Graphics& graphics, std::string_view path,
                                             std::string& error) {
    SpriteSheet sheet;
    if (path.ends_with('/')) {
        const auto dir = Resources::ResolveExact(path.substr(0, path.size() - 1));
        std::error_code ec;
        if (!dir || !std::filesystem::is_directory(*dir, ec)) {
            error = "no sprite folder " + std::string(path);
            return std::nullopt;
        }
        // The folder's own files first, then those of its subfolders in path order; the first
        // file of a stem wins.
        std::vector<std::filesystem::path> files;
        // The error_code overloads keep a file system error from throwing; a failed step ends the
        // walk with the files found so far.
        for (auto it = std::filesystem::recursive_directory_iterator(*dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".png") files.push_back(it->path());
        // Path order alone would put "a/b.png" before "b.png", so files directly in the folder are
        // ranked first.
        std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
            const bool aTop = a.parent_path() == *dir, bTop = b.parent_path() == *dir;
            return aTop != bTop ? aTop : a < b;
        });
        // emplace leaves an existing key alone, which is what makes the first file of a stem win.
        for (const auto& file : files) sheet._pending.emplace(file.stem().string(), file);
        // Kept for Find, which loads the textures long after this call has returned.
        sheet._graphics = graphics;
        return sheet;
    }
    const auto png = Resources::Resolve(path, {".png"});
    if (!png) {
        error = "no sprite sheet image " + std::string(path) + ".png";
        return std::nullopt;
    }
    const auto atlasFile = Resources::Resolve(path, {".json"});
    const auto atlas = atlasFile ? Resources::ReadFile(*atlasFile) : std::nullopt;
    if (!atlas) {
        error = "no atlas " + std::string(path) + ".json";
        return std::nullopt;
    }
    std::string why;
    // Loaded before the atlas is parsed, since the frames are checked against the real texture
    // size.
    auto texture = Texture::Load(graphics, *png, why);
    if (!texture) {
        error = png->string() + ": " + why;
        return std::nullopt;
    }
    const auto frames = ParseSpriteAtlas(*atlas, texture->Width(), texture->Height(), why);
    if (!frames) {
        error = atlasFile->string() + ": " + why;
        return std::nullopt;
    }
    for (const SpriteFrame& f : *frames) sheet.Add({texture, f.rect, f.pivot, f.border, f.name});
    return sheet;
}

// Compares each texture's reference count with the references that can be explained. With three
// sprites on one texture and one cache reference, a count of 4 is accounted for; a Sprite copied
// elsewhere makes it 5 and the answer true. A plain pointer from Find adds no reference and is not
// noticed.
bool SpriteSheet::TexturesHeldElsewhere(const std::map<const void*, long>& held) const {
    struct Uses {
        long inSheet = 0;
        long total = 0;
    };
    std::map<const void*, Uses> uses;
    using Sprites = std::map<std::string, Sprite, std::less<>>;
    // The cast gives both pointers one type: in this const method _sprites is const, but the
    // mutable _loaded is not. Pending sprites have no texture to count.
    for (const Sprites* sprites : {&_sprites, static_cast<const Sprites*>(&_loaded)})
        for (const auto& [name, sprite] : *sprites)
            if (sprite.texture) {
                Uses& u = uses[sprite.texture.get()];
                ++u.inSheet;
                u.total = sprite.texture.use_count();
            }
    for (const auto& [texture, u] : uses) {
        // A texture missing from `held` counts as having no cache references.
        const auto it = held.find(texture);
        if (u.total > u.inSheet + (it == held.end() ? 0 : it->second)) return true;
    }
    return false;
}

}  // namespace koikoi::engine

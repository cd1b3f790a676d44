/*
 * Loads a sprite and lays the nine-slice border from a JSON table over it. Both public functions
 * reach the tables through Table, which parses a path on its first request and answers later ones
 * from a static map.
 */
#include "engine/ui/UiSprites.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Log.h"
#include "engine/Runtime.h"

namespace koikoi::engine {

namespace {

using BorderTable = std::map<std::string, SpriteBorder, std::less<>>;

const BorderTable& Table(Runtime& runtime, std::string_view path) {
    static std::map<std::string, BorderTable, std::less<>> tables;
    if (const auto it = tables.find(path); it != tables.end()) return it->second;
    // The entry is made before loading, so a failed load leaves an empty table behind and is
    // neither retried nor reported again. Map elements do not move, so returned references stay
    // valid as more tables are added.
    BorderTable& table = tables[std::string(path)];
    const std::optional<std::string> text = runtime.Assets().LoadText(path);
    if (!text) {
        Log::Warning("UI border table missing: " + std::string(path));
        return table;
    }
    // With exceptions off, broken text yields a discarded value, which fails the object test
    // below.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("UI border table is not a JSON object: " + std::string(path));
        return table;
    }
    for (const auto& [key, value] : json.items()) {
        if (!value.is_array() || value.size() != 4) continue;
        float v[4];
        bool ok = true;
        for (size_t i = 0; i < 4; ++i) {
            // Once false, ok stays false and the rest is not converted: [8, 8, -1, 8] fails at the
            // third number and the whole entry is dropped.
            ok = ok && value[i].is_number() && value[i].get<double>() >= 0;
            if (ok) v[i] = value[i].get<float>();
        }
        if (ok) table[key] = {v[0], v[1], v[2], v[3]};
    }
    return table;
}

}  // namespace

std::optional<SpriteBorder> FindSpriteBorder(Runtime& runtime, std::string_view path,
                                             std::string_view borderTable) {
    const BorderTable& table = Table(runtime, borderTable);
    if (const auto it = table.find(path); it != table.end()) return it->second;
    return std::nullopt;
}

std::optional<Sprite> LoadUiSprite(Runtime& runtime, std::string_view path, std::string_view borderTable) {
    std::optional<Sprite> sprite = runtime.Assets().LoadSprite(path);
    if (!sprite) return std::nullopt;
    if (const auto border = FindSpriteBorder(runtime, path, borderTable)) sprite->border = *border;
    return sprite;
}

}  // namespace koikoi::engine

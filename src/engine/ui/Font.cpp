/*
 * Opens fonts on demand and keeps them in a map keyed by style, size and outline. A hit refreshes
 * the entry's use stamp; a miss loads the file and may close the entry with the lowest stamp. The
 * first request starts SDL_ttf.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "core/Log.h"
#include "core/Resources.h"

namespace koikoi::engine {

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit, which tears down the library they depend on.
    Clear();
    if (_initOk) TTF_Quit();
}

const char* FontLibrary::FileOf(FontStyle style) {
    return style == FontStyle::Bold ? "Fonts/Mplus2-Bold.otf" : "Fonts/Mplus2-Regular.otf";
}

bool FontLibrary::EnsureInit() {
    // Tried once: after a failure, later calls return false without retrying or logging again.
    if (!_initTried) {
        _initTried = true;
        _initOk = TTF_Init() == 0;
        if (!_initOk) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    }
    return _initOk;
}

TTF_Font* FontLibrary::Font(FontStyle style, int pixelSize, int outlinePixels) {
    if (!EnsureInit()) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_tuple(static_cast<int>(style), pixelSize, outlinePixels);
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        it->second.lastUse = ++_uses;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    // Failures are not cached, so each later call tries the file again.
    if (auto file = Resources::ResolveExact(FileOf(style))) font = TTF_OpenFont(file->string().c_str(), pixelSize);
    if (!font) {
        const int i = static_cast<int>(style);
        if (!_reported[i]) {
            Log::Error(std::string("font missing or unreadable: ") + FileOf(style));
            _reported[i] = true;
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    // Evicting before the insert keeps the map within kMaxOpen and the new font out of the choice.
    if (_fonts.size() >= kMaxOpen) {
        auto oldest = std::min_element(_fonts.begin(), _fonts.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        _fonts.erase(oldest);
    }
    _fonts.emplace(key, Open{font, ++_uses});
    return font;
}

void FontLibrary::Clear() {
    for (auto& [key, open] : _fonts) TTF_CloseFont(open.font);
    _fonts.clear();
}

}  // namespace koikoi::engine

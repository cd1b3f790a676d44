// The bundled fonts opened with SDL2_ttf, by style, pixel size and outline width. Each opened size
// holds its own parsed face and glyph cache, so only the kMaxOpen most recently used stay open; a
// pointer from Font is good until kMaxOpen other sizes have been asked for (use it at once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace koikoi::engine {

enum class FontStyle { Regular, Bold };

class FontLibrary {
public:
    static FontLibrary& Get();
    ~FontLibrary();

    // Null (and one logged error per style) when the font file cannot be opened.
    TTF_Font* Font(FontStyle style, int pixelSize, int outlinePixels = 0);
    static constexpr std::size_t kMaxOpen = 12;
    std::size_t OpenCount() const { return _fonts.size(); }
    // Resource path of a style's font file ("Fonts/Mplus2-Regular.otf").
    static const char* FileOf(FontStyle style);
    void Clear();

private:
    FontLibrary() = default;
    bool EnsureInit();
    struct Open {
        TTF_Font* font;
        std::uint64_t lastUse;
    };
    std::map<std::tuple<int, int, int>, Open> _fonts;
    std::uint64_t _uses = 0;
    bool _initTried = false;
    bool _initOk = false;
    bool _reported[2] = {false, false};
};

}  // namespace koikoi::engine

// The bundled fonts opened with SDL2_ttf, by style, pixel size and outline width, kept for the run.
#pragma once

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
    // Resource path of a style's font file ("Fonts/Mplus2-Regular.otf").
    static const char* FileOf(FontStyle style);
    void Clear();

private:
    FontLibrary() = default;
    bool EnsureInit();
    std::map<std::tuple<int, int, int>, TTF_Font*> _fonts;
    bool _initTried = false;
    bool _initOk = false;
    bool _reported[2] = {false, false};
};

}  // namespace koikoi::engine

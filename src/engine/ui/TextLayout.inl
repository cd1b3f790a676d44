#pragma once

#include <SDL_ttf.h>

#include <algorithm>

namespace koikoi::engine {

inline float MeasureUtf8(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

namespace detail {

inline bool IsWide(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Characters that never begin a line.
inline bool IsClosing(std::uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0x300D: case 0x300F: case 0xFF09:
        case 0x3011: case 0xFF01: case 0xFF1F: case 0x30FC: case 0x3063: case 0x30C3: case 0x3083:
        case 0x3085: case 0x3087: case 0x30E3: case 0x30E5: case 0x30E7: case 0x2026: case 0xFF5E:
        case '.': case ',': case '!': case '?': case ')': case ':': case ';':
            return true;
        default:
            return false;
    }
}

struct Token {
    std::string text;
    int segment;
    bool space = false;
    bool newline = false;
    bool closing = false;
    int firstChar = 0;
};

}  // namespace detail

template <class FontFor>
LaidText LayoutText(const std::vector<RichSegment>& segments, FontFor&& fontFor, float wrapPixels, float lineSpacing,
                    float characterSpacing) {
    using detail::Token;
    std::vector<Token> tokens;
    int charIndex = 0;  // characters seen so far, counted as CountCharacters counts them
    for (int s = 0; s < static_cast<int>(segments.size()); ++s) {
        const std::string& t = segments[s].text;
        size_t pos = 0;
        std::string word;
        int wordStart = 0;
        const auto endWord = [&] {
            if (!word.empty()) tokens.push_back({word, s, false, false, false, wordStart});
            word.clear();
        };
        while (pos < t.size()) {
            const size_t start = pos;
            const std::uint32_t cp = NextCodePoint(t, pos);
            const std::string ch = t.substr(start, pos - start);
            const bool joins = IsJoiningCodePoint(cp) && charIndex > 0;
            const int index = joins ? charIndex - 1 : charIndex;
            if (!joins) ++charIndex;
            if (joins) {
                if (!word.empty()) word += ch;
                else if (!tokens.empty()) tokens.back().text += ch;
                else word += ch;
            } else if (cp == '\n') {
                endWord();
                tokens.push_back({"", s, false, true, false, index});
            } else if (cp == ' ' || cp == '\t' || cp == 0x3000) {
                endWord();
                tokens.push_back({ch, s, true, false, false, index});
            } else if (detail::IsWide(cp) || detail::IsClosing(cp)) {
                endWord();
                tokens.push_back({ch, s, false, false, detail::IsClosing(cp), index});
            } else {
                if (word.empty()) wordStart = index;
                word += ch;
            }
        }
        endWord();
    }

    LaidText out;
    TTF_Font* base = fontFor(0);
    out.lineHeight = base ? TTF_FontLineSkip(base) * lineSpacing : 0;
    out.ascent = base ? static_cast<float>(TTF_FontAscent(base)) : 0;
    int line = 0;
    float x = 0;
    out.lineWidths.push_back(0);
    const bool spaced = characterSpacing != 0;
    const auto place = [&](const Token& tk, float w) {
        if (spaced) {
            // Every character on its own, `characterSpacing` apart.
            size_t pos = 0;
            int index = tk.firstChar;
            while (pos < tk.text.size()) {
                const size_t len = BytesOfCharacters(std::string_view(tk.text).substr(pos), 1);
                const std::string ch = tk.text.substr(pos, len);
                const float cw = MeasureUtf8(fontFor(tk.segment), ch);
                out.runs.push_back({ch, tk.segment, line, x, cw, index++});
                x += cw;
                out.lineWidths[line] = std::max(out.lineWidths[line], x);
                x += characterSpacing;
                pos += len;
            }
            return;
        }
        // Join with the previous run when it has the same segment on the same line.
        if (!out.runs.empty() && out.runs.back().line == line && out.runs.back().segment == tk.segment &&
            std::abs(out.runs.back().x + out.runs.back().width - x) < 0.5f) {
            out.runs.back().text += tk.text;
            out.runs.back().width += w;
        } else {
            out.runs.push_back({tk.text, tk.segment, line, x, w, tk.firstChar});
        }
        x += w;
        out.lineWidths[line] = std::max(out.lineWidths[line], x);
    };
    // Width a token takes on its line, spacing included.
    const auto advance = [&](const Token& tk, float w) {
        return spaced ? w + characterSpacing * static_cast<float>(CountCharacters(tk.text)) : w;
    };
    const auto newLine = [&] {
        ++line;
        x = 0;
        out.lineWidths.push_back(0);
    };
    for (const Token& tk : tokens) {
        if (tk.newline) {
            newLine();
            continue;
        }
        const float w = MeasureUtf8(fontFor(tk.segment), tk.text);
        if (tk.space) {
            if (x == 0 && line > 0 && wrapPixels >= 0) continue;  // no leading space on wrapped lines
            if (!spaced && !out.runs.empty() && out.runs.back().line == line &&
                out.runs.back().segment == tk.segment &&
                std::abs(out.runs.back().x + out.runs.back().width - x) < 0.5f) {
                out.runs.back().text += tk.text;
                out.runs.back().width += w;
            }
            x += advance(tk, w);
            continue;
        }
        if (wrapPixels >= 0 && x > 0 && x + w > wrapPixels + 0.5f && !tk.closing) newLine();
        place(tk, w);
    }
    // Trailing spaces do not count towards a line's width (the widths above only grow with text).
    return out;
}

}  // namespace koikoi::engine

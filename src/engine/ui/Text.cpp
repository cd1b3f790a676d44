/*
 * Lays out tagged text as runs, renders each run to a white texture at the screen's pixel size and
 * draws it as tinted quads. DrawUi and CharacterRect first go through EnsureLayout, which gathers
 * all that shapes the pixels into a Key and calls Rebuild only when that differs from the last
 * one. The preferred sizes come from Measure, which does the same line breaking without textures
 * or cache. The layout is in pixels with y down from the block's top-left corner; BlockOrigin
 * places that corner in local units with y up, and dividing by ppu converts between the two.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/Runtime.h"
#include "engine/ui/UiGeometry.h"

namespace koikoi::engine {

namespace {

// Font sizes are whole pixels: 28 units at 1.5 pixels per unit give 42, and a size that rounds to
// 0 becomes 1.
int PixelSize(float size, float ppu) { return std::max(1, static_cast<int>(std::lround(size * ppu))); }

// Pixels from the start of `text` to the end of each of its characters, and whether each one
// draws anything (spaces do not).
void CharacterEdges(TTF_Font* font, const std::string& text, std::vector<float>& edges, std::vector<bool>& ink) {
    edges.clear();
    ink.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        // NextCodePoint moves the copy, not pos. Only the first code point decides about ink,
        // while the step covers the whole user-perceived character, which may be several code
        // points long.
        size_t probe = pos;
        const std::uint32_t cp = NextCodePoint(text, probe);
        const size_t len = BytesOfCharacters(std::string_view(text).substr(pos), 1);
        // A length of 0 takes the rest of the text as one character, so the loop always ends.
        pos += len > 0 ? len : text.size() - pos;
        // Measures the whole prefix each time instead of adding up single widths, so that spacing
        // between neighbours, such as kerning, counts as it does in the rendered string.
        edges.push_back(MeasureUtf8(font, text.substr(0, pos)));
        // 0x3000 is the full-width space of CJK text.
        ink.push_back(!(cp == ' ' || cp == '\t' || cp == 0x3000 || cp == '\n'));
    }
}

// Rendered in white so that the vertex colour alone sets the tint. Null without a renderer, font
// or text, or when SDL fails; Rebuild then falls back to measured sizes.
std::shared_ptr<Texture> RenderRun(const Graphics& graphics, TTF_Font* font, const std::string& text) {
    if (!graphics.Renderer() || !font || text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    std::string error;
    auto texture = Texture::FromSurface(graphics, surface, error);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

// Hundredths of the font's pixel size: 5 at 40 pixels adds 2 pixels after each character.
float Text::SpacingPixels(int fontPixels) const { return characterSpacing * 0.01f * static_cast<float>(fontPixels); }

int Text::CharacterCount() const {
    const RichParse parsed = ParseRichText(_text, richText);
    int n = 0;
    for (const auto& s : parsed.segments) n += CountCharacters(s.text);
    return n;
}

float Text::SpeedTag() const { return ParseRichText(_text, richText).speed; }

bool Text::Measure(float ppu, float wrapPixels, float& width, float& height) const {
    const RichParse parsed = ParseRichText(_text, richText);
    const int px = PixelSize(fontSize, ppu);
    auto fontFor = [&](int segment) {
        // The bounds check lets fontFor(0) give a font even when the text has no segments.
        const bool b = bold || (segment < static_cast<int>(parsed.segments.size()) && parsed.segments[segment].bold);
        return FontLibrary::Get().Font(b ? FontStyle::Bold : FontStyle::Regular, px);
    };
    if (!fontFor(0)) return false;
    const LaidText laid = LayoutText(parsed.segments, fontFor, wrapPixels, lineSpacing, SpacingPixels(px));
    width = 0;
    for (float w : laid.lineWidths) width = std::max(width, w);
    // Every line counts with the same height, so three lines of 40 pixels make 120.
    height = laid.lineHeight * static_cast<float>(laid.lineWidths.size());
    return true;
}

float Text::CurrentPpu() const {
    // The canvas counts as 720 units high: a screen of 1080 pixels gives 1.5. A height of 0 falls
    // back to 1, which keeps the divisions by ppu valid.
    const int h = GetRuntime().Screen().height;
    return h > 0 ? h / 720.0f : 1.0f;
}

float Text::PreferredWidth() {
    _lastPpu = CurrentPpu();
    float w = 0, h = 0;
    // A wrap width of -1 turns wrapping off. The result goes back to canvas units, so 300 pixels
    // at 1.5 give 200; without a font it is 0.
    return Measure(_lastPpu, -1, w, h) ? w / _lastPpu : 0;
}

float Text::PreferredHeight() {
    _lastPpu = CurrentPpu();
    float w = 0, h = 0;
    return Measure(_lastPpu, -1, w, h) ? h / _lastPpu : 0;
}

float Text::PreferredHeightFor(float width) {
    _lastPpu = CurrentPpu();
    float w = 0, h = 0;
    // Line breaking works in pixels, so the width is scaled up first and the height scaled back
    // down.
    return Measure(_lastPpu, width * _lastPpu, w, h) ? h / _lastPpu : 0;
}

// Takes the look from the key, not from the members, so the cached layout matches the key it is
// stored with.
void Text::Rebuild(const Key& key, const Graphics& graphics) {
    ++_renderCount;
    // Dropped before the font is looked up: without a font the layout stays empty and DrawUi draws
    // nothing.
    _layout = Layout{};
    const RichParse parsed = ParseRichText(key.text, key.rich);
    const int px = PixelSize(key.size, key.ppu);
    auto fontFor = [&](int segment, int outlinePx = 0) {
        const bool b = key.bold || (segment < static_cast<int>(parsed.segments.size()) && parsed.segments[segment].bold);
        return FontLibrary::Get().Font(b ? FontStyle::Bold : FontStyle::Regular, px, outlinePx);
    };
    TTF_Font* base = fontFor(0);
    if (!base) return;
    // Lines are broken with the plain fonts, so an outline does not change where the text wraps.
    const LaidText laid = LayoutText(
        parsed.segments, [&](int s) { return fontFor(s); }, key.wrapPixels, key.lineSpacing, key.spacingPx);
    _layout.lineWidths = laid.lineWidths;
    for (float w : laid.lineWidths) _layout.width = std::max(_layout.width, w);
    _layout.height = laid.lineHeight * static_cast<float>(laid.lineWidths.size());
    const float glyphHeight = static_cast<float>(TTF_FontHeight(base));

    for (const LaidRun& run : laid.runs) {
        Run out;
        TTF_Font* font = fontFor(run.segment);
        out.texture = RenderRun(graphics, font, run.text);
        if (out.texture && key.outlinePx > 0)
            out.outlineTexture = RenderRun(graphics, fontFor(run.segment, key.outlinePx), run.text);
        // Lines are aligned inside the block here, and the block inside the rectangle in
        // BlockOrigin. In a block 200 pixels wide, a line of 120 moves right by 40 when centred
        // and by 80 when right-aligned.
        const float lineW = laid.lineWidths[run.line];
        float x = run.x;
        switch (key.align) {
            case TextAlign::UpperCenter: case TextAlign::MiddleCenter: case TextAlign::LowerCenter:
                x += (_layout.width - lineW) * 0.5f;
                break;
            case TextAlign::UpperRight: case TextAlign::MiddleRight: case TextAlign::LowerRight:
                x += _layout.width - lineW;
                break;
            default:
                break;
        }
        const float top = laid.lineHeight * static_cast<float>(run.line);
        // Without a renderer (tests, tools) the geometry is still known.
        out.rect = out.texture ? Rect{x, top, static_cast<float>(out.texture->Width()),
                                      static_cast<float>(out.texture->Height())}
                               : Rect{x, top, run.width, glyphHeight};
        out.hasColor = parsed.segments[run.segment].hasColor;
        out.color = parsed.segments[run.segment].color;
        out.firstChar = run.firstChar;
        CharacterEdges(font, run.text, out.edges, out.ink);
        _layout.runs.push_back(std::move(out));
    }
}

void Text::EnsureLayout(const Rect& localRect, float ppu) {
    _lastPpu = ppu;
    const int px = PixelSize(fontSize, ppu);
    Key key;
    key.ppu = ppu;
    key.size = fontSize;
    key.bold = bold;
    // Without wrapping the width stays out of the key, so resizing the rectangle does not render
    // the text again.
    key.wrapPixels = wrap ? localRect.width * ppu : -1;
    key.lineSpacing = lineSpacing;
    key.rich = richText;
    key.spacingPx = SpacingPixels(px);
    // An outline that is switched on is at least 1 pixel wide on small screens; 0 means none.
    key.outlinePx = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    key.align = alignment;
    // Compare without copying the string unless something changed.
    const bool same = _haveLayout && _key.text == _text && _key.ppu == key.ppu && _key.size == key.size &&
                      _key.bold == key.bold && _key.wrapPixels == key.wrapPixels &&
                      _key.lineSpacing == key.lineSpacing && _key.rich == key.rich &&
                      _key.spacingPx == key.spacingPx && _key.outlinePx == key.outlinePx && _key.align == key.align;
    if (same) return;
    key.text = _text;
    Rebuild(key, GetRuntime().GetGraphics());
    _key = std::move(key);
    _haveLayout = true;
}

Vec2 Text::BlockOrigin(const Rect& localRect, float ppu) const {
    const float blockW = _layout.width / ppu, blockH = _layout.height / ppu;
    // Local y points up, so the top edge is y plus height. With y -50, height 100 and a block 40
    // high, the middle alignments lower the top from 50 to 20. A block larger than the rectangle
    // gives a negative difference and overhangs both sides evenly.
    float left = localRect.x, top = localRect.y + localRect.height;
    switch (alignment) {
        case TextAlign::UpperCenter: case TextAlign::MiddleCenter: case TextAlign::LowerCenter:
            left += (localRect.width - blockW) * 0.5f;
            break;
        case TextAlign::UpperRight: case TextAlign::MiddleRight: case TextAlign::LowerRight:
            left += localRect.width - blockW;
            break;
        default:
            break;
    }
    switch (alignment) {
        case TextAlign::MiddleLeft: case TextAlign::MiddleCenter: case TextAlign::MiddleRight:
            top -= (localRect.height - blockH) * 0.5f;
            break;
        case TextAlign::LowerLeft: case TextAlign::LowerCenter: case TextAlign::LowerRight:
            top -= localRect.height - blockH;
            break;
        default:
            break;
    }
    return {left, top};
}

bool Text::CharacterRect(int index, Rect& local) {
    if (index < 0) return false;
    auto* rt = GetNode().GetComponent<RectTransform>();
    const Rect rect = rt ? rt->LocalRect() : Rect{};
    const float ppu = CurrentPpu();
    EnsureLayout(rect, ppu);
    for (const Run& run : _layout.runs) {
        // A run holds consecutive characters: one that starts at 5 and has 4 edges covers 5 to 8,
        // so index 7 is its k = 2.
        const int k = index - run.firstChar;
        if (k < 0 || k >= static_cast<int>(run.edges.size())) continue;
        // A character reaches from the previous character's end to its own; the first starts at
        // the run's left edge.
        const float x0 = k == 0 ? 0 : run.edges[k - 1], x1 = run.edges[k];
        if (!run.ink[k] || x1 <= x0) return false;
        const Vec2 origin = BlockOrigin(rect, ppu);
        const float h = run.rect.height;
        // Flips y: the rectangle's origin is its bottom edge, which lies rect.y + h pixels below
        // the block's top.
        local = {origin.x + (run.rect.x + x0) / ppu, origin.y - (run.rect.y + h) / ppu, (x1 - x0) / ppu, h / ppu};
        return true;
    }
    return false;
}

void Text::DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect, float alpha) {
    const float ppu = context.pixelsPerUnit;
    EnsureLayout(localRect, ppu);
    if (_layout.runs.empty()) return;
    // Any negative limit means no limit.
    const int visible = maxVisibleCharacters < 0 ? std::numeric_limits<int>::max() : maxVisibleCharacters;
    if (visible == 0) return;

    const float unitsPerPixel = 1.0f / ppu;
    const Vec2 origin = BlockOrigin(localRect, ppu);
    UiGeometry geometry(context, toCanvas);
    const Color base = DrawColor(alpha);
    // Draws the first `pixels` of a run's texture (grown by `grow` pixels on every side).
    const auto quad = [&](const Run& run, Texture* texture, Vec2 offsetUnits, Color c, float grow, float pixels) {
        SDL_Texture* t = texture ? texture->Get() : nullptr;
        if (!t) return;
        const float texW = static_cast<float>(texture->Width());
        // An outline texture has a border of `grow` pixels on both sides, so a reveal up to pixel
        // 60 with an outline of 3 shows 66 pixels. The cap handles the "whole texture" value.
        const float shownW = std::min(texW, pixels + 2 * grow);
        const float gx = grow * unitsPerPixel;
        const float w = shownW * unitsPerPixel, h = texture->Height() * unitsPerPixel;
        // Moved left and up by the border so that the outline's glyphs lie exactly under the
        // fill's.
        const Rect r{origin.x + run.rect.x * unitsPerPixel - gx + offsetUnits.x,
                     origin.y - run.rect.y * unitsPerPixel + gx - h + offsetUnits.y, w, h};
        // The texture coordinate is cut by the same share as the width, so a partial run is
        // cropped and not squeezed.
        geometry.AddQuad(r, 0, 0, shownW / texW, 1, c);
        geometry.Flush(t);
    };
    for (const Run& run : _layout.runs) {
        const int count = static_cast<int>(run.edges.size());
        // With 10 visible characters, a run of 5 that starts at 7 shows 3, and one that starts at
        // 12 shows none.
        const int shown = std::clamp(visible - run.firstChar, 0, count);
        if (shown == 0) continue;
        // The whole texture when every character shows (it may overhang the measured width).
        const float pixels = shown == count ? std::numeric_limits<float>::max() : run.edges[shown - 1];
        // A colour tag replaces the tint but keeps the base alpha, so tagged words fade together
        // with the rest.
        Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * base.a} : base;
        // Shadow, outline and fill are drawn in this order, each covering the one before.
        if (shadow) {
            Color sc = shadowColor;
            sc.a *= base.a;
            quad(run, run.texture.get(), shadowOffset, sc, 0, pixels);
        }
        if (run.outlineTexture) {
            Color oc = outlineColor;
            oc.a *= base.a;
            // Uses the width stored in the key, as the texture was rendered with that one.
            quad(run, run.outlineTexture.get(), {}, oc, static_cast<float>(_key.outlinePx), pixels);
        }
        quad(run, run.texture.get(), {}, c, 0, pixels);
    }
}

}  // namespace koikoi::engine

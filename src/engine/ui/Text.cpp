#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/Runtime.h"
#include "engine/ui/UiGeometry.h"

namespace koikoi::engine {

namespace {

int PixelSize(float size, float ppu) { return std::max(1, static_cast<int>(std::lround(size * ppu))); }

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
        const bool b = bold || (segment < static_cast<int>(parsed.segments.size()) && parsed.segments[segment].bold);
        return FontLibrary::Get().Font(b ? FontStyle::Bold : FontStyle::Regular, px);
    };
    if (!fontFor(0)) return false;
    const LaidText laid = LayoutText(parsed.segments, fontFor, wrapPixels, lineSpacing);
    width = 0;
    for (float w : laid.lineWidths) width = std::max(width, w);
    height = laid.lineHeight * static_cast<float>(laid.lineWidths.size());
    return true;
}

float Text::CurrentPpu() const {
    const int h = GetRuntime().Screen().height;
    return h > 0 ? h / 720.0f : 1.0f;
}

float Text::PreferredWidth() {
    _lastPpu = CurrentPpu();
    float w = 0, h = 0;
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
    return Measure(_lastPpu, width * _lastPpu, w, h) ? h / _lastPpu : 0;
}

void Text::Rebuild(const Key& key, const Graphics& graphics) {
    ++_renderCount;
    _layout = Layout{};
    const RichParse parsed = ParseRichText(key.text, key.rich);
    const int px = PixelSize(key.size, key.ppu);
    auto fontFor = [&](int segment, int outlinePx = 0) {
        const bool b = key.bold || (segment < static_cast<int>(parsed.segments.size()) && parsed.segments[segment].bold);
        return FontLibrary::Get().Font(b ? FontStyle::Bold : FontStyle::Regular, px, outlinePx);
    };
    if (!fontFor(0)) return;
    const LaidText laid = LayoutText(parsed.segments, [&](int s) { return fontFor(s); }, key.wrapPixels, key.lineSpacing);
    _layout.lineWidths = laid.lineWidths;
    for (float w : laid.lineWidths) _layout.width = std::max(_layout.width, w);
    _layout.height = laid.lineHeight * static_cast<float>(laid.lineWidths.size());

    int remaining = key.visible < 0 ? 1 << 30 : key.visible;
    for (const LaidRun& run : laid.runs) {
        if (remaining <= 0) break;
        std::string text = run.text;
        const int chars = CountCharacters(text);
        if (chars > remaining) text = text.substr(0, BytesOfCharacters(text, remaining));
        remaining -= chars;
        Run out;
        out.texture = RenderRun(graphics, fontFor(run.segment), text);
        if (!out.texture) continue;
        if (key.outlinePx > 0) out.outlineTexture = RenderRun(graphics, fontFor(run.segment, key.outlinePx), text);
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
        out.rect = {x, top, static_cast<float>(out.texture->Width()), static_cast<float>(out.texture->Height())};
        out.hasColor = parsed.segments[run.segment].hasColor;
        out.color = parsed.segments[run.segment].color;
        _layout.runs.push_back(std::move(out));
    }
}

void Text::DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect, float alpha) {
    const float ppu = context.pixelsPerUnit;
    _lastPpu = ppu;
    Key key;
    key.ppu = ppu;
    key.size = fontSize;
    key.bold = bold;
    key.wrapPixels = wrap ? localRect.width * ppu : -1;
    key.lineSpacing = lineSpacing;
    key.rich = richText;
    key.visible = maxVisibleCharacters;
    key.outlinePx = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    key.align = alignment;
    // Compare without copying the string unless something changed.
    const bool same = _haveLayout && _key.text == _text && _key.ppu == key.ppu && _key.size == key.size &&
                      _key.bold == key.bold && _key.wrapPixels == key.wrapPixels &&
                      _key.lineSpacing == key.lineSpacing && _key.rich == key.rich && _key.visible == key.visible &&
                      _key.outlinePx == key.outlinePx && _key.align == key.align;
    if (!same) {
        key.text = _text;
        Rebuild(key, GetRuntime().GetGraphics());
        _key = std::move(key);
        _haveLayout = true;
    }
    if (_layout.runs.empty()) return;

    // Block placement inside the rectangle, in local units (y up).
    const float unitsPerPixel = 1.0f / ppu;
    const float blockW = _layout.width * unitsPerPixel, blockH = _layout.height * unitsPerPixel;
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
    UiGeometry geometry(context, toCanvas);
    const Color base = DrawColor(alpha);
    const auto quad = [&](const Run& run, Texture* texture, Vec2 offsetUnits, Color c, float grow) {
        SDL_Texture* t = texture ? texture->Get() : nullptr;
        if (!t) return;
        const float gx = grow * unitsPerPixel;
        const float w = texture->Width() * unitsPerPixel, h = texture->Height() * unitsPerPixel;
        const Rect r{left + run.rect.x * unitsPerPixel - gx + offsetUnits.x,
                     top - run.rect.y * unitsPerPixel + gx - h + offsetUnits.y, w, h};
        geometry.AddQuad(r, 0, 0, 1, 1, c);
        geometry.Flush(t);
    };
    for (const Run& run : _layout.runs) {
        Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * base.a} : base;
        if (shadow) {
            Color sc = shadowColor;
            sc.a *= base.a;
            quad(run, run.texture.get(), shadowOffset, sc, 0);
        }
        if (run.outlineTexture) {
            Color oc = outlineColor;
            oc.a *= base.a;
            quad(run, run.outlineTexture.get(), {}, oc, static_cast<float>(_key.outlinePx));
        }
        quad(run, run.texture.get(), {}, c, 0);
    }
}

}  // namespace koikoi::engine

// A text in the bundled font: size in canvas units, colour, alignment, wrapping, line spacing,
// rich colour tags, outline and shadow, and a visible-character limit for typewriter reveals.
//
// The text is laid out and rendered (white, tinted when drawn) only when something that changes its
// pixels changes: the string, size, style, spacing, wrap width or screen scale. Colour, alpha and
// the visible count cost nothing: a typewriter reveal draws a growing part of the same textures.
//
// Characters are the user-perceived characters of the text without its tags (spaces and line
// breaks included), numbered from 0 as CharacterCount() counts them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"

namespace koikoi::engine {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text, float size = 28, TextAlign align = TextAlign::MiddleCenter)
        : fontSize(size), alignment(align), _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    float fontSize = 28;  // canvas units (line height is about 1.3 x this)
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;
    float lineSpacing = 1;
    bool wrap = true;  // wrap at the rectangle's width
    bool richText = true;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2;  // canvas units
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2, -2};  // canvas units, y up
    int maxVisibleCharacters = -1;  // -1: all
    // Extra space after every character in hundredths of the font size (negative: closer).
    float characterSpacing = 0;

    // Size of the text without wrapping, in canvas units.
    float PreferredWidth();
    float PreferredHeight();
    // Height when wrapped at `width` canvas units.
    float PreferredHeightFor(float width);
    // User-perceived characters after tags are removed.
    int CharacterCount() const;
    // The <speed=N> value of the text, -1 when it has none.
    float SpeedTag() const;
    // Where character `index` is drawn, in the node's local units (the RectTransform's rectangle,
    // y up), laid out for the current rectangle and screen. False for characters that draw
    // nothing (spaces, line breaks), for indices out of range and when the font is missing.
    bool CharacterRect(int index, Rect& local);
    // How often the text has been laid out and rendered (tests check the cache with it).
    int RenderCount() const { return _renderCount; }

    void DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect, float alpha) override;

    struct Run {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Texture> outlineTexture;
        Rect rect;  // pixels, relative to the block's top-left, y down
        Color color;
        bool hasColor = false;
        int firstChar = 0;          // index of the run's first character
        std::vector<float> edges;   // pixels from the run's left to the end of each character
        std::vector<bool> ink;      // whether each character draws anything
    };
    struct Layout {
        std::vector<Run> runs;
        float width = 0, height = 0;  // pixels
        std::vector<float> lineWidths;
    };

private:
    struct Key {
        std::string text;
        float ppu = 0;
        float size = 0;
        bool bold = false;
        float wrapPixels = -1;
        float lineSpacing = 1;
        bool rich = true;
        float spacingPx = 0;
        int outlinePx = 0;
        TextAlign align = TextAlign::MiddleCenter;
        bool operator==(const Key&) const = default;
    };
    float CurrentPpu() const;
    float SpacingPixels(int fontPixels) const;
    bool Measure(float ppu, float wrapPixels, float& width, float& height) const;
    // Lays out and renders again when the look has changed since the last time.
    void EnsureLayout(const Rect& localRect, float ppu);
    void Rebuild(const Key& key, const Graphics& graphics);
    // Top-left corner of the text block inside the rectangle, local units (y up).
    Vec2 BlockOrigin(const Rect& localRect, float ppu) const;

    std::string _text;
    Key _key;
    Layout _layout;
    bool _haveLayout = false;
    int _renderCount = 0;
    float _lastPpu = 1;
};

}  // namespace koikoi::engine

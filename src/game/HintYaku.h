// One yaku label of the hint panel: a name (and count) on a small background, placed on the
// screen under a captured card group, faded in and out.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

struct BoardServices;

class HintYaku : public engine::Component {
public:
    enum class Yaku {
        None = 0,
        Kasu = 1,
        Tan = 2,
        Tane = 3,
        Akatan = 4,
        Aotan = 5,
        Inoshika = 6,
        Tsukimi = 7,
        Hanami = 8,
        Sanko = 9,
        Shiko = 10,
        Ameshiko = 11,
        Goko = 12,
        AkatanAotan = 13,
    };
    static constexpr engine::Color HighlightColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color DimColor{1, 1, 1, 0.7f};

    HintYaku(engine::Text& text, engine::Image& frame, const BoardServices& services)
        : yakuText(&text), frame(&frame), _services(services) {}

    engine::Text* yakuText;
    engine::Image* frame;

    // Places the label at the screen point of a world position, `stack` lines up. The panel may then
    // move it aside so that it covers no other label; WantedPosition() keeps the place asked for.
    void SetPosition(engine::Vec3 position, int stack, float scale);
    engine::Vec3 WantedPosition() const { return _wanted; }
    void SetText(Yaku yaku, int number, bool agari);
    // The background's width as the text asks for it (SetText), before any narrowing.
    float Width() const { return _width; }
    // Draws the label `squeeze` (at most 1) of its width: the background is made that much shorter
    // and the text that much narrower, so that the background's rounded ends stay round.
    void Narrow(float squeeze);
    void FadeIn();
    void FadeOut();
    // The message key of a label kind ("" for None).
    static const char* YakuKey(Yaku yaku);
    std::string GetYakuName(Yaku yaku) const;

    float Alpha() const;

protected:
    void Awake() override;

private:
    engine::CanvasGroup* _canvasGroup = nullptr;
    const BoardServices& _services;
    engine::Tween _fade;
    engine::Vec3 _wanted{};
    float _width = 100;
    float _squeeze = 1;
    float _textScaleX = 1;  // the text's own width scale, before narrowing
};

}  // namespace koikoi

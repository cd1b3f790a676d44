// The small behaviours of the gallery scene: looping demonstrations and the page dots.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace koikoi::engine {

class BackgroundBlur;
class PagingScrollView;
class TypewriterText;
class UiParticles;
class Button;

namespace gallery {

// Lays its children out in rows of even length: as few rows as cells at least `minWidth` wide
// allow, the cells then sized to fill the rectangle (up to `maxHeight` high).
class GridLayout : public Component {
public:
    float minWidth = 76;
    float maxHeight = 90;

protected:
    void LateUpdate() override;
};

// Fades the blur in and out over and over; a slider can take it over.
class BlurCycle : public Component {
public:
    Ref<BackgroundBlur> blur;
    Ref<Text> label;
    float maxAmount = 0.6f;
    bool manual = false;

protected:
    void Update() override;

private:
    double _start = -1;
    int _shown = -1;
};

// Reveals its text, waits, and starts again; every character gets a burst of sparkles.
class TypewriterLoop : public Component {
public:
    Ref<TypewriterText> writer;
    Ref<UiParticles> sparkles;
    std::vector<std::string> words;

protected:
    void Start() override;

private:
    void Next();
    void Sparkle();
    size_t _index = 0;
};

// A burst of particles wherever the pointer goes down.
class TapBurst : public Component {
public:
    Ref<UiParticles> particles;

protected:
    void Update() override;
};

// Colours the page dots and shows the arrows that lead somewhere.
class PageDots : public Component {
public:
    Ref<PagingScrollView> view;
    std::vector<Ref<Image>> dots;
    Ref<Node> left, right;

protected:
    void Update() override;

private:
    int _shown = -1;
};

}  // namespace gallery
}  // namespace koikoi::engine

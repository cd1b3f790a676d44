// The big word in the middle of the table: "koi-koi" and "agari" fade in and out, yaku names are
// revealed character by character, each character with a sparkle on the table where it appears.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class CanvasGroup;
class Text;
class TypewriterText;
}  // namespace engine

class CacheEffect;
struct GameSceneServices;

class CenterWordUi : public engine::Component {
public:
    static constexpr int kEffectCount = 32;
    // Makes one sparkle effect under a parent at the world origin.
    using EffectFactory = std::function<CacheEffect*(engine::Node& parent)>;

    CenterWordUi(const GameSceneServices& services, EffectFactory sparkle)
        : _services(services), _makeSparkle(std::move(sparkle)) {}

    engine::Text* centerWord = nullptr;
    engine::TypewriterText* typewriterText = nullptr;
    engine::Node* effectParent = nullptr;  // world node the sparkles live under

    // Creates the 32 sparkle effects and listens to the typewriter (once, at the scene's start).
    void Initialize();
    // An announcement word; with `fadeOut` it fades away again after 1.5 s (scaled).
    void ShowText(const std::string& word, bool fadeOut);
    // A yaku name with a leading speed tag, revealed by the typewriter.
    void ShowYaku(const std::string& word);
    void FadeOut();
    // Places the next sparkle where the typewriter's next character appears; when none is left,
    // fades the word out.
    void CreateEffect();

    int EffectIndex() const { return _effectIndex; }
    const std::array<CacheEffect*, kEffectCount>& Effects() const { return _cacheEffect; }
    bool IsShown() const;
    // The width of the word for a screen shape in languages other than Japanese.
    static float WordWidth(float screenAspect);

protected:
    void Awake() override;

private:
    engine::CanvasGroup& Group();
    engine::Tween AlphaTween(float alpha, float seconds);
    // After `delay`, fades the word out and hides it.
    void FadeAway(float delay);
    // Scales the word down to its box's width when it is wider.
    void FitWord();

    const GameSceneServices& _services;
    EffectFactory _makeSparkle;
    std::array<CacheEffect*, kEffectCount> _cacheEffect{};
    int _effectIndex = 0;
    bool _initialized = false;
    engine::Tween _fade;
};

}  // namespace koikoi

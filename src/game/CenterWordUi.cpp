/*
 * Shows one word at a time in the middle of the table, either faded in and out as a whole or
 * revealed by a typewriter. ShowText and ShowYaku prepare the same text object and share one
 * tween, _fade, which both of them kill so that an earlier word's pending hide can't remove the
 * new one. Initialize must run before ShowYaku, since it connects the typewriter's events to
 * CreateEffect, which places sparkles from a fixed pool and finally starts the fade-out.
 */
#include "game/CenterWordUi.h"

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/CacheEffect.h"
#include "game/FudaObject.h"
#include "game/GameSceneServices.h"

namespace koikoi {

using engine::Vec2;
using engine::Vec3;

float CenterWordUi::WordWidth(float r) {
    const float x = (1.775f - r) / -0.275f * 0.2f + 1;
    return x < 0.8f ? 800.0f : 1000.0f * x;
}

void CenterWordUi::Awake() {
    Group();
}

engine::CanvasGroup& CenterWordUi::Group() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) return *group;
    auto& group = GetNode().AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    return group;
}

void CenterWordUi::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (!_services.IsJapanese() && centerWord) {
        const auto& screen = GetRuntime().Screen();
        engine::RectTransform::Of(centerWord->GetNode()).sizeDelta.x = WordWidth(screen.Aspect());
    }
    if (typewriterText) {
        engine::Ref<CenterWordUi> self = this;
        // The start event handles the first character and each revealed character the one after
        // it, so the last reveal finds none and CreateEffect fades the word out.
        typewriterText->onRevealStarted.AddListener([self] {
            if (self) self->CreateEffect();
        });
        typewriterText->onCharacterRevealed.AddListener([self](int) {
            if (self) self->CreateEffect();
        });
    }
    if (!_makeSparkle) return;
    engine::Node& parent = effectParent ? *effectParent : GetNode();
    for (int i = 0; i < kEffectCount; ++i) {
        CacheEffect* effect = _makeSparkle(parent);
        // A factory that returns null ends the filling; the slots left over stay null and
        // CreateEffect skips them.
        if (!effect) return;
        engine::Node& node = effect->GetNode();
        node.SetLocalPosition({0, 0, 0});
        node.SetLocalScale({1, 1, 1});
        effect->Init(0.3f);
        node.SetActive(true);
        node.SetActive(false);
        _cacheEffect[static_cast<size_t>(i)] = effect;
    }
}

bool CenterWordUi::IsShown() const {
    return GetNode().ActiveSelf();
}

engine::Tween CenterWordUi::AlphaTween(float alpha, float seconds) {
    engine::Ref<engine::CanvasGroup> group = &Group();
    return GetRuntime()
        .Tweens()
        .To([group] { return group ? group->alpha : 0.0f; },
            [group](float a) {
                if (group) group->alpha = a;
            },
            alpha, seconds)
        .SetEase(engine::Ease::Linear);
}

// The caller scales `delay` itself; only the 0.3 s fade is scaled here. At speed 8 CreateEffect's
// 0.8 s wait becomes 0.4 s and the fade 0.15 s.
void CenterWordUi::FadeAway(float delay) {
    _fade.Kill();
    engine::Ref<engine::Node> node = &GetNode();
    _fade = GetRuntime().Tweens().NewSequence();
    if (delay > 0) _fade.AppendInterval(delay);
    _fade.Append(AlphaTween(0, FudaObject::AdjustSpeed(0.3f)))
        .AppendCallback([node] {
            if (node) node->SetActive(false);
        })
        .SetLink(&GetNode());
}

void CenterWordUi::ShowText(const std::string& word, bool fadeOut) {
    if (!centerWord) return;
    if (typewriterText) typewriterText->Stop();
    centerWord->characterSpacing = _services.IsJapanese() ? -10.0f : 0.0f;
    centerWord->SetText(word);
    centerWord->maxVisibleCharacters = -1;
    centerWord->color = engine::Color::White();
    // Measured only now, because the width depends on the text and the spacing set above.
    FitWord();
    GetNode().SetActive(true);
    GetNode().SetLocalScale({1, 1, 1});
    Group().alpha = 0;
    _fade.Kill();
    engine::Ref<engine::Node> node = &GetNode();
    _fade = GetRuntime().Tweens().NewSequence();
    _fade.Append(AlphaTween(1, FudaObject::AdjustSpeed(0.1f)));
    if (fadeOut) {
        _fade.AppendInterval(FudaObject::AdjustSpeed(1.5f))
            .Append(AlphaTween(0, FudaObject::AdjustSpeed(0.3f)))
            .AppendCallback([node] {
                if (node) node->SetActive(false);
            });
    }
    _fade.SetLink(&GetNode());
}

void CenterWordUi::ShowYaku(const std::string& word) {
    if (!centerWord || !typewriterText) return;
    _fade.Kill();
    // Set close in Japanese; the narrower Latin letters would run into each other.
    centerWord->characterSpacing = _services.IsJapanese() ? -20.0f : 0.0f;
    centerWord->color = engine::Color::White();
    GetNode().SetActive(true);
    GetNode().SetLocalScale({1, 1, 1});
    Group().alpha = 1;
    typewriterText->ShowText(word);
    FitWord();
}

void CenterWordUi::FitWord() {
    // A word wider than its box (a long yaku name in English) is drawn smaller, all of it on the
    // screen.
    engine::Node& node = centerWord->GetNode();
    const float box = engine::RectTransform::Of(node).sizeDelta.x;
    const float width = centerWord->PreferredWidth();
    // A box of 1000 and a word of 1250 give 0.8; a word that fits keeps scale 1 and is never
    // enlarged.
    const float scale = width > box ? box / width : 1.0f;
    node.SetLocalScale({scale, scale, 1});
}

void CenterWordUi::FadeOut() {
    FadeAway(0);
}

void CenterWordUi::CreateEffect() {
    if (!typewriterText || !centerWord) return;
    int index = -1;
    engine::Rect quad;
    if (!typewriterText->NextCharacter(index, quad)) {
        FadeAway(FudaObject::AdjustSpeed(0.8f));
        return;
    }
    CacheEffect* effect = _cacheEffect[static_cast<size_t>(_effectIndex)];
    // Advances round the ring (31 goes back to 0) before the null check, so an empty slot costs
    // one sparkle and doesn't block the rest.
    _effectIndex = (_effectIndex + 1) % kEffectCount;
    if (!effect) return;
    engine::Camera* camera = engine::Camera::Main(GetRuntime());
    auto* canvas = GetNode().GetComponentInParent<engine::Canvas>();
    if (!camera || !canvas) return;
    // The character's centre on the canvas, then on the screen, then on the table plane.
    const Vec2 centre{quad.x + quad.width * 0.5f, quad.y + quad.height * 0.5f};
    const Vec2 onCanvas = engine::RectTransform::Of(centerWord->GetNode()).LocalToCanvas().Apply(centre);
    const Vec2 pixel = canvas->CanvasToPixel(onCanvas);
    const float height = camera->GetNode().Position().y;
    const auto& screen = GetRuntime().Screen();
    // y is flipped because pixel rows count from the top and screen points from the bottom: row
    // 200 of 1080 becomes 880. The camera's height serves as the depth.
    const Vec3 world =
        camera->ScreenToWorldPoint({pixel.x, static_cast<float>(screen.height) - pixel.y, height});
    effect->GetNode().SetPosition(world);
    // Speed 8 turns 1 s into 0.5 s, so the sparkle then runs at 2.
    effect->ChangeSimulationSpeed(1.0f / FudaObject::AdjustSpeed(1.0f));
    effect->Play();
}

}  // namespace koikoi

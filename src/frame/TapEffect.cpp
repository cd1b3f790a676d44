#include "frame/TapEffect.h"

#include <cmath>
#include <cstdint>

#include "engine/Runtime.h"
#include "engine/ui/UiGeometry.h"
#include "frame/ResourceManager.h"

namespace koikoi {

void TapEffect::Awake() {
    _ring = ResourceManager::LoadSprite("Sprites/Effects/tap_ring");
    _dot = ResourceManager::LoadSprite("Sprites/Effects/tap_particle");
}

void TapEffect::Play() {
    ++_plays;
    // A different, repeatable spread for every burst.
    std::uint32_t seed = 0x9e3779b9u * static_cast<std::uint32_t>(_plays);
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kDots; ++i) {
        _angles[static_cast<size_t>(i)] = (static_cast<float>(i) + next() * 0.6f) * (2 * engine::kPi / kDots);
        _speeds[static_cast<size_t>(i)] = 0.7f + next() * 0.5f;
    }
    _time = 0;
}

void TapEffect::Clear() {
    _time = -1;
}

void TapEffect::Update() {
    if (_time < 0) return;
    _time += GetRuntime().Time().unscaledDeltaTime;
    if (_time >= duration) _time = -1;
}

void TapEffect::DrawUi(const engine::UiDrawContext& context, const engine::Affine2& toCanvas,
                       const engine::Rect&, float alpha) {
    if (!IsPlaying() || !context.renderer) return;
    const float t = _time / duration;
    const float ease = 1 - (1 - t) * (1 - t);  // out-quad
    const float fade = (1 - t) * alpha * color.a;
    engine::Color c = tint;
    engine::UiGeometry geometry(context, toCanvas);
    if (_ring && _ring->Valid() && _ring->texture->Get()) {
        const float r = ringRadius * (0.25f + 0.75f * ease);
        const engine::Rect uv = _ring->Uv();
        c.a = fade * 0.9f;
        geometry.AddQuad({-r, -r, 2 * r, 2 * r}, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, c);
        geometry.Flush(_ring->texture->Get());
    }
    if (_dot && _dot->Valid() && _dot->texture->Get()) {
        const engine::Rect uv = _dot->Uv();
        c.a = fade;
        for (int i = 0; i < kDots; ++i) {
            const float d = dotDistance * _speeds[static_cast<size_t>(i)] * ease;
            const float a = _angles[static_cast<size_t>(i)];
            const float s = 14 * (1 - 0.5f * t);
            const engine::Vec2 p{std::cos(a) * d, std::sin(a) * d};
            geometry.AddQuad({p.x - s, p.y - s, 2 * s, 2 * s}, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height,
                             c);
        }
        geometry.Flush(_dot->texture->Get());
    }
}

}  // namespace koikoi

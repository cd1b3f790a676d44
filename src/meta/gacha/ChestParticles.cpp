/*
 * Runs a fixed pool of sparkle quads that are created once, hidden, and reused. Play only starts
 * the emission; Update does the rest each frame: it emits what is due, then ages, moves and fades
 * the live sparkles and frees the expired ones. An age below 0 marks a free slot, and the slot's
 * node is switched on and off together with it.
 */
#include "meta/gacha/ChestParticles.h"

#include <cmath>

#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "frame/ResourceManager.h"

namespace koikoi {

namespace {
constexpr engine::Color kGold{1.0f, 0.86f, 0.52f, 1};
}

ChestParticles& ChestParticles::Create(engine::Node& parent) {
    engine::Node& node = parent.CreateChild("Particles");
    auto& particles = node.AddComponent<ChestParticles>();
    const auto sprite = ResourceManager::LoadSprite("Sprites/Effects/sparkle");
    for (int i = 0; i < kCount; ++i) {
        // Two nodes per sparkle: the outer one is moved and scaled along upright axes, the inner
        // one carries only the quad's rotation.
        engine::Node& sparkle = node.CreateChild("Sparkle" + std::to_string(i));
        engine::Node& face = sparkle.CreateChild("Face");
        face.SetLocalEulerAngles({-engine::kPi / 2, 0, 0});  // upright, facing the camera
        auto& quad = face.AddComponent<engine::QuadRenderer>(engine::Vec2{particles.size, particles.size});
        if (sprite) quad.SetFront(*sprite);
        quad.SetTint(kGold);
        quad.SetSubdivision(1, 1);
        quad.SetSortingOrder(5);
        sparkle.SetActive(false);
        particles._particles[static_cast<size_t>(i)].quad = &quad;
    }
    return particles;
}

void ChestParticles::Play() {
    _playing = true;
    _toEmit = 0;
}

void ChestParticles::Stop() {
    _playing = false;
    for (Particle& p : _particles) {
        p.age = -1;
        if (engine::QuadRenderer* quad = p.quad.Get()) quad->GetNode().Parent()->SetActive(false);
    }
}

int ChestParticles::LiveCount() const {
    int live = 0;
    for (const Particle& p : _particles) live += p.age >= 0;
    return live;
}

void ChestParticles::Emit() {
    for (Particle& p : _particles) {
        // Takes the first free slot. With all slots busy the loop ends without emitting and that
        // sparkle is dropped.
        if (p.age >= 0) continue;
        engine::QuadRenderer* quad = p.quad.Get();
        if (!quad) continue;
        std::uniform_real_distribution<float> unit(-1, 1);
        engine::Node& sparkle = *quad->GetNode().Parent();
        sparkle.SetLocalPosition(
            {spread.x * unit(_random), spread.y * unit(_random), spread.z * unit(_random)});
        // The random factor lies between 0.4 and 1, so with riseSpeed 0.05 a sparkle climbs at
        // 0.02 to 0.05 units per second.
        p.velocity = {0.012f * unit(_random), riseSpeed * (0.7f + 0.3f * unit(_random)), 0};
        p.age = 0;
        sparkle.SetActive(true);
        return;
    }
}

void ChestParticles::Update() {
    const float dt = GetRuntime().Time().deltaTime;
    if (_playing) {
        // The fraction carries over to keep the rate independent of the frame rate: 22 per second
        // over 0.1 s gives 2.2, so two are emitted and 0.2 is kept.
        _toEmit += emitPerSecond * dt;
        for (; _toEmit >= 1; _toEmit -= 1) Emit();
    }
    for (Particle& p : _particles) {
        if (p.age < 0) continue;
        engine::QuadRenderer* quad = p.quad.Get();
        if (!quad) continue;
        p.age += dt;
        engine::Node& sparkle = *quad->GetNode().Parent();
        if (p.age >= lifetime) {
            p.age = -1;
            sparkle.SetActive(false);
            continue;
        }
        // Share of the lifetime used, 0 to 1. The alpha below peaks at t = 1/6 with about 0.83,
        // then falls evenly to 0.
        const float t = p.age / lifetime;
        const engine::Vec3 at = sparkle.LocalPosition();
        sparkle.SetLocalPosition({at.x + p.velocity.x * dt, at.y + p.velocity.y * dt, at.z});
        // In quickly, out slowly; twinkling in size.
        const float alpha = std::min(1.0f, t * 6) * (1 - t);
        // Swings between 0.5 and 1; the slot index shifts the phase so that the sparkles do not
        // twinkle in step.
        const float pulse = 0.75f + 0.25f * std::sin(p.age * 18 + static_cast<float>(&p - _particles.data()));
        quad->SetAlpha(alpha);
        sparkle.SetLocalScale({pulse, pulse, 1});
    }
}

}  // namespace koikoi

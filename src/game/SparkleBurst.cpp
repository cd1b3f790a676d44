/*
 * Plays a short burst of sparkles from a fixed pool of quads. Awake builds the pool hidden,
 * Restart gives each particle new random motion and sets the clock to zero, and Update advances
 * that clock. Apply derives position, turn, scale and alpha from the clock alone, so nothing
 * accumulates from frame to frame.
 */
#include "game/SparkleBurst.h"

#include <cmath>
#include <string>

#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"

namespace koikoi {

using namespace engine;

void SparkleBurst::Awake() {
    for (int i = 0; i < _settings.count; ++i) {
        Node& node = GetNode().CreateChild("Sparkle" + std::to_string(i));
        auto& quad = node.AddComponent<QuadRenderer>(Vec2{_settings.size, _settings.size});
        quad.SetFront(_sprite);
        quad.SetSubdivision(1, 1);
        quad.SetTint(_settings.color);
        quad.SetSortingOrder(10);
        node.SetActive(false);
        Particle particle;
        particle.node = &node;
        _particles.push_back(particle);
    }
}

void SparkleBurst::Restart() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        // Each particle gets its own sector and strays over at most 80 % of it. With 5 particles a
        // sector is 72 degrees and the stray under 57.6, so neighbours cannot coincide.
        const float angle =
            (static_cast<float>(i) + unit(_random) * 0.8f) * 2 * kPi / static_cast<float>(_particles.size());
        const float speed = _settings.speed * (0.4f + 0.6f * unit(_random));
        p.velocity = {std::cos(angle) * speed, 0, std::sin(angle) * speed};
        p.life = _settings.lifetime * (0.6f + 0.4f * unit(_random));
        p.spin = (unit(_random) - 0.5f) * 6;
        p.size = i == 0 ? 1.4f : 0.5f + 0.5f * unit(_random);
        p.node->SetLocalPosition({});
        p.node->SetActive(true);
    }
    _time = 0;
    Apply();
}

void SparkleBurst::Update() {
    // Tested before the clock moves, so the frame that passes the lifetime still reaches Apply,
    // which hides the last particles. The large initial clock value keeps a new burst idle until
    // Restart.
    if (_time >= _settings.lifetime) return;
    _time += GetRuntime().Time().deltaTime * _speed;
    Apply();
}

void SparkleBurst::Apply() {
    for (Particle& p : _particles) {
        const float t = std::min(_time / p.life, 1.0f);
        if (t >= 1) {
            p.node->SetActive(false);
            continue;
        }
        p.node->SetLocalPosition(p.velocity * _time);
        p.node->SetLocalEulerAngles({0, p.spin * _time, 0});
        // Grows quickly, then shrinks and fades.
        const float grow = t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f * 0.6f;
        // The growth factor climbs to 1 at t = 0.2, then falls to 0.4 at t = 1.
        const float s = p.size * grow;
        p.node->SetLocalScale({s, 1, s});
        if (auto* quad = p.node->GetComponent<QuadRenderer>())
            quad->SetAlpha(t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f);
    }
}

}  // namespace koikoi

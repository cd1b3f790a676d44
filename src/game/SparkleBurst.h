// A small particle burst on the table plane: a few twinkles that spread, turn and fade over their
// lifetimes. Used through CacheEffect for the sparkles of the centre word. Particles are made once;
// playing only restarts them.
#pragma once

#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace koikoi {

class SparkleBurst : public engine::Component {
public:
    struct Settings {
        int count = 5;
        float lifetime = 0.6f;  // seconds at simulation speed 1 (each particle lives 60 to 100 % of it)
        float size = 0.018f;    // world units
        float speed = 0.03f;    // world units per second
        engine::Color color{1, 0.93f, 0.62f, 1};
    };

    SparkleBurst(engine::Sprite sprite, Settings settings)
        : _sprite(std::move(sprite)), _settings(settings) {}

    // Seconds a burst lasts at simulation speed 1.
    float Duration() const { return _settings.lifetime; }
    void SetSimulationSpeed(float speed) { _speed = speed; }
    float SimulationSpeed() const { return _speed; }
    // Starts the burst again from its beginning.
    void Restart();
    bool IsAlive() const { return _time < _settings.lifetime; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        engine::Node* node = nullptr;
        engine::Vec3 velocity;
        float life = 1;
        float spin = 0;
        float size = 1;
    };
    void Apply();

    engine::Sprite _sprite;
    Settings _settings;
    std::vector<Particle> _particles;
    float _time = 1e9f;
    float _speed = 1;
    std::minstd_rand _random{std::random_device{}()};
};

}  // namespace koikoi

// Gold sparkles that well up out of the opened chest and drift upwards, fading: a small pool of
// quads that is reused, emitting while it plays.
#pragma once

#include <array>
#include <random>

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

namespace engine {
class QuadRenderer;
}

class ChestParticles : public engine::Component {
public:
    static constexpr int kCount = 28;
    float emitPerSecond = 22;
    float lifetime = 1.4f;
    float size = 0.014f;
    // Spread of the starting points about the node (world units), and the rising speed.
    engine::Vec3 spread{0.035f, 0.004f, 0.012f};
    float riseSpeed = 0.05f;

    static ChestParticles& Create(engine::Node& parent);

    void Play();
    // Stops emitting and clears the sparkles in flight.
    void Stop();
    bool IsPlaying() const { return _playing; }
    int LiveCount() const;

protected:
    void Update() override;

private:
    struct Particle {
        engine::Ref<engine::QuadRenderer> quad;
        engine::Vec3 velocity;
        float age = -1;  // below 0: free
    };
    void Emit();

    std::array<Particle, kCount> _particles;
    bool _playing = false;
    float _toEmit = 0;
    std::mt19937 _random{20240601u};
};

}  // namespace koikoi

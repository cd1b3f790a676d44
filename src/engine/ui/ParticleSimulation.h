// The simulation behind the particle effects: emission (a rate and timed bursts), motion (speed,
// gravity, drag, spin) and the look over each particle's life (colour, size), with no drawing.
//
// Particles live in a pool sized by `maxParticles` when the simulation starts; stepping never
// allocates. Random values come from the simulation's own generator (seedable), never from the
// game's. Positions are in the emitter's space (world units for the 3D effects, canvas units for
// the UI ones).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace koikoi::engine {

struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
    FloatRange(float a, float b) : min(a), max(b) {}
};

// Up to four keys over a particle's life (t from 0 to 1), linearly interpolated; no keys: constant.
template <class T>
struct LifeCurve {
    struct Key {
        float t;
        T value;
    };
    std::array<Key, 4> keys{};
    int count = 0;

    LifeCurve() = default;
    LifeCurve(std::initializer_list<Key> list) {
        for (const Key& k : list)
            if (count < 4) keys[static_cast<size_t>(count++)] = k;
    }
    T Evaluate(float t, T fallback) const {
        if (count == 0) return fallback;
        if (t <= keys[0].t) return keys[0].value;
        for (int i = 1; i < count; ++i) {
            const Key& a = keys[static_cast<size_t>(i - 1)];
            const Key& b = keys[static_cast<size_t>(i)];
            if (t <= b.t) return Lerp(a.value, b.value, b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.0f);
        }
        return keys[static_cast<size_t>(count - 1)].value;
    }
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1;  // one emission cycle, seconds
    bool looping = false;
    int maxParticles = 64;
    FloatRange startLifetime{0.6f, 1.0f};
    FloatRange startSpeed{50, 100};
    FloatRange startSize{8, 16};
    FloatRange startRotation{0, 0};    // radians
    FloatRange angularVelocity{0, 0};  // radians per second
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // a random mix of the two
    LifeCurve<Color> colorOverLifetime;  // multiplied into the start colour
    LifeCurve<float> sizeOverLifetime;   // multiplied into the start size
    Vec3 gravity;                        // units per second squared
    float drag = 0;                      // share of the speed lost per second
    float rateOverTime = 0;              // particles per second during the cycle
    std::array<ParticleBurst, 4> bursts{};
    int burstCount = 0;
    // Emission: from a random point within `radius` of the emitter, in a direction at most
    // `spread` radians away from `direction`. Flat emitters stay in the plane across `planeNormal`
    // (0, 0, 1 for the UI; 0, 1, 0 for the table); spread pi then means every direction.
    Vec3 direction{0, 1, 0};
    float spread = kPi;
    float radius = 0;
    bool flat = true;
    Vec3 planeNormal{0, 0, 1};
    std::uint32_t seed = 0;  // 0: a different sequence every run

    void AddBurst(float time, int count) {
        if (burstCount < static_cast<int>(bursts.size()))
            bursts[static_cast<size_t>(burstCount++)] = {time, count};
    }
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 1, startSize = 1;
    float rotation = 0, angularVelocity = 0;
    Color color, startColor;
};

class ParticleSimulation {
public:
    ParticleSettings settings;

    // Starts a cycle from the beginning (the pool is made the first time).
    void Play();
    // Stops emitting; the particles alive live out their lives.
    void Stop() { _emitting = false; }
    // Removes every particle (and stops emitting).
    void Clear();
    // Emits `count` particles at once (as many as fit in the pool).
    void Emit(int count, Vec3 origin = {});
    // Advances by `dt` seconds; new particles start from `origin`.
    void Step(float dt, Vec3 origin = {});

    bool IsEmitting() const { return _emitting; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    float CycleTime() const { return _time; }
    // A random number in [0, 1).
    float Random();

private:
    void EnsurePool();
    void Spawn(Vec3 origin);
    float Pick(FloatRange r) { return r.min + (r.max - r.min) * Random(); }
    Vec3 RandomDirection();

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _poolMade = false;
    float _time = 0;
    float _rateCarry = 0;
    std::uint32_t _state = 0;
};

}  // namespace koikoi::engine

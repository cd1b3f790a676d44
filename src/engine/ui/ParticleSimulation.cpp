/*
 * Keeps a bounded list of particles and advances it in time steps. Step first ages, moves and
 * compacts the living particles, then walks the emission cycle and hands bursts and the steady
 * rate to Emit, which calls Spawn for each new particle. Because spawning comes last, new
 * particles keep their start state until the next Step. All random choices draw from one generator
 * state, so their order is part of what a seed reproduces.
 */
#include "engine/ui/ParticleSimulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace koikoi::engine {

// Zero marks an unseeded generator, and xorshift could never leave it; the clock seed therefore
// has its lowest bit set. The top 24 bits divided by 2^24 fit a float exactly, so the result stays
// below 1.
float ParticleSimulation::Random() {
    if (_state == 0) {
        _state =
            settings.seed != 0
                ? settings.seed
                : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) |
                      1u;
    }
    // xorshift32
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / 16777216.0f;
}

void ParticleSimulation::EnsurePool() {
    const size_t want = static_cast<size_t>(std::max(0, settings.maxParticles));
    if (!_poolMade || _particles.capacity() < want) _particles.reserve(want);
    _poolMade = true;
}

// A fixed seed is loaded again, so each Play repeats the same sequence; with seed 0 the generator
// carries on. Particles still alive are kept.
void ParticleSimulation::Play() {
    EnsurePool();
    if (settings.seed != 0) _state = settings.seed;
    _emitting = true;
    _time = 0;
    _rateCarry = 0;
}

void ParticleSimulation::Clear() {
    _particles.clear();
    _emitting = false;
}

Vec3 ParticleSimulation::RandomDirection() {
    const Vec3 dir =
        settings.direction.Normalized().Length() > 0 ? settings.direction.Normalized() : Vec3{0, 1, 0};
    const float spread = std::clamp(settings.spread, 0.0f, kPi);
    if (settings.flat) {
        const Vec3 n = settings.planeNormal.Normalized().Length() > 0 ? settings.planeNormal.Normalized()
                                                                      : Vec3{0, 0, 1};
        const float angle = (Random() * 2 - 1) * spread;
        return Quat::AxisAngle(n, angle).Rotate(dir);
    }
    // Uniform over the cap of the sphere around `dir`.
    const float cosMax = std::cos(spread);
    // Equal slices of z cover equal areas of a sphere, so a uniform z gives an even spread. A
    // spread of pi / 2 gives z from 0 to 1, a hemisphere.
    const float z = 1 - Random() * (1 - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const float phi = Random() * 2 * kPi;
    const Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
    // The up hint must not be parallel to the direction, so nearly vertical directions use the x
    // axis.
    return Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0}).Rotate(local);
}

void ParticleSimulation::Spawn(Vec3 origin) {
    if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
    if (_particles.size() == _particles.capacity()) return;  // never grow while running
    Particle p;
    Vec3 offset;
    if (settings.radius > 0) {
        // A random point in the disc (flat) or ball around the emitter.
        const Vec3 d =
            settings.flat ? RandomDirection() : Vec3{Random() * 2 - 1, Random() * 2 - 1, Random() * 2 - 1};
        const float len = d.Length();
        // The root keeps points from crowding the centre. In a disc, a random 0.25 gives half the
        // radius, and the inner half holds a quarter of the area; a ball needs the cube root.
        const float r = settings.radius * (settings.flat ? std::sqrt(Random()) : std::cbrt(Random()));
        if (len > 1e-6f) offset = d / len * r;
    }
    p.position = origin + offset;
    p.velocity = RandomDirection() * Pick(settings.startSpeed);
    // Step divides the age by the lifetime, so it must not be zero.
    p.lifetime = std::max(0.001f, Pick(settings.startLifetime));
    p.startSize = p.size = Pick(settings.startSize);
    p.rotation = Pick(settings.startRotation);
    p.angularVelocity = Pick(settings.angularVelocity);
    p.startColor = p.color = Lerp(settings.startColor, settings.startColor2, Random());
    _particles.push_back(p);
}

void ParticleSimulation::Emit(int count, Vec3 origin) {
    EnsurePool();
    for (int i = 0; i < count; ++i) Spawn(origin);
}

void ParticleSimulation::Step(float dt, Vec3 origin) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Age and move, dropping the particles whose life is over (order kept: no reallocation).
    const float dragFactor = settings.drag > 0 ? std::max(0.0f, 1 - settings.drag * dt) : 1;
    size_t kept = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + settings.gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float t = p.age / p.lifetime;
        p.size = p.startSize * settings.sizeOverLifetime.Evaluate(t, 1.0f);
        p.color = p.startColor * settings.colorOverLifetime.Evaluate(t, Color::White());
        // The write index never passes the read index, so survivors can slide down in the same
        // array.
        _particles[kept++] = p;
    }
    _particles.resize(kept);

    if (!_emitting) return;
    const float duration = std::max(0.001f, settings.duration);
    float remaining = dt;
    // Splits dt where a cycle ends. At 0.9 in a looping cycle of 1 s, a dt of 0.3 runs 0.1, wraps
    // to 0 and runs 0.2, so a burst at time 0 still fires.
    while (remaining > 0 && _emitting) {
        const float step = std::min(remaining, duration - _time);
        const float from = _time, to = _time + step;
        for (int b = 0; b < settings.burstCount; ++b) {
            const ParticleBurst& burst = settings.bursts[static_cast<size_t>(b)];
            // The window includes its start but not its end, so a burst on the border of two
            // slices fires once.
            if (burst.time >= from && burst.time < to) Emit(burst.count, origin);
        }
        // Fractions of a particle carry over. At 30 per second and steps of 0.02 s, the first adds
        // 0.6 and emits none; the second reaches 1.2, emits one and keeps 0.2.
        _rateCarry += settings.rateOverTime * step;
        const int n = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(n);
        Emit(n, origin);
        _time = to;
        remaining -= step;
        if (_time >= duration - 1e-6f) {
            if (settings.looping) {
                _time = 0;
            } else {
                _emitting = false;
            }
        }
        // A slice that makes no progress would otherwise keep the loop running.
        if (step <= 0) break;
    }
}

}  // namespace koikoi::engine

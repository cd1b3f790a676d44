// A particle effect in the 3D world, drawn after the cards as camera-facing sprites seen through
// the main camera (sparkles over the table, capture streaks).
//
//     auto& sparks = node.AddComponent<ParticleSystem>();
//     sparks.Settings().startSpeed = {0.02f, 0.05f};  // world units
//     sparks.Settings().AddBurst(0, 24);
//     sparks.sprite = *assets.LoadSprite("Sprites/Effects/sparkle");
//     sparks.Play();
//
// New particles start at the node's world position. With `worldSpace` they then stay in the
// world; otherwise they follow the node. Sizes are world units.
#pragma once

#include <vector>

#include "engine/Drawable.h"
#include "engine/ui/ParticlePlayback.h"

struct SDL_Vertex;

namespace koikoi::engine {

class ParticleSystem : public Drawable, public ParticlePlayback {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    bool worldSpace = true;

    ParticleSettings& Settings() { return simulation.settings; }
    void Play() { simulation.Play(); }
    void Stop() { simulation.Stop(); }
    void Clear() { simulation.Clear(); }
    void Emit(int count);
    bool IsPlaying() const { return simulation.IsEmitting(); }
    bool IsAlive() const { return simulation.IsAlive(); }

    void Draw(RenderContext& context) override;

protected:
    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void Update() override;

private:
    Vec3 Origin() const;

    std::vector<SDL_Vertex> _vertices;
};

}  // namespace koikoi::engine

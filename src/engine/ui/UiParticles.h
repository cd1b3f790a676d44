// A particle effect on a UI canvas (the tap burst): particles in canvas units, drawn with the
// canvas in its hierarchy order.
//
//     auto& burst = node.AddComponent<UiParticles>();
//     burst.Settings().AddBurst(0, 16);
//     burst.Settings().startSpeed = {200, 400};  // units per second
//     burst.Play();
//
// New particles start at the node's pivot. With `canvasSpace` they then stay where they were
// made when the node moves (move the node to a tap and play); otherwise they move with it. The
// particles never catch the pointer.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ParticlePlayback.h"

namespace koikoi::engine {

class UiParticles : public Graphic, public ParticlePlayback {
public:
    UiParticles() { raycastTarget = false; }

    bool canvasSpace = true;

    ParticleSettings& Settings() { return simulation.settings; }
    void Play() { simulation.Play(); }
    void Stop() { simulation.Stop(); }
    void Clear() { simulation.Clear(); }
    void Emit(int count) { simulation.Emit(count, Origin()); }
    bool IsPlaying() const { return simulation.IsEmitting(); }
    bool IsAlive() const { return simulation.IsAlive(); }

    void DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect& localRect,
                float alpha) override;

protected:
    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void Update() override { Tick(GetRuntime(), Origin()); }

private:
    Vec3 Origin() const;
};

}  // namespace koikoi::engine

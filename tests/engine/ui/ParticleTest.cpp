/*
 * Tests particles first as a bare simulation stepped by hand, then drawn to a surface through the
 * canvas and through a camera. The simulation test relies on a fixed seed and fixed steps of 1/60
 * s, so its counts can be bounded. The drawing tests play a burst, run frames to move it, render,
 * and then judge the picture by how many pixels are lit.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Camera.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiParticles.h"

namespace koikoi::engine {
namespace {

using test::UiFixture;

// Counts pixels with any colour, masking out the top byte so that alpha alone does not count. It
// walks the surface as one run of w * h 32-bit pixels, so rows must have no padding.
int Lit(SDL_Surface* s) {
    SDL_LockSurface(s);
    int lit = 0;
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) lit += (px[i] & 0x00ffffff) != 0;
    SDL_UnlockSurface(s);
    return lit;
}

TEST(ParticleSimulation, BurstsRatesLifetimesAndThePool) {
    ParticleSimulation sim;
    ParticleSettings& s = sim.settings;
    s.seed = 7;
    s.duration = 1;
    s.maxParticles = 50;
    s.startLifetime = 0.5f;
    s.startSpeed = 100;
    s.rateOverTime = 20;
    s.AddBurst(0, 10);
    s.AddBurst(0.5f, 5);
    s.gravity = {0, -100, 0};
    s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeOverLifetime = {{0, 1.0f}, {1, 2.0f}};
    sim.Play();
    const Particle* data = nullptr;
    int most = 0;
    // Sixty steps cover the whole 1 s duration, so emission is over when the loop ends.
    for (int frame = 0; frame < 60; ++frame) {
        sim.Step(1.0f / 60);
        if (frame == 0) {
            // Exactly the burst: at 20 per second the rate has earned only a third of a particle
            // by now.
            EXPECT_EQ(sim.Particles().size(), 10u);  // the first burst on the first step
            // Kept to show that later emission never reallocates the storage.
            data = sim.Particles().data();
        }
        most = std::max(most, static_cast<int>(sim.Particles().size()));
        EXPECT_EQ(sim.Particles().data(), data);  // the pool never moves
    }
    // 10 + 5 from bursts and 20 from the rate, but each lives only half a second.
    EXPECT_FALSE(sim.IsEmitting());
    EXPECT_LT(most, 35);
    EXPECT_GT(most, 15);
    // Older particles are faded and grown, and fall.
    const Particle& p = sim.Particles().front();
    EXPECT_LT(p.color.a, 1);
    EXPECT_GT(p.size, p.startSize);
    // 40 steps are about 0.67 s, longer than the 0.5 s lifetime, so even the last particle emitted
    // has died.
    for (int frame = 0; frame < 40; ++frame) sim.Step(1.0f / 60);
    EXPECT_TRUE(sim.Particles().empty());
    EXPECT_FALSE(sim.IsAlive());

    // The pool caps the number, a flat emitter stays in its plane, a seed repeats the sequence.
    s.maxParticles = 50;
    // With bursts and rate off, only the explicit Emit adds particles. These edits reach the
    // simulation directly because s refers to its settings.
    s.burstCount = 0;
    s.rateOverTime = 0;
    sim.Play();
    sim.Emit(80);
    EXPECT_EQ(sim.Particles().size(), 50u);
    for (const Particle& q : sim.Particles()) EXPECT_FLOAT_EQ(q.velocity.z, 0);
    ParticleSimulation a, b;
    // Both copies carry the same seed, so their random directions must match one by one.
    a.settings = b.settings = s;
    a.Play(), b.Play();
    a.Emit(3), b.Emit(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
}

TEST(UiParticles, DrawOnTheCanvasWithoutCatchingThePointer) {
    UiFixture ui;
    Node& n = ui.Add(*ui.canvasNode, "burst", {0, 0}, {10, 10});
    auto& burst = n.AddComponent<UiParticles>();
    burst.Settings().AddBurst(0, 16);
    burst.Settings().startSize = 20;
    burst.Settings().startSpeed = 300;
    burst.Play();
    for (int i = 0; i < 10; ++i) ui.Frame();  // spread out to a ring 50 units across
    ui.Render();
    // Sixteen squares of 20 units would light at most 6400 pixels at one pixel per unit, so 1500
    // leaves ample room for overlap.
    EXPECT_GT(Lit(ui.surface), 1500);
    SDL_LockSurface(ui.surface);
    const auto* px = static_cast<const std::uint32_t*>(ui.surface->pixels);
    EXPECT_EQ(px[360 * ui.surface->w + 640] & 0xffffff, 0u);  // they have left the centre
    SDL_UnlockSurface(ui.surface);
    // The node's own 10 x 10 rectangle lies under this point, so a null result shows that it does
    // not take the pointer.
    EXPECT_EQ(UiEvents::HitTest(ui.rt, {640, 360}), nullptr);
}

TEST(ParticleSystem, DrawsThroughTheMainCamera) {
    UiFixture ui;
    Node& cam = ui.rt.CreateNode("camera");
    cam.SetTag("MainCamera");
    // The camera looks towards +z, so the sparks at the origin are one unit in front of it.
    cam.SetPosition({0, 0, -1});
    cam.AddComponent<Camera>();
    Node& n = ui.rt.CreateNode("sparks");
    auto& sparks = n.AddComponent<ParticleSystem>();
    sparks.Settings().AddBurst(0, 8);
    sparks.Settings().startSize = 0.05f;
    sparks.Settings().startSpeed = 0.2f;
    sparks.stretch = 0.1f;
    sparks.Play();
    ui.Frame();
    ui.Frame();
    ui.Render();
    EXPECT_GT(Lit(ui.surface), 8 * 100);
    n.SetPosition({0, 0, -2});  // behind the camera: nothing
    // The particles were emitted at the old place. With world space off they follow the node, and
    // so go behind the camera with it.
    sparks.worldSpace = false;
    // Cleared so that pixels of the earlier picture cannot be counted.
    SDL_FillRect(ui.surface, nullptr, 0);
    ui.Render();
    EXPECT_EQ(Lit(ui.surface), 0);
}

}  // namespace
}  // namespace koikoi::engine

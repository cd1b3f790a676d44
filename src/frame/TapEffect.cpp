/*
 * Builds and replays the tap burst from two particle components: dots on the effect's own node and
 * a ring on its child. Build() sets up both through Common() and returns the dots, which Replay()
 * uses to reach the pair.
 */
#include "frame/TapEffect.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "frame/ResourceManager.h"

namespace koikoi::TapEffect {

namespace {

constexpr engine::Color kGold = engine::Color::FromBytes(255, 236, 190);

// The settings both parts share. Without looping, each Play() gives a single burst; a sprite that
// fails to load leaves the component's own sprite in place.
void Common(engine::UiParticles& p, const char* sprite) {
    if (auto s = ResourceManager::LoadSprite(sprite)) p.sprite = *s;
    p.additive = true;
    p.unscaledTime = true;
    p.canvasSpace = true;
    engine::ParticleSettings& s = p.Settings();
    s.duration = 0.5f;
    s.looping = false;
    s.startColor = s.startColor2 = kGold;
    s.colorOverLifetime = {{0, engine::Color{1, 1, 1, 1}}, {1, engine::Color{1, 1, 1, 0}}};
}

}  // namespace

engine::UiParticles& Build(engine::Node& parent, std::string name) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Anchor({0, 0}).Size({0, 0});
    auto& dots = node.AddComponent<engine::UiParticles>();
    Common(dots, "Sprites/Effects/tap_particle");
    engine::ParticleSettings& d = dots.Settings();
    d.maxParticles = 12;
    d.AddBurst(0, 10);
    d.startLifetime = {0.3f, 0.45f};
    d.startSpeed = {140, 260};
    d.startSize = {16, 26};
    d.drag = 3;
    d.sizeOverLifetime = {{0, 1}, {1, 0.4f}};

    engine::Node& ringNode = node.CreateChild("Ring");
    engine::RectTransform::Of(ringNode).Size({0, 0});
    auto& ring = ringNode.AddComponent<engine::UiParticles>();
    Common(ring, "Sprites/Effects/tap_ring");
    engine::ParticleSettings& r = ring.Settings();
    r.maxParticles = 1;
    r.AddBurst(0, 1);
    // A fixed lifetime, speed 0 and a single particle keep the ring centred while it grows from
    // 0.3 x 110 = 33 to 110.
    r.startLifetime = 0.4f;
    r.startSpeed = 0;
    r.startSize = 110;
    r.sizeOverLifetime = {{0, 0.3f}, {1, 1}};
    return dots;
}

void Replay(engine::UiParticles& effect) {
    std::vector<engine::UiParticles*> all;
    effect.GetNode().GetComponentsInChildren(all, true);
    for (engine::UiParticles* p : all) {
        // Clearing first removes particles left from the previous tap, so quick taps do not pile
        // up.
        p->Clear();
        p->Play();
    }
}

}  // namespace koikoi::TapEffect

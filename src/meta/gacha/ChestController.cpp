#include "meta/gacha/ChestController.h"

#include <cmath>

#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "frame/ResourceManager.h"
#include "meta/gacha/ChestParticles.h"

namespace koikoi {

namespace {

constexpr float kDegrees = engine::kPi / 180;

// An upright quad facing -z (a picture seen from the front), `pixels` in size.
engine::QuadRenderer& AddFace(engine::Node& parent, std::string name, const char* sprite, engine::Vec2 pixels,
                              engine::Vec3 position) {
    engine::Node& node = parent.CreateChild(std::move(name));
    node.SetLocalPosition(position);
    node.SetLocalEulerAngles({-engine::kPi / 2, 0, 0});
    auto& quad = node.AddComponent<engine::QuadRenderer>(
        engine::Vec2{pixels.x / ChestController::kPixelsPerUnit, pixels.y / ChestController::kPixelsPerUnit});
    if (auto s = ResourceManager::LoadSprite(sprite)) quad.SetFront(*s);
    quad.SetSubdivision(2, 2);
    return quad;
}

float Px(float pixels) {
    return pixels / ChestController::kPixelsPerUnit;
}

// The lid in body-art pixels above the body's pivot (its bottom centre) and behind its face. The
// hinge lies on the chest's top rim where the camera sees the painted back edge; the band covers
// the rim, from the height of the lid picture's band down; the dome rises from the band to a crest
// whose sizes make it look, from the camera, as high as the lid picture's dome.
constexpr float kHingeHeight = 393;
constexpr float kHingeBack = 157;
constexpr float kLidFoot = 478;  // top of the band, foot of the dome
constexpr float kBandHeight = 102;
constexpr float kCrestHeight = 118;
constexpr float kCrestBack = 62;
constexpr float kLidWidth = 680;
constexpr float kOpenDegrees = 105;

}  // namespace

ChestController& ChestController::Create(engine::Node& parent) {
    engine::Node& node = parent.CreateChild("Chest");
    auto& chest = node.AddComponent<ChestController>();

    // The body's pivot is its bottom centre, (320, 478) of the 640 x 500 art.
    engine::Node& body = node.CreateChild("Body");
    chest.body = &body;
    AddFace(body, "Glow", "Sprites/Gacha/chest_glow", {800, 500}, {0, Px(470), Px(30)});
    chest.glow = body.Find("Glow")->GetComponent<engine::QuadRenderer>();
    chest.glow->SetAlpha(0);
    chest.glow->SetSortingOrder(-1);
    AddFace(body, "BodyFace", "Sprites/Gacha/chest_body", {640, 500}, {0, Px(228), 0});

    // The lid, in three parts on a hinge at the chest's back edge: its front band with the lock and
    // the corner brackets (the lower rows of the lid art, upright), the front of its dome (the upper
    // rows, sloping up to the crest) and the back of the dome (from the crest down to the hinge).
    // Closed, band and dome show from the camera as the lid picture does; opening turns them about
    // the hinge together, so the inside of the lid comes to face the camera, the brackets along its
    // upper edge. The back of the dome, hidden behind the front when closed, is only drawn while the
    // lid is open (the dome's transparent corners would show it).
    engine::Node& hinge = body.CreateChild("LidHinge");
    hinge.SetLocalPosition({0, Px(kHingeHeight), Px(kHingeBack)});
    chest.lidHinge = &hinge;
    const auto art = ResourceManager::LoadSprite("Sprites/Gacha/chest_lid");
    auto rows = [&](float top, float height) {
        engine::Sprite s = art ? *art : engine::Sprite{};
        s.rect = {s.rect.x, s.rect.y + top, s.rect.width, height};
        return s;
    };
    // Lid art rows: the dome 0-142, the band 142-244 (its shadow below); the plain lacquer between a
    // bracket and the lock (125-265 x 168-218) lines the inside.
    engine::Sprite inside = rows(168, 50);
    inside.rect.x += 125;
    inside.rect.width = 140;
    // A part of the lid from point a to point b (hinge space, pixels: x = 0, y up, z back), its picture
    // reading from a (bottom) to b (top).
    auto addPart = [&](std::string name, engine::Vec2 a, engine::Vec2 b, const engine::Sprite& front) {
        engine::Node& node = hinge.CreateChild(std::move(name));
        node.SetLocalPosition({0, Px((a.x + b.x) / 2), Px((a.y + b.y) / 2)});
        const engine::Vec2 d{b.x - a.x, b.y - a.y};
        node.SetLocalEulerAngles({-std::atan2(d.x, d.y), 0, 0});
        auto& quad = node.AddComponent<engine::QuadRenderer>(engine::Vec2{Px(kLidWidth), Px(d.Length())});
        if (front.Valid()) quad.SetFront(front);
        if (inside.Valid()) quad.SetBack(inside);
        quad.SetSubdivision(2, 2);
        quad.SetSortingOrder(1);
        return &quad;
    };
    // The band hangs 2 px in front of the body's face; the crest lies kCrestBack behind it.
    const engine::Vec2 lip{kLidFoot - kBandHeight - kHingeHeight, -kHingeBack - 2};
    const engine::Vec2 foot{kLidFoot - kHingeHeight, -kHingeBack - 2};
    const engine::Vec2 crest{foot.x + kCrestHeight, foot.y + kCrestBack};
    addPart("LidFront", lip, foot, rows(142, kBandHeight));
    addPart("LidDome", foot, crest, rows(0, 143));
    chest.lidBack = addPart("LidBack", {0, 0}, crest, inside);
    chest.lidBack->SetAlpha(0);

    engine::Node& mouth = body.CreateChild("Mouth");
    mouth.SetLocalPosition({0, Px(470), Px(-6)});
    chest.particles = &ChestParticles::Create(mouth);
    return chest;
}

void ChestController::Open() {
    if (_isOpened) return;
    if (_isLocked) {
        Shake();
        return;
    }
    _openedFlag = true;
    AnimateLid(true);
    if (ChestParticles* p = particles.Get()) p->Play();
    _isOpened = true;
}

void ChestController::Close() {
    if (!_isOpened) return;
    _openedFlag = false;
    AnimateLid(false);
    if (ChestParticles* p = particles.Get()) p->Stop();
    _isOpened = false;
}

// Three bursts of rattling, as the locked chest is shaken.
void ChestController::Shake() {
    ++_shakeCount;
    engine::Node* node = body.Get();
    if (!node) return;
    engine::TweenManager& tweens = GetRuntime().Tweens();
    _shake.Kill();
    node->SetLocalEulerAngles({0, 0, 0});
    _shake = tweens.NewSequence();
    constexpr float kStep = kShakeSeconds / 15;
    for (int burst = 0; burst < 3; ++burst) {
        for (const float angle : {5.0f, -5.0f, 3.5f, -2.0f, 0.0f})
            _shake.Append(
                tweens.LocalRotate(*node, {0, 0, angle * kDegrees}, kStep).SetEase(engine::Ease::InOutSine));
    }
    _shake.SetLink(node);
}

void ChestController::AnimateLid(bool open) {
    engine::TweenManager& tweens = GetRuntime().Tweens();
    if (engine::Node* hinge = lidHinge.Get()) {
        _lid.Kill();
        // Turned about the hinge alone: the front swings up and back, a little past upright.
        _lid = tweens.NewSequence();
        _lid.Append(tweens.LocalRotate(*hinge, {open ? kOpenDegrees * kDegrees : 0, 0, 0}, kOpenSeconds)
                        .SetEase(open ? engine::Ease::OutBack : engine::Ease::InQuad));
        _lid.SetLink(hinge);
    }
    if (engine::QuadRenderer* back = lidBack.Get()) {
        // Shown as soon as the lid lifts, hidden once it has closed.
        _lidBackFade.Kill();
        engine::Ref<engine::QuadRenderer> ref = back;
        _lidBackFade = tweens.NewSequence();
        if (!open) _lidBackFade.AppendInterval(kOpenSeconds);
        _lidBackFade.AppendCallback([ref, open] {
            if (ref) ref->SetAlpha(open ? 1.0f : 0.0f);
        });
        _lidBackFade.SetLink(back);
    }
    if (engine::QuadRenderer* light = glow.Get()) {
        _glowFade.Kill();
        engine::Ref<engine::QuadRenderer> ref = light;
        _glowFade = tweens
                        .To([ref] { return ref ? ref->Alpha() : 0.0f; },
                            [ref](float a) {
                                if (ref) ref->SetAlpha(a);
                            },
                            open ? 1.0f : 0.0f, kOpenSeconds)
                        .SetLink(light);
    }
}

}  // namespace koikoi

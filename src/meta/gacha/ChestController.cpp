#include "meta/gacha/ChestController.h"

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

    // The lid: closed, its top-left corner lies (-20, -142) from the body's; it turns about its back
    // edge, lid point (340, 28), which is 592 px above the body's pivot.
    engine::Node& hinge = body.CreateChild("LidHinge");
    hinge.SetLocalPosition({0, Px(592), Px(2)});
    chest.lidHinge = &hinge;
    engine::QuadRenderer& lid = AddFace(hinge, "Lid", "Sprites/Gacha/chest_lid", {680, 260}, {0, Px(-102), Px(-2)});
    lid.SetSortingOrder(1);
    // Swung open, the lid shows its inside to the camera above.
    lid.SetBack(lid.Front());
    lid.SetBackFlip(false, true);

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
        // Lifted a little and swung back, away from the viewer.
        const engine::Vec3 closedAt{0, Px(592), Px(2)};
        _lid = tweens.NewSequence();
        _lid.Append(tweens.LocalRotate(*hinge, {open ? -105 * kDegrees : 0, 0, 0}, kOpenSeconds)
                        .SetEase(open ? engine::Ease::OutBack : engine::Ease::InQuad))
            .Join(tweens.LocalMove(*hinge, open ? engine::Vec3{0, Px(612), Px(10)} : closedAt, kOpenSeconds));
        _lid.SetLink(hinge);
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

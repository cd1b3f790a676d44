#include "frame/title/TitleStage.h"

#include <SDL.h>  // engine/Camera.h keeps SDL_Vertex values

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "frame/ResourceManager.h"

namespace koikoi {

namespace {

using namespace engine;

constexpr std::array<const char*, 5> kFanCards = {"Cards/Jan1", "Cards/Mar1", "Cards/Aug1", "Cards/Nov1",
                                                  "Cards/Dec1"};
constexpr float kFanPivotBelow = 0.022f;
constexpr float kFieldOfView = 26;
// The camera looks down at the mat from the front, about 55 degrees below the horizon.
constexpr float kCameraHeight = 0.32f;
constexpr float kCameraBack = 0.225f;
// The cards are drawn by a second camera after the mat, so that the mat (sorted by its centre)
// never covers them.
constexpr std::uint32_t kMatLayer = 1;
constexpr std::uint32_t kCardLayer = 2;

constexpr const char* kTatami = "Sprites/Title/tatami";

// Without `front` the picture is set later (the mat's, by TitleStage::FitMat).
QuadRenderer& AddQuad(Node& node, Vec2 size, const char* front, const char* back) {
    auto& quad = node.AddComponent<QuadRenderer>(size);
    if (front)
        if (auto sprite = ResourceManager::LoadSprite(front)) quad.SetFront(*sprite);
    if (back)
        if (auto sprite = ResourceManager::LoadSprite(back)) quad.SetBack(*sprite);
    quad.SetSubdivision(8, 8);
    return quad;
}

}  // namespace

TitleStage::Parts TitleStage::Build(Scene& scene) {
    Parts parts;
    Node& cameraNode = scene.CreateNode("Main Camera");
    cameraNode.SetTag("MainCamera");
    auto& camera = cameraNode.AddComponent<Camera>();
    camera.SetFieldOfView(kFieldOfView);
    camera.SetClipPlanes(0.01f, 10);
    camera.SetBackground(std::nullopt);  // the backdrop canvas is drawn first
    camera.SetCullingMask(kMatLayer);
    cameraNode.AddComponent<TitleStage>();
    Node& cardCameraNode = cameraNode.CreateChild("Card Camera");
    auto& cardCamera = cardCameraNode.AddComponent<Camera>();
    cardCamera.SetFieldOfView(kFieldOfView);
    cardCamera.SetClipPlanes(0.01f, 10);
    cardCamera.SetBackground(std::nullopt);
    cardCamera.SetCullingMask(kCardLayer);
    cardCamera.SetOrder(1);
    parts.cameras = {&camera, &cardCamera};

    // The mat turns about its vertical axis; its shadow turns with it.
    Node& tatami = scene.CreateNode("Tatami");
    Node& shadow = tatami.CreateChild("Shadow");
    // Low enough to stay behind the mat in the camera's depth order however the mat turns.
    shadow.SetLocalPosition({0.006f, -0.012f, -0.008f});
    QuadRenderer& shadowQuad = AddQuad(shadow, {kMatSide * 1.04f, kMatSide * 1.04f}, nullptr, nullptr);
    shadowQuad.SetTint(Color{0, 0, 0, 0.55f});
    shadowQuad.SetSortingOrder(-1);
    Node& mat = tatami.CreateChild("Mat");
    QuadRenderer& matQuad = AddQuad(mat, {kMatSide, kMatSide}, nullptr, nullptr);
    parts.tatami = &tatami;
    auto* stage = cameraNode.GetComponent<TitleStage>();
    stage->_matQuads = {&shadowQuad, &matQuad};
    stage->FitMat();

    // The fan lies on the mat: the parent's x-y plane is the mat's surface, its -z points up.
    Node& fan = scene.CreateNode("Fudas");
    fan.SetLocalPosition({0.01f, 0.0012f, -0.052f});
    fan.SetLocalEulerAngles({kPi / 2, 0, 0});
    for (size_t i = 0; i < kFanCards.size(); ++i) {
        Node& card = fan.CreateChild("Fuda" + std::to_string(i));
        // The first card of the fan lies on top (seen from above, it ends up at the right).
        const int layer = static_cast<int>(kFanCards.size() - i);
        card.SetLocalPosition({0, 0, -0.0025f * static_cast<float>(layer)});
        Node& face = card.CreateChild("Face");
        // The fan turns about a point a little below the cards' bottom edge.
        face.SetLocalPosition({0, kCardSize.y * 0.5f + kFanPivotBelow, 0});
        face.SetLocalEulerAngles({-kPi / 2, 0, 0});
        QuadRenderer& quad = AddQuad(face, kCardSize, kFanCards[kFanCards.size() - 1 - i], "Cards/Back");
        quad.SetSortingOrder(layer);
        quad.SetLayerBit(kCardLayer);
        parts.fudas.push_back(&card);
    }
    parts.fudaParent = &fan;
    return parts;
}

void TitleStage::FitMat() {
    const int wanted = _matRows.Wanted(GetRuntime().Screen().height);
    if (wanted == 0) return;
    // Drawn from the halved copy that fits its size on screen: a large picture drawn small is
    // sampled far more cheaply (and with less shimmer) than its full size.
    auto texture = GetRuntime().Assets().LoadTexture(kTatami, true, wanted);
    _matRows.Loaded(wanted, texture ? texture->Height() : 0);
    if (!texture) return;
    texture->SetMipChoice(Texture::MipChoice::Smooth);  // the straw's weave would shimmer in moiré
    for (QuadRenderer* quad : _matQuads) quad->SetFront(Sprite::Whole(texture, kTatami));
}

void TitleStage::LateUpdate() {
    FitMat();
    // Shift the camera sideways so that the mat's centre lands at the chosen point of the screen,
    // whatever the window's shape.
    Node& node = GetNode();
    const ScreenInfo& screen = GetRuntime().Screen();
    const float aspect = screen.Aspect();
    // Narrower windows than 16:9 see the mat from farther away and a little more to the right, so
    // that it keeps clear of the start button.
    const float narrow = std::clamp((16.0f / 9) / std::max(aspect, 0.1f), 1.0f, 1.5f);
    const float screenX = kScreenX + (narrow - 1) * 0.12f;
    const float away = std::pow(narrow, 0.8f);
    const Vec3 target{0, 0, 0};
    const Vec3 eye{0, kCameraHeight * away, -kCameraBack * away};
    const float distance = (target - eye).Length();
    const float halfHeight = std::tan(kFieldOfView * kPi / 360) * distance;
    const float dx = -(screenX - 0.5f) * 2 * halfHeight * aspect;
    const float dy = (kScreenY - 0.5f) * 2 * halfHeight;
    const Vec3 forward = (target - eye) * (1 / distance);
    const Vec3 right = Cross(Vec3{0, 1, 0}, forward).Normalized();
    const Vec3 up = Cross(forward, right);
    const Vec3 shift = right * dx + up * dy;
    node.SetPosition(eye + shift);
    node.SetRotation(Quat::LookRotation(forward, {0, 1, 0}));
}

}  // namespace koikoi

/*
 * Shows twelve turning cards under a fixed camera and tints the one under the pointer. Build is
 * handed to the SceneManager under the demo scene's name; it makes the camera, then the cards with
 * their endless tweens, then a node whose Highlighter finds the main camera and picks a quad on
 * each update. Card art comes from the runtime's assets, and a face drawn in memory takes its
 * place where none can be loaded.
 */
#include "app/koikoi/DemoScene.h"

#include <SDL.h>

#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/RenderContext.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"

namespace koikoi::app {

namespace {

using namespace engine;

// Keeps the proportions of the 132 x 216 face drawn below (both about 0.61), so the texture is not
// visibly stretched.
constexpr Vec2 kCardSize{0.033f, 0.0541f};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A stand-in card face: a coloured body with a frame, stripes (they bend visibly if the texture
// mapping is off) and a mark in the top-left corner (it shows the orientation).
std::shared_ptr<Texture> MakeFace(const Graphics& graphics, Color body, bool back) {
    constexpr int w = 132, h = 216;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto fill = [&](int x, int y, int rw, int rh, Color c) {
        const SDL_Rect r{x, y, rw, rh};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), 255));
    };
    fill(0, 0, w, h, Color::FromBytes(245, 240, 225));
    fill(6, 6, w - 12, h - 12, body);
    const Color stripe = back ? Color::FromBytes(40, 20, 20) : Color::FromBytes(255, 255, 255);
    // A stripe moves one pixel right for every two down: with k = 0 it is at x = 6 for y = 0 and
    // at x = 56 for y = 100. Negative k gives the stripes that enter from the left edge further
    // down. The clamp holds the parts beyond either side at that side.
    for (int k = -h; k < w; k += 18)
        for (int y = 0; y < h - 12; y += 2) fill(6 + std::clamp(k + y / 2, 0, w - 14), 6 + y, 4, 2, stripe);
    if (!back) fill(12, 12, 28, 28, Color::FromBytes(20, 20, 20));
    std::string error;
    auto texture = Texture::FromSurface(graphics, s, error);
    SDL_FreeSurface(s);
    return texture;
}

// The card art when it is there (with mipmaps: the faces are drawn far smaller than they are).
std::shared_ptr<Texture> LoadCard(Runtime& rt, const std::string& name) {
    return rt.Assets().LoadTexture("Cards/" + name, true);
}

// Marks the card under the pointer.
class Highlighter : public Component {
protected:
    void Update() override {
        Camera* camera = Camera::Main(GetRuntime());
        if (!camera) return;
        QuadRenderer* hit = camera->PickAtPixel(GetRuntime().GetInput().Pointer().position);
        // The old card is reset only when the pointer has left it. With no card under the pointer,
        // hit is null: the old one turns white and nothing new is tinted.
        if (QuadRenderer* last = _last.Get(); last && last != hit) last->SetTint(Color::White());
        if (hit) hit->SetTint(Color::FromBytes(255, 230, 120));
        _last = hit;
    }

private:
    Ref<QuadRenderer> _last;
};

void Build(Scene& scene) {
    Runtime& rt = scene.GetRuntime();
    rt.SetClearColor(Color::FromBytes(24, 70, 46));
    const Graphics& graphics = rt.GetGraphics();

    Node& cameraNode = scene.CreateNode("Main Camera");
    cameraNode.SetTag("MainCamera");
    const Vec3 eye{0, 0.30f, -0.16f};
    cameraNode.SetPosition(eye);
    // The view direction is (0, -0.30, 0.17), down and forward onto the cards, with +z as the up
    // side of the picture.
    cameraNode.SetRotation(Quat::LookRotation(Vec3{0, 0, 0.01f} - eye, {0, 0, 1}));
    cameraNode.AddComponent<Camera>().SetFieldOfView(40);

    Sprite back = Sprite::Whole(LoadCard(rt, "Back"));
    if (!back.Valid()) back = Sprite::Whole(MakeFace(graphics, Color::FromBytes(150, 30, 30), true), "back");
    TweenManager& tweens = rt.Tweens();
    for (int i = 0; i < 12; ++i) {
        const int row = i / 6, col = i % 6;
        Node& card = scene.CreateNode("Card" + std::to_string(i));
        // Two rows of six: card 7 has row 1 and col 1, so x = -0.069 and z = -0.035. The steps of
        // 0.046 and 0.07 exceed the card size, which leaves gaps between cards at rest.
        card.SetPosition({-0.115f + col * 0.046f, 0.001f, 0.035f - row * 0.07f});
        auto& quad = card.AddComponent<QuadRenderer>(kCardSize);
        std::shared_ptr<Texture> face = LoadCard(rt, std::string(kMonths[static_cast<size_t>(i)]) + "1");
        if (!face) face = MakeFace(graphics, Color{0.2f + 0.06f * i, 0.35f, 0.85f - 0.05f * i, 1}, false);
        quad.SetFront(Sprite::Whole(face));
        quad.SetBack(back);
        // Turn about the long axis, back and forth; the second row also hops.
        Sequence turn = tweens.NewSequence();
        // The pause is part of the looped sequence, so one pass lasts 1.3 s. The delay staggers
        // the cards: card 11 starts 1.32 s after card 0.
        turn.Append(tweens.LocalRotate(card, {0, 0, kPi}, 0.9f, RotateMode::FastBeyond360)
                        .SetEase(Ease::InOutSine))
            .AppendInterval(0.4f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(0.12f * i);
        if (row == 1) {
            // The target is the card's own position, so a hop ends where it began and can restart
            // without a jump. Its loop lasts 0.9 s against 1.3 s for the turn, so the two drift
            // apart.
            tweens.LocalJump(card, card.LocalPosition(), 0.03f, 1, 0.9f)
                .SetEase(Ease::OutSine)
                .SetLoops(-1, LoopType::Restart)
                .SetDelay(0.12f * i);
        }
    }
    scene.CreateNode("Highlighter").AddComponent<Highlighter>();
}

}  // namespace

void RegisterDemoScene() {
    SceneManager::Register(std::string(kDemoSceneName), Build);
}

}  // namespace koikoi::app

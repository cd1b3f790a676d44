// A table of 48 moving card quads, seen by a camera straight above (as in the game) or tilted,
// shared by the allocation test and the benchmark. Draws with whatever renderer it is given.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/RenderContext.h"
#include "engine/Runtime.h"

namespace koikoi::engine::test {

class CardScene {
public:
    static constexpr int kCards = 48;

    CardScene(SDL_Renderer* renderer, int width, int height, bool tilted = false) : _renderer(renderer) {
        rt.SetGraphics(Graphics(renderer));
        rt.Screen().width = rt.Screen().windowWidth = width;
        rt.Screen().height = rt.Screen().windowHeight = height;
        Node& eye = rt.CreateNode("camera");
        eye.SetTag("MainCamera");
        eye.SetPosition(tilted ? Vec3{0, 0.42f, -0.12f} : Vec3{0, 0.45f, 0});
        eye.SetRotation(Quat::LookRotation(Vec3{0, 0, 0} - eye.Position(), {0, 0, 1}));
        eye.AddComponent<Camera>().SetFieldOfView(36);
        std::string error;
        auto front = Texture::Solid(rt.GetGraphics(), 100, 164, Color{0.2f, 0.4f, 0.9f, 1}, error);
        auto back = Texture::Solid(rt.GetGraphics(), 100, 164, Color{0.6f, 0.1f, 0.1f, 1}, error);
        for (int i = 0; i < kCards; ++i) {
            Node& card = rt.CreateNode("card");
            card.SetPosition({-0.2f + (i % 12) * 0.036f, 0.001f, -0.1f + (i / 12) * 0.06f});
            auto& q = card.AddComponent<QuadRenderer>(Vec2{0.033f, 0.0541f});
            q.SetFront(Sprite::Whole(front));
            q.SetBack(Sprite::Whole(back));
            cards.push_back(&card);
        }
    }

    // Every card slides all the time and every `turnEvery`-th card also turns over and back
    // (endless yoyo loops).
    void StartLoopingMotion(int turnEvery = 4) {
        for (size_t i = 0; i < cards.size(); ++i) {
            Node& c = *cards[i];
            rt.Tweens().Move(c, c.Position() + Vec3{0.02f, 0.01f, 0.015f}, 0.7f).SetLoops(-1, LoopType::Yoyo);
            if (turnEvery > 0 && i % static_cast<size_t>(turnEvery) == 0)
                rt.Tweens()
                    .LocalRotate(c, {0, 0, kPi}, 0.9f + 0.01f * static_cast<float>(i))
                    .SetLoops(-1, LoopType::Yoyo);
        }
    }

    // A new short move for card (frame % 48), as a game sends cards about.
    void SendOneCard(std::int64_t frame) {
        Node& c = *cards[static_cast<size_t>(frame % kCards)];
        const float dx = (frame / kCards) % 2 == 0 ? 0.01f : -0.01f;
        rt.Tweens().Jump(c, c.Position() + Vec3{dx, 0, 0}, 0.02f, 1, 0.5f).SetEase(Ease::OutSine);
    }

    void Frame() {
        rt.Tick(1.0 / 60);
        RenderContext context;
        context.renderer = _renderer;
        context.width = rt.Screen().width;
        context.height = rt.Screen().height;
        SDL_SetRenderDrawColor(_renderer, 20, 60, 40, 255);
        SDL_RenderClear(_renderer);
        rt.Render(context);
    }

    Runtime rt;
    std::vector<Node*> cards;

private:
    SDL_Renderer* _renderer;
};

}  // namespace koikoi::engine::test

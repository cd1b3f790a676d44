#include "app/koikoi/DemoScene.h"

#include <SDL.h>

#include <cmath>

#include "engine/Drawable.h"
#include "engine/RenderContext.h"
#include "engine/Runtime.h"

namespace koikoi::app {

namespace {

using namespace engine;

// Coloured tiles swinging on a sine, and a marker under the pointer while it is pressed.
class DemoTiles : public Drawable {
protected:
    void Start() override { StartRoutine(Pulse(), "DemoPulse"); }

    void Draw(RenderContext& context) override {
        if (!context.renderer) return;
        const float unit = context.height / 720.0f;
        const double t = GetRuntime().Time().time;
        for (int i = 0; i < 8; ++i) {
            const float x = (160 + i * 130) * unit;
            const float y = (360 + 120 * std::sin(t * 2 + i * 0.6)) * unit;
            const SDL_FRect r{x - 40 * unit * _pulse, y - 60 * unit * _pulse, 80 * unit * _pulse,
                              120 * unit * _pulse};
            SDL_SetRenderDrawColor(context.renderer, static_cast<Uint8>(60 + i * 24), 90,
                                   static_cast<Uint8>(230 - i * 20), 255);
            SDL_RenderFillRectF(context.renderer, &r);
        }
        const PointerState& p = GetRuntime().GetInput().Pointer();
        if (p.held) {
            const SDL_FRect r{p.position.x - 10, p.position.y - 10, 20, 20};
            SDL_SetRenderDrawColor(context.renderer, 255, 255, 255, 255);
            SDL_RenderFillRectF(context.renderer, &r);
        }
    }

private:
    Routine Pulse() {
        while (true) {
            _pulse = _pulse > 1 ? 1.0f : 1.15f;
            co_await Wait(0.5);
        }
    }

    float _pulse = 1;
};

}  // namespace

void RegisterDemoScene() {
    SceneManager::Register(std::string(kDemoSceneName), [](Scene& scene) {
        scene.GetRuntime().SetClearColor(Color::FromBytes(20, 60, 40));
        scene.CreateNode("Tiles").AddComponent<DemoTiles>();
    });
}

}  // namespace koikoi::app

// A runtime with a software renderer into a surface, and helpers to build and poke a canvas.
#pragma once

#include <SDL.h>

#include "engine/Runtime.h"
#include "engine/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace koikoi::engine::test {

// Owns the surface and its renderer and lends the renderer to the runtime. The surface is declared
// before the renderer because members are initialised in that order and the renderer needs it.
class UiFixture {
public:
    explicit UiFixture(int w = 1280, int h = 720)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        rt.SetGraphics(Graphics(renderer));
        rt.Screen().width = w;
        rt.Screen().height = h;
        // A 360-high screen gets scale 0.5, a 720-high one 1.
        rt.GetInput().SetReferenceScale(h / 720.0f);
        canvasNode = &rt.CreateNode("canvas");
        canvas = &canvasNode->AddComponent<Canvas>();
    }
    ~UiFixture() {
        // The runtime lets go of nodes and graphics while the renderer still exists; the surface
        // goes last because the renderer draws into it.
        rt.Shutdown();
        rt.InvalidateGraphics();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    Node& Add(Node& parent, const char* name, Vec2 pos, Vec2 size) {
        Node& n = parent.CreateChild(name);
        RectTransform::Of(n).Size(size).Position(pos);
        return n;
    }
    // One frame with the pointer events of this frame fed first.
    void Frame() { rt.Tick(1.0 / 60); }
    void Press(Vec2 pixel) {
        // The event is fed between BeginFrame and the tick, so this very frame handles it.
        rt.GetInput().BeginFrame();
        rt.GetInput().FeedMouseButton(MouseButton::Left, true, pixel);
        Frame();
    }
    void Move(Vec2 pixel) {
        rt.GetInput().BeginFrame();
        rt.GetInput().FeedMouseMotion(pixel);
        Frame();
    }
    void Release(Vec2 pixel) {
        rt.GetInput().BeginFrame();
        rt.GetInput().FeedMouseButton(MouseButton::Left, false, pixel);
        Frame();
    }
    // Takes two frames: press and release are handled in separate ticks.
    void Tap(Vec2 pixel) {
        Press(pixel);
        Release(pixel);
    }
    // Ticking does not draw; a test that reads pixels or render counts must call this itself.
    void Render() {
        RenderContext ctx;
        ctx.renderer = renderer;
        ctx.width = rt.Screen().width;
        ctx.height = rt.Screen().height;
        ctx.runtime = &rt;
        rt.Render(ctx);
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Runtime rt;
    Node* canvasNode;
    Canvas* canvas;
};

}  // namespace koikoi::engine::test

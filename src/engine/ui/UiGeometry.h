// Batches textured quads of one texture through a 2D transform and draws them with SDL_RenderGeometry.
// Triangles that reach past the edges of the target are cut to it (see GeometryClip.h).
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace koikoi::engine {

class UiGeometry {
public:
    explicit UiGeometry(const UiDrawContext& context, const Affine2& toCanvas)
        : _ctx(context), _m(toCanvas) {}

    // A local-space rectangle with texture coordinates (u0, v0 at its top-left corner).
    void AddQuad(const Rect& local, float u0, float v0, float u1, float v1, Color color);
    // A triangle fan around `center` (radial fills); points in local space.
    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uvA, Vec2 uvB, Vec2 uvC, Color color);
    // Draws what was added with the texture (null: flat colour) and clears the batch.
    void Flush(SDL_Texture* texture);

private:
    SDL_Vertex Vertex(Vec2 local, Vec2 uv, Color color) const;
    // Adds a triangle in pixels, cut to the target first when it reaches past its edges.
    void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    const UiDrawContext& _ctx;
    Affine2 _m;
};

}  // namespace koikoi::engine

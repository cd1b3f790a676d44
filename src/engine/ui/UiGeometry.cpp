#include "engine/ui/UiGeometry.h"

#include <SDL.h>

namespace koikoi::engine {

namespace {
// One shared buffer: drawing happens on the main thread, one batch at a time.
std::vector<SDL_Vertex>& Buffer() {
    static std::vector<SDL_Vertex> buffer = [] {
        std::vector<SDL_Vertex> b;
        b.reserve(1024);
        return b;
    }();
    return buffer;
}
}  // namespace

void UiGeometry::Push(Vec2 local, Vec2 uv, Color color) {
    const Vec2 p = _ctx.ToPixels(_m.Apply(local));
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    v.tex_coord = {uv.x, uv.y};
    Buffer().push_back(v);
}

void UiGeometry::AddQuad(const Rect& r, float u0, float v0, float u1, float v1, Color color) {
    if (r.width == 0 || r.height == 0) return;
    // Local y is up: the top edge is y + height.
    const Vec2 tl{r.x, r.y + r.height}, tr{r.x + r.width, r.y + r.height}, bl{r.x, r.y}, br{r.x + r.width, r.y};
    Push(tl, {u0, v0}, color);
    Push(tr, {u1, v0}, color);
    Push(br, {u1, v1}, color);
    Push(tl, {u0, v0}, color);
    Push(br, {u1, v1}, color);
    Push(bl, {u0, v1}, color);
}

void UiGeometry::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uvA, Vec2 uvB, Vec2 uvC, Color color) {
    Push(a, uvA, color);
    Push(b, uvB, color);
    Push(c, uvC, color);
}

void UiGeometry::Flush(SDL_Texture* texture) {
    auto& buffer = Buffer();
    if (!buffer.empty() && _ctx.renderer)
        SDL_RenderGeometry(_ctx.renderer, texture, buffer.data(), static_cast<int>(buffer.size()), nullptr, 0);
    buffer.clear();
}

}  // namespace koikoi::engine

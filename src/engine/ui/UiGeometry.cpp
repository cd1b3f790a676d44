#include "engine/ui/UiGeometry.h"

#include <SDL.h>

#include <algorithm>

#include "engine/FrameDigest.h"
#include "engine/ui/GeometryClip.h"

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
// The triangles split for the software renderer.
std::vector<SDL_Vertex>& SplitBuffer() {
    static std::vector<SDL_Vertex> buffer;
    return buffer;
}
}  // namespace

SDL_Vertex UiGeometry::Vertex(Vec2 local, Vec2 uv, Color color) const {
    const Vec2 p = _ctx.ToPixels(_m.Apply(local));
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    v.tex_coord = {uv.x, uv.y};
    return v;
}

void UiGeometry::Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    auto& buffer = Buffer();
    const float w = _ctx.targetWidth, h = _ctx.targetHeight;
    if (w <= 0 || TriangleInside(a, b, c, w, h)) {
        buffer.push_back(a);
        buffer.push_back(b);
        buffer.push_back(c);
        return;
    }
    // Reaching past the target's edges: only the visible part, as a fan.
    SDL_Vertex clipped[9];
    const int n = ClipTriangle(a, b, c, w, h, clipped);
    for (int i = 1; i + 1 < n; ++i) {
        buffer.push_back(clipped[0]);
        buffer.push_back(clipped[i]);
        buffer.push_back(clipped[i + 1]);
    }
}

void UiGeometry::AddQuad(const Rect& r, float u0, float v0, float u1, float v1, Color color) {
    if (r.width == 0 || r.height == 0) return;
    // Local y is up: the top edge is y + height.
    const Vec2 tl{r.x, r.y + r.height}, tr{r.x + r.width, r.y + r.height}, bl{r.x, r.y},
        br{r.x + r.width, r.y};
    const SDL_Vertex vtl = Vertex(tl, {u0, v0}, color), vtr = Vertex(tr, {u1, v0}, color);
    const SDL_Vertex vbr = Vertex(br, {u1, v1}, color), vbl = Vertex(bl, {u0, v1}, color);
    Triangle(vtl, vtr, vbr);
    Triangle(vtl, vbr, vbl);
}

void UiGeometry::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uvA, Vec2 uvB, Vec2 uvC, Color color) {
    Triangle(Vertex(a, uvA, color), Vertex(b, uvB, color), Vertex(c, uvC, color));
}

void UiGeometry::Flush(SDL_Texture* texture) {
    auto& buffer = Buffer();
    if (!buffer.empty() && _ctx.digest) {
        _ctx.digest->AddTexture(texture);
        _ctx.digest->Add(buffer.data(), buffer.size() * sizeof(SDL_Vertex));
    } else if (!buffer.empty() && _ctx.renderer) {
        int texW = 0, texH = 0;
        if (_ctx.softwareRenderer && texture &&
            SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) == 0 && std::max(texW, texH) > 256) {
            auto& split = SplitBuffer();
            split.clear();
            SplitForSoftware(buffer.data(), static_cast<int>(buffer.size()), texW, texH, split);
            RenderSplitForSoftware(_ctx.renderer, texture, split);
        } else {
            SDL_RenderGeometry(_ctx.renderer, texture, buffer.data(), static_cast<int>(buffer.size()),
                               nullptr, 0);
        }
    }
    buffer.clear();
}

}  // namespace koikoi::engine

#include "engine/ui/UiGeometry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/FrameDigest.h"
#include "engine/ScaledCopyCache.h"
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
// The triangles of a batch waiting to be split (the software renderer draws its rectangles as copies).
std::vector<SDL_Vertex>& TriangleBuffer() {
    static std::vector<SDL_Vertex> buffer;
    return buffer;
}

bool Near(float a, float b) {
    constexpr float kEps = 0.01f;
    return std::fabs(a - b) <= kEps;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
}

// Six vertices as AddQuad makes them, (tl, tr, br) and (tl, br, bl), showing an upright rectangle of one
// colour, not mirrored: its source rectangle in a w x h texture and its place.
bool UprightQuad(const SDL_Vertex* v, int w, int h, SDL_Rect& src, SDL_FRect& dst) {
    const SDL_Vertex &tl = v[0], &tr = v[1], &br = v[2], &bl = v[5];
    if (!SameVertex(v[3], tl) || !SameVertex(v[4], br)) return false;
    if (!Near(tl.position.y, tr.position.y) || !Near(bl.position.y, br.position.y) ||
        !Near(tl.position.x, bl.position.x) || !Near(tr.position.x, br.position.x))
        return false;
    if (tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x || tl.tex_coord.y != tr.tex_coord.y ||
        bl.tex_coord.y != br.tex_coord.y)
        return false;
    for (const SDL_Vertex* c : {&tr, &bl})
        if (std::memcmp(&c->color, &tl.color, sizeof tl.color) != 0) return false;
    const float u0 = tl.tex_coord.x, u1 = tr.tex_coord.x, v0 = tl.tex_coord.y, v1 = bl.tex_coord.y;
    if (!(tr.position.x > tl.position.x && bl.position.y > tl.position.y && u1 > u0 && v1 > v0)) return false;
    src = {static_cast<int>(std::lround(u0 * static_cast<float>(w))), static_cast<int>(std::lround(v0 * static_cast<float>(h))),
           static_cast<int>(std::lround((u1 - u0) * static_cast<float>(w))),
           static_cast<int>(std::lround((v1 - v0) * static_cast<float>(h)))};
    // Whole-pixel edges, so that neighbouring pieces (the nine of a sliced panel) meet without a seam.
    const float left = std::round(tl.position.x), top = std::round(tl.position.y);
    dst = {left, top, std::round(tr.position.x) - left, std::round(bl.position.y) - top};
    return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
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
    // A target width of 0 or less turns the cutting off, and triangles are then added as they are.
    if (w <= 0 || TriangleInside(a, b, c, w, h)) {
        buffer.push_back(a);
        buffer.push_back(b);
        buffer.push_back(c);
        return;
    }
    // Reaching past the target's edges: only the visible part, as a fan.
    SDL_Vertex clipped[9];
    // Four straight edges can add one corner each, so at most 3 + 4 = 7 come out. With n = 5 the
    // fan is (0,1,2), (0,2,3), (0,3,4); with n below 3 nothing is added.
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
        if (_ctx.softwareRenderer && texture && SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) == 0) {
            // Rectangles as copies with whole-pixel edges, from textures of any size: SDL turns a
            // rectangle of triangles into a copy itself, but truncates its place and its size apart,
            // which leaves a seam of a pixel between the pieces of a sliced panel. The other
            // triangles, in their order, as they are (split first from a large texture).
            const bool large = std::max(texW, texH) > 256;
            auto& triangles = TriangleBuffer();
            auto& split = SplitBuffer();
            const auto drawTriangles = [&] {
                if (triangles.empty()) return;
                if (large) {
                    split.clear();
                    SplitForSoftware(triangles.data(), static_cast<int>(triangles.size()), texW, texH, split);
                    RenderSplitForSoftware(_ctx.renderer, texture, split);
                } else {
                    SDL_RenderGeometry(_ctx.renderer, texture, triangles.data(), static_cast<int>(triangles.size()),
                                       nullptr, 0);
                }
                triangles.clear();
            };
            triangles.clear();
            SDL_Rect src;
            SDL_FRect dst;
            size_t i = 0;
            while (i + 2 < buffer.size()) {
                if (i + 5 < buffer.size() && UprightQuad(&buffer[i], texW, texH, src, dst)) {
                    drawTriangles();
                    DrawTextureCopy(_ctx.renderer, _ctx.scaledCopies, texture, src, dst, buffer[i].color);
                    i += 6;
                } else {
                    triangles.insert(triangles.end(), buffer.begin() + static_cast<long>(i),
                                     buffer.begin() + static_cast<long>(i) + 3);
                    i += 3;
                }
            }
            drawTriangles();
        } else {
            SDL_RenderGeometry(_ctx.renderer, texture, buffer.data(), static_cast<int>(buffer.size()),
                               nullptr, 0);
        }
    }
    buffer.clear();
}

}  // namespace koikoi::engine

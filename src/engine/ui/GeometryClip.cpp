/*
 * Cuts triangles to the target rectangle and breaks up those too large for SDL's software
 * renderer. ClipTriangle runs the polygon through four edge steps, and SplitForSoftware quarters
 * triangles recursively until TooLargeForSoftware accepts them or the depth limit is reached. Both
 * make new vertices with Mix, so colours and texture coordinates follow the positions.
 */
#include "engine/ui/GeometryClip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace koikoi::engine {

namespace {

SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    const auto byte = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {byte(a.color.r, b.color.r), byte(a.color.g, b.color.g), byte(a.color.b, b.color.b),
         byte(a.color.a, b.color.a)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// One Sutherland-Hodgman step: keeps the part where sign * (coordinate - limit) <= 0.
int ClipEdge(const SDL_Vertex* in, int n, SDL_Vertex* out, bool yAxis, float limit, float sign) {
    // The signed distance past the edge: zero or less is kept. With limit 100 and sign 1, x = 50
    // gives -50 and x = 150 gives 50, so the cut is at t = -50 / -100 = 0.5, where x = 100.
    const auto d = [&](const SDL_Vertex& v) {
        return sign * ((yAxis ? v.position.y : v.position.x) - limit);
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& p = in[i];
        const SDL_Vertex& q = in[(i + 1) % n];
        const float dp = d(p), dq = d(q);
        if (dp <= 0) out[m++] = p;
        // Strict comparisons keep a vertex lying exactly on the edge from being added twice, and
        // opposite signs mean the divisor is not zero.
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) out[m++] = Mix(p, q, dp / (dp - dq));
    }
    return m;
}

}  // namespace

bool TriangleInside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width,
                    float height) {
    // The test is written as a negated "inside", so a NaN coordinate counts as outside.
    for (const SDL_Vertex* v : {&a, &b, &c})
        if (!(v->position.x >= 0 && v->position.x <= width && v->position.y >= 0 && v->position.y <= height))
            return false;
    return true;
}

int ClipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width, float height,
                 SDL_Vertex out[9]) {
    SDL_Vertex buffer[9];
    // Each step needs separate input and output, so the two arrays take turns; after four steps
    // the result is back in `out`. A step adds at most one vertex to a convex polygon, giving 3 +
    // 4 = 7 at most.
    out[0] = a, out[1] = b, out[2] = c;
    int n = 3;
    n = ClipEdge(out, n, buffer, false, 0, -1);  // x >= 0
    n = ClipEdge(buffer, n, out, false, width, 1);
    n = ClipEdge(out, n, buffer, true, 0, -1);
    n = ClipEdge(buffer, n, out, true, height, 1);
    // One or two vertices remain when the triangle only touches the rectangle; they cover no area.
    return n >= 3 ? n : 0;
}

namespace {

constexpr double kSoftwareLimit = 2.5e8;  // half of where SDL's software renderer overflows

void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH, int depth,
           std::vector<SDL_Vertex>& out) {
    // A split quarters the area and halves the texel span, so the product falls to an eighth. Half
    // of a 1920 x 1080 quad with a 2048-pixel texture starts near 4.2e9 and passes after two
    // levels, as 16 triangles. The depth limit bounds the recursion.
    if (depth >= 8 || !TooLargeForSoftware(a, b, c, texW, texH)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    const SDL_Vertex ab = Mix(a, b, 0.5f), bc = Mix(b, c, 0.5f), ca = Mix(c, a, 0.5f);
    Split(a, ab, ca, texW, texH, depth + 1, out);
    Split(ab, b, bc, texW, texH, depth + 1, out);
    Split(ca, bc, c, texW, texH, depth + 1, out);
    Split(ab, bc, ca, texW, texH, depth + 1, out);
}

}  // namespace

bool TooLargeForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH) {
    // Twice the area, from the cross product; the absolute value makes the winding irrelevant.
    const double area2 =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(c.position.x - a.position.x) * (b.position.y - a.position.y));
    const auto span = [](float p, float q, float r) { return std::max({p, q, r}) - std::min({p, q, r}); };
    const double texels =
        std::max(span(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x) * static_cast<double>(texW),
                 span(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y) * static_cast<double>(texH));
    return area2 * texels > kSoftwareLimit;
}

void SplitForSoftware(const SDL_Vertex* in, int count, int texW, int texH, std::vector<SDL_Vertex>& out) {
    for (int i = 0; i + 2 < count; i += 3) Split(in[i], in[i + 1], in[i + 2], texW, texH, 0, out);
}

void RenderSplitForSoftware(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& split) {
    // Adding to i instead of subtracting from size() avoids unsigned wrap-around when the vector
    // is empty.
    for (size_t i = 0; i + 2 < split.size(); i += 3) SDL_RenderGeometry(renderer, texture, &split[i], 3, nullptr, 0);
}

}  // namespace koikoi::engine

/*
 * Steps a particle simulation and draws it through the main camera as one batch of screen-space
 * triangles. Update advances the simulation from the origin that fits the chosen space. Draw
 * projects the particles, turns those beyond the near plane into quads, clips them to the target
 * and hands the batch to SDL, or to the frame digest when one is set.
 */
#include "engine/ui/ParticleSystem.h"

#include <SDL.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/FrameDigest.h"
#include "engine/RenderContext.h"
#include "engine/ui/GeometryClip.h"

namespace koikoi::engine {

ParticleSystem::ParticleSystem() {
    SetLayer(DrawLayer::kWorld);
    SetOrder(10);  // after the camera that draws the cards
}

// Defined here because the header merely forward-declares SDL_Vertex, and destroying the vector
// needs the complete type.
ParticleSystem::~ParticleSystem() = default;

// Particles kept in node space start from zero, since Draw applies the node's world matrix; using
// the node's position here would count it twice.
Vec3 ParticleSystem::Origin() const {
    return worldSpace ? GetNode().Position() : Vec3{};
}

void ParticleSystem::Emit(int count) {
    simulation.Emit(count, Origin());
}

void ParticleSystem::Update() {
    Tick(GetRuntime(), Origin());
}

void ParticleSystem::Draw(RenderContext& context) {
    const auto& particles = simulation.Particles();
    if (!context.renderer || particles.empty()) return;
    const Camera* camera = Camera::Main(GetRuntime());
    if (!camera) return;
    SDL_Texture* texture = sprite.Valid() ? sprite.texture->Get() : nullptr;
    // A sprite whose texture is not available draws nothing, rather than falling back to flat
    // squares.
    if (sprite.Valid() && !texture) return;
    const Rect uv = sprite.Uv();
    const Mat4& world = GetNode().WorldMatrix();
    const Vec3 up = camera->GetNode().Up();
    // Pixels follow the target being drawn (the render size); the camera projects to the screen.
    const ScreenInfo& screen = GetRuntime().Screen();
    // A screen 1280 wide drawn into a target 640 wide gives 0.5.
    const float sx = screen.width > 0 ? context.width / static_cast<float>(screen.width) : 1;
    const float sy = screen.height > 0 ? context.height / static_cast<float>(screen.height) : 1;

    _vertices.clear();
    const float targetW = static_cast<float>(context.width), targetH = static_cast<float>(context.height);
    const auto triangle = [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        if (TriangleInside(a, b, c, targetW, targetH)) {
            _vertices.push_back(a);
            _vertices.push_back(b);
            _vertices.push_back(c);
            return;
        }
        SDL_Vertex clipped[9];
        const int n = ClipTriangle(a, b, c, targetW, targetH, clipped);
        // Splits the clipped polygon into a fan around its first corner: 5 corners give 3
        // triangles, fewer than 3 give none.
        for (int i = 1; i + 1 < n; ++i) {
            _vertices.push_back(clipped[0]);
            _vertices.push_back(clipped[i]);
            _vertices.push_back(clipped[i + 1]);
        }
    };
    for (const Particle& p : particles) {
        const Vec3 pos = worldSpace ? p.position : world.TransformPoint(p.position);
        if (camera->WorldToScreenPoint(pos).z <= camera->NearClip()) continue;
        Vec2 c = camera->WorldToPixel(pos);
        // Projecting a point half a size above the centre, along the camera's up, gives the half
        // size in pixels at this depth.
        Vec2 top = camera->WorldToPixel(pos + up * (p.size * 0.5f));
        c = {c.x * sx, c.y * sy};
        top = {top.x * sx, top.y * sy};
        const float half = (top - c).Length();
        // The negated test drops NaN as well as tiny sizes.
        if (!(half > 0.05f) || !std::isfinite(half)) continue;
        // Axes of the sprite on screen: turned by its rotation, or along its motion when stretched.
        Vec2 ax{std::cos(p.rotation), std::sin(p.rotation)};
        float halfLength = half;
        if (stretch > 0) {
            const Vec3 v = worldSpace ? p.velocity : world.TransformVector(p.velocity);
            Vec2 end = camera->WorldToPixel(pos + v * stretch);
            end = {end.x * sx, end.y * sy};
            const Vec2 d = end - c;
            const float len = d.Length();
            if (len > 1e-3f) {
                ax = d / len;
                // The quad runs from half a size behind the particle to half a size past the end
                // of its travel: half 4 and length 10 give a half length of 9 and a centre moved
                // by 5, so it spans -4 to 14.
                halfLength = half + len * 0.5f;
                c += d * 0.5f;
            }
        }
        const Vec2 ay{-ax.y, ax.x};
        const Vec2 corners[4] = {c - ax * halfLength - ay * half, c + ax * halfLength - ay * half,
                                 c + ax * halfLength + ay * half, c - ax * halfLength + ay * half};
        const float us[4] = {uv.x, uv.x + uv.width, uv.x + uv.width, uv.x};
        const float vs[4] = {uv.y, uv.y, uv.y + uv.height, uv.y + uv.height};
        const SDL_Color color{ColorByte(p.color.r), ColorByte(p.color.g), ColorByte(p.color.b),
                              ColorByte(p.color.a)};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, color, {us[i], vs[i]}};
        triangle(v[0], v[1], v[2]);
        triangle(v[0], v[2], v[3]);
    }
    if (_vertices.empty()) return;
    const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (context.digest) {
        context.digest->AddValue(mode);
        context.digest->AddTexture(texture);
        context.digest->Add(_vertices.data(), _vertices.size() * sizeof(SDL_Vertex));
        return;
    }
    // SDL takes the blend mode from the texture, or from the renderer's draw state when there is
    // none.
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(context.renderer, mode);
    SDL_RenderGeometry(context.renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       nullptr, 0);
    // The sprite's texture is shared: leave it as others expect it.
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(context.renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace koikoi::engine

/*
 * Draws the simulation's live particles as one batch of quads sharing a texture and a blend mode.
 * Origin supplies the start point of new particles and DrawUi picks the transform for the finished
 * positions, so both branch on canvasSpace and must agree on the space.
 */
#include "engine/ui/UiParticles.h"

#include <SDL.h>

#include <cmath>

#include "engine/FrameDigest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace koikoi::engine {

// Zero in the node's own space, because DrawUi then applies the node's transform; a canvas
// position here would be transformed twice.
Vec3 UiParticles::Origin() const {
    if (!canvasSpace) return {};
    const auto* rt = GetNode().GetComponent<RectTransform>();
    const Vec2 p = rt ? rt->LocalToCanvas().Apply({0, 0}) : Vec2{};
    return {p.x, p.y, 0};
}

void UiParticles::DrawUi(const UiDrawContext& context, const Affine2& toCanvas, const Rect&, float alpha) {
    const auto& particles = simulation.Particles();
    if (particles.empty()) return;
    SDL_Texture* texture = sprite.Valid() ? sprite.texture->Get() : nullptr;
    if (sprite.Valid() && !texture) return;
    const Rect uv = sprite.Uv();
    // Canvas-space particles are drawn without the node's transform.
    UiGeometry geometry(context, canvasSpace ? Affine2{} : toCanvas);
    const Color tint = DrawColor(alpha);
    for (const Particle& p : particles) {
        const Vec2 c{p.position.x, p.position.y};
        const float half = p.size * 0.5f;
        if (!(half > 0)) continue;
        Vec2 ax{std::cos(p.rotation), std::sin(p.rotation)};
        float halfLength = half;
        Vec2 centre = c;
        // Stretching replaces the rotation with the direction of travel and lengthens the quad
        // forwards only. Size 10, velocity (300, 0) and stretch 0.1 give len 30, halfLength 20 and
        // a centre 15 ahead: the quad spans -5 to +35 around the particle.
        if (stretch > 0) {
            const Vec2 d = Vec2{p.velocity.x, p.velocity.y} * stretch;
            const float len = d.Length();
            if (len > 1e-3f) {
                ax = d / len;
                halfLength = half + len * 0.5f;
                centre = c + d * 0.5f;
            }
        }
        const Vec2 ay{-ax.y, ax.x};
        // Corners from the sprite's top-left, clockwise (y up).
        const Vec2 tl = centre - ax * halfLength + ay * half, tr = centre + ax * halfLength + ay * half;
        const Vec2 br = centre + ax * halfLength - ay * half, bl = centre - ax * halfLength - ay * half;
        const Vec2 uvTl{uv.x, uv.y}, uvTr{uv.x + uv.width, uv.y}, uvBr{uv.x + uv.width, uv.y + uv.height},
            uvBl{uv.x, uv.y + uv.height};
        const Color c2 = p.color * tint;
        geometry.AddTriangle(tl, tr, br, uvTl, uvTr, uvBr, c2);
        geometry.AddTriangle(tl, br, bl, uvTl, uvBr, uvBl, c2);
    }
    const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // Flush puts only the texture and the vertices into the digest, so the blend mode is added
    // here.
    if (context.digest) {
        context.digest->AddValue(mode);
        geometry.Flush(texture);
        return;
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(context.renderer, mode);
    geometry.Flush(texture);
    // The blend mode is state of the texture or renderer that outlives this call; left additive,
    // it would affect whatever draws with it next.
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(context.renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace koikoi::engine

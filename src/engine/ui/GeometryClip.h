// Preparing screen-space triangles for SDL_RenderGeometry: clipping to the target rectangle, and
// splitting for the software renderer.
//
// SDL's software renderer (SDL 2.26) overflows its fixed-point texture mapping, and crashes, on
// triangles whose doubled pixel area times the texels they span passes about 5e8 (a full-screen
// quad of a 2048-pixel texture does): such triangles are split into smaller ones first. Clipping
// spares every renderer what cannot be seen.
#pragma once

#include <SDL.h>

#include <vector>

namespace koikoi::engine {

// True when the triangle lies inside [0, width] x [0, height] (nothing to cut).
bool TriangleInside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width, float height);

// Cuts the triangle to [0, width] x [0, height]; writes the convex result (up to 9 vertices, in
// order, positions, colours and texture coordinates interpolated) and returns its vertex count
// (0 when nothing is left).
int ClipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width, float height,
                 SDL_Vertex out[9]);

// Whether the software renderer needs the triangle split, for a texture of texW x texH pixels.
bool TooLargeForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH);

// Appends the triangles of `in` (count a multiple of 3) to `out`, each split into quarters until
// the software renderer can draw it.
void SplitForSoftware(const SDL_Vertex* in, int count, int texW, int texH, std::vector<SDL_Vertex>& out);

// Draws split triangles with the software renderer, one call for each: given several, SDL 2.26 takes
// two consecutive triangles that share an edge for a rectangle, and some pairs of split triangles
// then come out wrong (a quarter of a full-screen picture left undrawn).
void RenderSplitForSoftware(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& split);

}  // namespace koikoi::engine

// A perspective camera that draws the QuadRenderers of the loaded scenes, back to front.
//
// The camera looks along its node's local +z with +y up. Screen points follow the usual engine
// convention: x in pixels from the left, y in pixels from the BOTTOM of the screen (as safe areas
// are given), z the distance in front of the camera. Pixel positions (Input, drawing) have y from
// the top; the Pixel* functions take and give those. Sizes are those of the screen (render size).
//
// Drawing: every active QuadRenderer whose layer bit is in the culling mask is projected on the CPU
// (its cells' corners) and drawn with SDL_RenderGeometry, farthest first; consecutive quads that
// share a texture go out in one call. Each quad uses as many of its cells as its perspective needs
// to keep the texture within half a pixel of true (one for a quad parallel to the screen); a quad
// that shows as an upright rectangle goes out as a plain texture copy. Quads reaching behind the
// near plane are skipped. A texture with mipmaps is drawn from the level that fits its size on
// screen.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Drawable.h"
#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace koikoi::engine {
struct Sprite;
}

namespace koikoi::engine {

class QuadRenderer;
class Runtime;
class Texture;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // normalised
    Vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Drawable {
public:
    Camera();
    // Out of line: the vertex buffer's element type is only complete where SDL is included.
    ~Camera() override;

    // Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    // Filled before the quads are drawn; none leaves what is already there.
    void SetBackground(std::optional<Color> color) { _background = color; }

    // Aspect of the screen (width / height).
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    Vec2 WorldToPixel(Vec3 world) const;
    Ray PixelToRay(Vec2 pixel) const;
    // The front-most quad under the pixel (y from the top), or null.
    QuadRenderer* PickAtPixel(Vec2 pixel) const;

    // The first active camera tagged "MainCamera", or null.
    static Camera* Main(const Runtime& runtime);

    void Draw(RenderContext& context) override;

    // Quads and vertices of the last Draw (for tests and statistics).
    int LastQuadCount() const { return _lastQuads; }
    int LastBatchCount() const { return _lastBatches; }
    // Quads of the last Draw that showed as upright rectangles and went out as plain copies.
    int LastCopyCount() const { return _lastCopies; }

private:
    struct Item {
        float depth;
        int order;
        int sequence;  // creation order, so that equal quads keep their order from frame to frame
        QuadRenderer* quad;
    };
    Vec2 ScreenSize() const;
    static void FillBackground(RenderContext& context, Color color);
    void Flush(RenderContext& context, Texture* texture);
    bool CopyIfUpright(size_t base, Texture& drawn, RenderContext& context, Texture*& batchTexture);
    void ChooseCells(const Vec4 (&corner)[4], float width, float height, int& cols, int& rows) const;
    void AddQuad(const QuadRenderer& quad, const Mat4& viewProjection, Vec3 cameraPosition, float width,
                 float height, Texture*& batchTexture, RenderContext& context);

    float _fieldOfView = 60;
    float _near = 0.01f;
    float _far = 100;
    std::uint32_t _cullingMask = 0xffffffffu;
    std::optional<Color> _background;
    std::vector<Item> _items;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _lastQuads = 0;
    int _lastBatches = 0;
    int _lastCopies = 0;
};

}  // namespace koikoi::engine

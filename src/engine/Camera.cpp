#include "engine/Camera.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/FrameDigest.h"
#include "engine/QuadRenderer.h"
#include "engine/RenderContext.h"
#include "engine/ScaledCopyCache.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"
#include "engine/ui/GeometryClip.h"

namespace koikoi::engine {

namespace {
constexpr float kDegToRad = kPi / 180.0f;

// Shared by Draw and PickAtPixel, so a quad that is hidden, masked out or fully transparent cannot
// be picked either.
bool IsDrawnBy(const QuadRenderer& q, std::uint32_t mask) {
    return q.IsActiveAndEnabled() && (q.LayerBit() & mask) != 0 && q.Alpha() > 0;
}
}  // namespace

Camera::Camera() {
    SetLayer(DrawLayer::kWorld);
    // Capacity only: the buffers still grow when a batch needs more, and clearing them between
    // batches keeps the memory.
    _vertices.reserve(48 * 35);
    _indices.reserve(48 * 144);
    _items.reserve(64);
}

Camera::~Camera() = default;

// Keeps 0 < near < far, which the perspective matrix needs: near 1 with far 1.5 gives a far plane
// of 2.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    _near = std::max(nearPlane, 1e-5f);
    _far = std::max(farPlane, _near * 2);
}

// At least 1 by 1, so the divisions by width and height here and in the callers hold even when the
// screen reports no size.
Vec2 Camera::ScreenSize() const {
    const ScreenInfo& s = GetRuntime().Screen();
    return {static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1))};
}

float Camera::Aspect() const {
    const Vec2 s = ScreenSize();
    return s.x / s.y;
}

// The scale is fixed at 1, so scaling the camera's node does not alter the picture.
Mat4 Camera::ViewMatrix() const {
    const Node& n = GetNode();
    return Mat4::TRS(n.Position(), n.Rotation(), {1, 1, 1}).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    return Mat4::Perspective(_fieldOfView * kDegToRad, Aspect(), _near, _far);
}

// Screen points have their origin at the bottom left with y up, and z is the depth in front of the
// camera in world units, not a normalised depth. A point on the view axis of a 1920 by 1080 screen
// gives (960, 540, depth).
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = ViewMatrix().TransformPoint(world);
    const Vec4 clip = ProjectionMatrix().Transform({v.x, v.y, v.z, 1});
    const Vec2 size = ScreenSize();
    // A point in the camera's own plane has no projection; x and y are 0 then, while z is still
    // the depth.
    if (std::fabs(clip.w) < 1e-12f) return {0, 0, v.z};
    return {(clip.x / clip.w * 0.5f + 0.5f) * size.x, (clip.y / clip.w * 0.5f + 0.5f) * size.y, v.z};
}

// The inverse of WorldToScreenPoint, with screen.z as the depth along the view axis. At a field of
// view of 60 degrees tanHalf is about 0.577, so the top edge of the screen at depth 10 lies about
// 5.77 above the axis.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = ScreenSize();
    const float tanHalf = std::tan(_fieldOfView * kDegToRad * 0.5f);
    const float nx = screen.x / size.x * 2 - 1, ny = screen.y / size.y * 2 - 1;
    const Vec3 view{nx * screen.z * tanHalf * Aspect(), ny * screen.z * tanHalf, screen.z};
    const Node& n = GetNode();
    return n.Position() + n.Rotation().Rotate(view);
}

// The ray starts at the camera itself, not on the near plane, and its direction has unit length.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec2 size = ScreenSize();
    const float tanHalf = std::tan(_fieldOfView * kDegToRad * 0.5f);
    const float nx = screen.x / size.x * 2 - 1, ny = screen.y / size.y * 2 - 1;
    const Node& n = GetNode();
    return {n.Position(), n.Rotation().Rotate(Vec3{nx * tanHalf * Aspect(), ny * tanHalf, 1}.Normalized())};
}

// Pixels count y from the top, screen points from the bottom; PixelToRay makes the same flip the
// other way.
Vec2 Camera::WorldToPixel(Vec3 world) const {
    const Vec3 s = WorldToScreenPoint(world);
    return {s.x, ScreenSize().y - s.y};
}

Ray Camera::PixelToRay(Vec2 pixel) const {
    return ScreenPointToRay({pixel.x, ScreenSize().y - pixel.y});
}

// Returns null when the ray hits nothing. Hits closer than the near distance are passed over.
QuadRenderer* Camera::PickAtPixel(Vec2 pixel) const {
    const Ray ray = PixelToRay(pixel);
    QuadRenderer* best = nullptr;
    float bestDistance = 0;
    for (Component* c : GetRuntime().Components()) {
        auto* q = dynamic_cast<QuadRenderer*>(c);
        if (!q || !IsDrawnBy(*q, _cullingMask)) continue;
        float distance = 0;
        if (!q->Raycast(ray.origin, ray.direction, distance) || distance < _near) continue;
        // Nearest wins; at the same distance the one drawn later (higher order) is in front.
        if (!best || distance < bestDistance - 1e-7f ||
            (std::fabs(distance - bestDistance) <= 1e-7f && q->SortingOrder() > best->SortingOrder())) {
            best = q;
            bestDistance = distance;
        }
    }
    return best;
}

// The first match in the runtime's component order wins; null when there is none. A camera being
// destroyed is skipped even if it is still enabled.
Camera* Camera::Main(const Runtime& runtime) {
    for (Component* c : runtime.Components()) {
        auto* camera = dynamic_cast<Camera*>(c);
        if (camera && camera->IsActiveAndEnabled() && !camera->IsDestroying() &&
            camera->GetNode().CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

void Camera::Flush(RenderContext& context, Texture* texture) {
    if (!_vertices.empty() && texture && texture->Get() && context.digest) {
        context.digest->AddTexture(texture->Get());
        context.digest->Add(_vertices.data(), _vertices.size() * sizeof(SDL_Vertex));
        context.digest->Add(_indices.data(), _indices.size() * sizeof(int));
        ++_lastBatches;
    } else if (!_vertices.empty() && texture && texture->Get()) {
        SDL_RendererInfo info;
        const bool software =
            SDL_GetRendererInfo(context.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        if (software && std::max(texture->Width(), texture->Height()) > 256) {
            // Large textures on big cells overflow the software renderer: split them (GeometryClip.h).
            static std::vector<SDL_Vertex> expanded, split;
            expanded.clear();
            split.clear();
            for (int i : _indices) expanded.push_back(_vertices[static_cast<size_t>(i)]);
            SplitForSoftware(expanded.data(), static_cast<int>(expanded.size()), texture->Width(),
                             texture->Height(), split);
            RenderSplitForSoftware(context.renderer, texture->Get(), split);
        } else {
            SDL_RenderGeometry(context.renderer, texture->Get(), _vertices.data(),
                               static_cast<int>(_vertices.size()), _indices.data(),
                               static_cast<int>(_indices.size()));
        }
        ++_lastBatches;
    }
    _vertices.clear();
    _indices.clear();
}

// Affine texture mapping over a cell whose corners lie at depths w0 < w1 strays by about
// (w1 / w0 - 1) / 4 of the cell's size. A cell's depth ratio comes from both axes (the quad's depth
// ratio along each, shared among its cells) and its size from both too: a floor seen from the front
// has no depth change across its width, yet a cell as wide as the floor bends the straight lines in
// its picture into zig-zags. The grid (at most the quad's own) grows, one row or column at a time
// where that helps more, until the error is within half a pixel; a quad parallel to the screen
// needs one cell.
void Camera::ChooseCells(const Vec4 (&corner)[4], float width, float height, int& cols, int& rows) const {
    auto screen = [&](const Vec4& c) {
        const float w = std::max(c.w, 1e-6f);
        return Vec2{c.x / w * 0.5f * width, c.y / w * 0.5f * height};
    };
    // Depth ratio and screen span between two opposite edges (corners a0-a1 against b0-b1).
    auto axis = [&](int a0, int a1, int b0, int b1, float& ratio, float& span) {
        const float wa = (corner[a0].w + corner[a1].w) * 0.5f, wb = (corner[b0].w + corner[b1].w) * 0.5f;
        const float lo = std::min(wa, wb), hi = std::max(wa, wb);
        ratio = lo > 0 ? hi / lo - 1 : -1;
        span = ((screen(corner[a0]) + screen(corner[a1])) * 0.5f - (screen(corner[b0]) + screen(corner[b1])) * 0.5f)
                   .Length();
    };
    float ru = 0, rv = 0, su = 0, sv = 0;
    axis(0, 2, 1, 3, ru, su);  // left edge against right edge
    axis(0, 1, 2, 3, rv, sv);  // top edge against bottom edge
    if (ru < 0 || rv < 0) return;  // reaches behind the eye: the whole grid
    const int maxCols = cols, maxRows = rows;
    auto error = [&](int c, int r) {
        const float cu = static_cast<float>(c), cv = static_cast<float>(r);
        return (ru / cu + rv / cv) * std::hypot(su / cu, sv / cv) / 4;
    };
    cols = rows = 1;
    while (error(cols, rows) > 0.5f && (cols < maxCols || rows < maxRows)) {
        if (cols < maxCols && (rows >= maxRows || error(cols + 1, rows) <= error(cols, rows + 1)))
            ++cols;
        else
            ++rows;
    }
}

void Camera::AddQuad(const QuadRenderer& quad, const Mat4& viewProjection, Vec3 cameraPosition, float width,
                     float height, Texture*& batchTexture, RenderContext& context) {
    const Mat4& model = quad.GetNode().WorldMatrix();
    const Vec3 normal = model.TransformVector({0, 1, 0});
    const bool facing = Dot(normal, cameraPosition - model.Translation()) > 0;
    const Sprite* sprite = nullptr;
    bool flipX = false, flipY = false;
    if (facing) {
        sprite = &quad.Front();
        flipX = quad.FrontFlipX();
        flipY = quad.FrontFlipY();
    } else if (quad.Back().Valid()) {
        sprite = &quad.Back();
        flipX = !quad.BackFlipX();  // seen from behind: run u the other way so the back is not mirrored
        flipY = quad.BackFlipY();
    } else if (quad.TwoSided()) {
        sprite = &quad.Front();
        flipX = quad.FrontFlipX();
        flipY = quad.FrontFlipY();
    }
    if (!sprite || !sprite->Valid() || !sprite->texture->Get()) return;

    const Mat4 mvp = viewProjection * model;
    const Vec2 size = quad.Size();
    Vec4 corner[4];  // (-x,+z), (+x,+z), (-x,-z), (+x,-z)
    for (int i = 0; i < 4; ++i)
        corner[i] =
            mvp.Transform({size.x * ((i & 1) ? 0.5f : -0.5f), 0, size.y * ((i & 2) ? -0.5f : 0.5f), 1});
    auto pixel = [&](int i) {
        const float w = std::max(corner[i].w, 1e-6f);
        return Vec2{corner[i].x / w * 0.5f * width, corner[i].y / w * 0.5f * height};
    };
    // Mip level from the shrink of the two sides, as the texture's MipChoice says.
    const float across = ((pixel(1) - pixel(0)).Length() + (pixel(3) - pixel(2)).Length()) * 0.5f;
    const float along = ((pixel(2) - pixel(0)).Length() + (pixel(3) - pixel(1)).Length()) * 0.5f;
    Texture* texture = const_cast<Texture*>(&sprite->texture->ForMinification(
        sprite->rect.width / std::max(across, 1e-3f), sprite->rect.height / std::max(along, 1e-3f)));
    if (!texture->Get()) return;
    if (texture != batchTexture) {
        Flush(context, batchTexture);
        batchTexture = texture;
    }

    const Rect uv = sprite->Uv();
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Color tint = quad.Tint();
    const SDL_Color color{ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b), ColorByte(tint.a)};
    int cols = quad.Columns(), rows = quad.Rows();
    ChooseCells(corner, width, height, cols, rows);
    const size_t base = _vertices.size();
    for (int r = 0; r <= rows; ++r) {
        const float fr = static_cast<float>(r) / static_cast<float>(rows);
        for (int c = 0; c <= cols; ++c) {
            const float fc = static_cast<float>(c) / static_cast<float>(cols);
            const Vec4 clip = mvp.Transform({size.x * (fc - 0.5f), 0, size.y * (0.5f - fr), 1});
            if (clip.w < _near) {  // reaches behind the camera: leave the whole quad out
                _vertices.resize(base);
                return;
            }
            SDL_Vertex v;
            v.position = {(clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height};
            v.color = color;
            v.tex_coord = {Lerp(u0, u1, fc), Lerp(v0, v1, fr)};
            _vertices.push_back(v);
        }
    }
    if (cols == 1 && rows == 1 && CopyIfUpright(base, *texture, context, batchTexture)) return;
    const int b = static_cast<int>(base);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int i0 = b + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
            _indices.insert(_indices.end(), {i0, i1, i2, i1, i3, i2});
        }
    }
    ++_lastQuads;
}

// A quad that shows as an upright rectangle (flat under a camera looking straight at it) is drawn
// as a plain, possibly flipped, texture copy: exact, and far cheaper than triangles in SDL's
// software renderer. Its four vertices (from `base`) are taken back out of the batch.
bool Camera::CopyIfUpright(size_t base, Texture& drawn, RenderContext& context, Texture*& batchTexture) {
    constexpr float kEps = 0.01f;
    const SDL_Vertex tl = _vertices[base], tr = _vertices[base + 1], bl = _vertices[base + 2],
                     br = _vertices[base + 3];
    if (std::fabs(tl.position.y - tr.position.y) > kEps || std::fabs(bl.position.y - br.position.y) > kEps ||
        std::fabs(tl.position.x - bl.position.x) > kEps || std::fabs(tr.position.x - br.position.x) > kEps)
        return false;
    _vertices.resize(base);
    Flush(context, batchTexture);  // what was queued before must stay behind
    SDL_Texture* texture = drawn.Get();
    const float tw = static_cast<float>(drawn.Width()), th = static_cast<float>(drawn.Height());
    const float u0 = tl.tex_coord.x, u1 = tr.tex_coord.x, v0 = tl.tex_coord.y, v1 = bl.tex_coord.y;
    const SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * tw)),
                       static_cast<int>(std::lround(std::min(v0, v1) * th)),
                       static_cast<int>(std::lround(std::fabs(u1 - u0) * tw)),
                       static_cast<int>(std::lround(std::fabs(v1 - v0) * th))};
    const SDL_FRect dst{std::min(tl.position.x, tr.position.x), std::min(tl.position.y, bl.position.y),
                        std::fabs(tr.position.x - tl.position.x), std::fabs(bl.position.y - tl.position.y)};
    const bool flipH = (tl.position.x > tr.position.x) != (u0 > u1);
    const bool flipV = (tl.position.y > bl.position.y) != (v0 > v1);
    const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    if (context.digest) {
        context.digest->AddTexture(texture);
        context.digest->AddValue(src);
        context.digest->AddValue(dst);
        context.digest->AddValue(flip);
        context.digest->AddValue(tl.color);
    } else {
        DrawTextureCopy(context.renderer, context.scaledCopies, texture, src, dst, tl.color, flip);
    }
    ++_lastQuads;
    ++_lastCopies;
    return true;
}

// An opaque colour replaces whatever is there, so it is a clear, which renderers do without reading
// back or blending a single pixel (a full screen each frame otherwise). Under a clip rectangle, or
// translucent, it is a blended fill.
void Camera::FillBackground(RenderContext& context, Color color) {
    SDL_Renderer* renderer = context.renderer;
    const Uint8 alpha = ColorByte(color.a);
    if (context.digest) {
        context.digest->AddValue(color);
        return;
    }
    SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), alpha);
    if (alpha == 255 && !SDL_RenderIsClipEnabled(renderer))
        SDL_RenderClear(renderer);
    else
        SDL_RenderFillRect(renderer, nullptr);
}

void Camera::Draw(RenderContext& context) {
    _lastQuads = _lastBatches = _lastCopies = 0;
    if (!context.renderer || context.width <= 0 || context.height <= 0) return;
    const float width = static_cast<float>(context.width), height = static_cast<float>(context.height);
    if (_background) FillBackground(context, *_background);
    const Node& n = GetNode();
    const Vec3 position = n.Position();
    const Vec3 forward = n.Forward();
    const Mat4 viewProjection =
        Mat4::Perspective(_fieldOfView * kDegToRad, width / height, _near, _far) * ViewMatrix();

    _items.clear();
    for (Component* c : GetRuntime().Components()) {
        auto* q = dynamic_cast<QuadRenderer*>(c);
        if (!q || !IsDrawnBy(*q, _cullingMask)) continue;
        const float depth = Dot(q->GetNode().WorldMatrix().TransformPoint(q->SortPoint()) - position, forward);
        if (depth > _far) continue;
        _items.push_back({depth, q->SortingOrder(), static_cast<int>(_items.size()), q});
    }
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    Texture* batchTexture = nullptr;
    for (const Item& item : _items)
        AddQuad(*item.quad, viewProjection, position, width, height, batchTexture, context);
    Flush(context, batchTexture);
}

}  // namespace koikoi::engine

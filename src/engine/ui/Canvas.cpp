/*
 * Keeps a shared list of canvases, converts between screen pixels and a y-up space 720 units high,
 * and draws a canvas by walking its graphics. Awake enters a canvas in the list and OnDestroy
 * removes it, so pointers read from All() must not be kept past that. Draw turns each visit into a
 * clip change where one is needed, then the graphic's own DrawUi.
 */
#include "engine/ui/Canvas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/FrameDigest.h"
#include "engine/RenderContext.h"
#include "engine/Runtime.h"
#include "engine/ui/UiEvents.h"

namespace koikoi::engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake() {
    SetLayer(DrawLayer::kUi);
    SetOrder(_sortOrder);
    Registry().push_back(this);
    UiEvents::Install(GetRuntime());
}

void Canvas::OnDestroy() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    SetOrder(order);
}

bool Canvas::IsRoot() const {
    // The walk starts at the parent, so the canvas on this node does not count against itself.
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (n->GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::Size() const {
    const ScreenInfo& screen = GetRuntime().Screen();
    // Clamping to 1 avoids a division by zero when the screen reports no height.
    const float h = static_cast<float>(std::max(1, screen.height));
    return {720.0f * static_cast<float>(std::max(1, screen.width)) / h, 720.0f};
}

float Canvas::PixelsPerUnit() const { return std::max(1, GetRuntime().Screen().height) / 720.0f; }

// Y flips as well as scales: at height 1080 a unit is 1.5 pixels, so pixel y 930 becomes (1080 -
// 930) / 1.5 = 100.
Vec2 Canvas::PixelToCanvas(Vec2 pixel) const {
    const float ppu = PixelsPerUnit();
    const float h = static_cast<float>(GetRuntime().Screen().height);
    return {pixel.x / ppu, (h - pixel.y) / ppu};
}

Vec2 Canvas::CanvasToPixel(Vec2 p) const {
    const float ppu = PixelsPerUnit();
    const float h = static_cast<float>(GetRuntime().Screen().height);
    return {p.x * ppu, h - p.y * ppu};
}

void Canvas::Draw(RenderContext& context) {
    if (!context.renderer) return;
    if (!IsRoot() && !_overrideSorting) return;  // drawn by the canvas above
    UiDrawContext ui;
    ui.renderer = context.renderer;
    ui.targetHeight = static_cast<float>(context.height);
    ui.targetWidth = static_cast<float>(context.width);
    SDL_RendererInfo info;
    ui.softwareRenderer = SDL_GetRendererInfo(context.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Scaled from the target's height, not the screen's, so the layout also fits a render target
    // of another size.
    ui.pixelsPerUnit = static_cast<float>(context.height) / 720.0f;
    ui.digest = context.digest;
    ui.scaledCopies = context.scaledCopies;
    // In a digest pass the renderer's clip stays untouched; the change is recorded instead, with
    // -1 for clipping off.
    const auto setClip = [&ui](const SDL_Rect* r) {
        if (!ui.digest) {
            SDL_RenderSetClipRect(ui.renderer, r);
        } else if (r) {
            ui.digest->AddValue(*r);
        } else {
            ui.digest->AddValue(-1);
        }
    };
    bool clipOn = false;
    Rect currentClip{};
    ForEachGraphic([&](const Visit& v) {
        if (v.alpha <= 0.001f) return;
        if (v.clipped) {
            // Neighbouring graphics under the same mask share one clip call.
            if (!clipOn || !(currentClip == v.clip)) {
                const Vec2 topLeft = ui.ToPixels({v.clip.x, v.clip.y + v.clip.height});
                // The position is truncated but the size rounded: 100.6 gives 100 as a position
                // and 101 as a size.
                SDL_Rect r{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                           static_cast<int>(v.clip.width * ui.pixelsPerUnit + 0.5f),
                           static_cast<int>(v.clip.height * ui.pixelsPerUnit + 0.5f)};
                setClip(&r);
                clipOn = true;
                currentClip = v.clip;
            }
        } else if (clipOn) {
            setClip(nullptr);
            clipOn = false;
        }
        v.graphic->DrawUi(ui, v.toCanvas, v.localRect, v.alpha);
    });
    // The clip belongs to the renderer, so one left on by a masked last graphic would cut off
    // whatever is drawn next.
    if (clipOn) setClip(nullptr);
}

}  // namespace koikoi::engine

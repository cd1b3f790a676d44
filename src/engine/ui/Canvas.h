// A UI canvas: the root of a tree of RectTransform nodes, drawn on the UI layer after the 3D world.
//
// The canvas is 720 reference units high and as wide as the screen's aspect makes it (a 16:9 window
// gives 1280 x 720; 21:9 gives about 1680 x 720), so layouts follow the window's shape. Graphics are
// drawn in hierarchy order (later siblings in front), canvases in order of their sort order. A canvas
// below another canvas draws with its parent unless it overrides the sorting.
#pragma once

#include <vector>

#include "engine/Drawable.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace koikoi::engine {

class CanvasGroup;

class Canvas : public Drawable {
public:
    explicit Canvas(int sortOrder = 0) : _sortOrder(sortOrder) {}

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);
    // A nested canvas that draws on its own with its own sort order.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v) { _overrideSorting = v; }
    // No canvas above it (or it draws on its own).
    bool IsRoot() const;
    // The canvas's size in reference units for the current screen.
    Vec2 Size() const;
    float PixelsPerUnit() const;
    // Canvas point of a screen pixel (origin top-left) and back.
    Vec2 PixelToCanvas(Vec2 pixel) const;
    Vec2 CanvasToPixel(Vec2 canvasPoint) const;

    void Draw(RenderContext& context) override;

    // Visits the visible graphics in draw order (used by drawing and by pointer hit tests).
    struct Visit {
        Graphic* graphic;
        Affine2 toCanvas;
        Rect localRect;
        float alpha;
        bool blocksRaycasts;
        bool interactable;
        bool clipped;  // inside a mask
        Rect clip;     // canvas units, when clipped
    };
    template <class Fn>
    void ForEachGraphic(Fn&& fn) const;

    // Every live canvas (pointer events look at them all).
    static const std::vector<Canvas*>& All();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        Affine2 toCanvas;
        Rect rect;
        float alpha;
        bool blocks;
        bool interactable;
        bool clipped;
        Rect clip;
    };
    template <class Fn>
    void VisitNode(const Node& node, const State& parent, Fn& fn, bool isRoot) const;

    int _sortOrder;
    bool _overrideSorting = false;
};

}  // namespace koikoi::engine

#include "engine/ui/CanvasVisit.inl"

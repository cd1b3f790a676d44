// A flat textured rectangle in the 3D world (a card), drawn by the cameras.
//
// The quad lies in its node's local x-z plane, centred on the node, `size.x` wide along x and
// `size.y` deep along z, with its front facing local +y. The front sprite is upright when looked
// at from +y with +z at the top (a camera looking straight down): its top edge is at +z, its left
// edge at -x. Seen from the other side, the quad shows its back sprite (unmirrored), or nothing
// without one, or the front mirrored when `twoSided` is set. Flips turn a face's sprite: both
// flips give a half turn.
//
// Cameras split the quad into up to `columns` x `rows` cells; finer cells keep the texture straight
// under a tilted camera and while the card turns (SDL interpolates texture coordinates linearly on
// screen). The camera uses fewer where the perspective allows.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace koikoi::engine {

class QuadRenderer : public Component {
public:
    QuadRenderer() = default;
    explicit QuadRenderer(Vec2 size) : _size(size) {}

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    const Sprite& Front() const { return _front; }
    void SetFront(Sprite sprite) { _front = std::move(sprite); }
    const Sprite& Back() const { return _back; }
    void SetBack(Sprite sprite) { _back = std::move(sprite); }
    void SetFrontFlip(bool x, bool y) { _frontFlipX = x, _frontFlipY = y; }
    void SetBackFlip(bool x, bool y) { _backFlipX = x, _backFlipY = y; }
    bool FrontFlipX() const { return _frontFlipX; }
    bool FrontFlipY() const { return _frontFlipY; }
    bool BackFlipX() const { return _backFlipX; }
    bool BackFlipY() const { return _backFlipY; }
    bool TwoSided() const { return _twoSided; }
    void SetTwoSided(bool twoSided) { _twoSided = twoSided; }

    // Colour multiplied into the texture; its alpha fades the quad.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    float Alpha() const { return _tint.a; }
    void SetAlpha(float alpha) { _tint.a = alpha; }

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    // Cells per side, 1 to 16 each.
    void SetSubdivision(int columns, int rows);

    // Camera culling: a camera draws the quad when its mask has this layer's bit.
    std::uint32_t LayerBit() const { return _layerBit; }
    void SetLayerBit(std::uint32_t bit) { _layerBit = bit; }
    // Drawn after quads at the same depth with a lower order.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // The point, in the node's space, whose depth orders the quad among the others (its centre by
    // default): a quad cut down to the part of a larger one that shows keeps the larger one's place.
    Vec3 SortPoint() const { return _sortPoint; }
    void SetSortPoint(Vec3 local) { _sortPoint = local; }

    // Whether the world-space ray hits the quad; `distance` is along the (normalised) direction.
    bool Raycast(Vec3 origin, Vec3 direction, float& distance) const;

private:
    Vec2 _size{1, 1};
    Sprite _front;
    Sprite _back;
    bool _frontFlipX = false, _frontFlipY = false;
    bool _backFlipX = false, _backFlipY = false;
    bool _twoSided = false;
    Color _tint = Color::White();
    int _columns = 4;
    int _rows = 6;
    std::uint32_t _layerBit = 1;
    int _sortingOrder = 0;
    Vec3 _sortPoint{0, 0, 0};
};

}  // namespace koikoi::engine

// A large print picture in its lacquer frame (detail view, the flight from and to a thumbnail, the
// print draw). Tapping it runs its click action. It can fill the screen (Maximize, portrait prints
// turned on their side) and come back (Normalize), and can turn about its vertical axis to show its
// back (the print draw).
//
// The node with this component is the one that moves and scales; the picture and frame sit on a
// child, the picture object, with an own scale of kOwnScale, so that a picture shown at one unit per
// pixel fits the detail view.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
}  // namespace engine

class Hanga : public engine::Component {
public:
    static constexpr float kOwnScale = 0.75f;
    // The frame is this much larger than the picture in both directions.
    static constexpr float kFrameMargin = 40;
    // Where the full view puts the picture, in its parent's units.
    static constexpr engine::Vec3 kFullViewPosition{0, -156, 0};
    static constexpr float kAnimationTime = 0.3f;

    engine::Ref<engine::Node> pictureObject;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Button> button;
    // True while Maximize or Normalize runs.
    bool isAnimation = false;

    static Hanga& Create(engine::Node& parent, std::string name);

    // Shows the large picture of print `no` of `rank`; a missing picture leaves the frame alone at
    // the size of a landscape print.
    void SetPicture(int rank, int no);
    int Rank() const { return _rank; }
    int No() const { return _no; }
    bool HasPicture() const { return _hasPicture; }
    engine::Vec2 PictureSize() const { return _pictureSize; }

    void SetClickCallback(std::function<void()> callback) { _clickCallback = std::move(callback); }
    void ClearClickCallback() { _clickCallback = nullptr; }
    bool HasClickCallback() const { return static_cast<bool>(_clickCallback); }
    void Click();

    // Fills the screen with the picture over kAnimationTime; nothing while animating.
    void Maximize();
    // Back to the normal view over kAnimationTime; nothing while animating.
    void Normalize();
    // Back to the normal view at once (stops a running animation).
    void ResetView();

    // The full view's scale for a picture of `size` whose scale on the canvas, apart from this node's
    // own, is `scale`, on a screen `screenWidth` units wide (720 high). Portrait pictures are turned
    // a quarter turn (`rotate`); the picture fills the height unless that would overflow the width.
    static float FullViewScale(engine::Vec2 size, engine::Vec2 scale, float screenWidth, bool& rotate);

    // Turn about the vertical axis in degrees; beyond a quarter turn the back shows.
    float Turn() const { return _turn; }
    void SetTurn(float degrees);

protected:
    void LateUpdate() override;

private:
    // The picture object's scale times the scales of this node's ancestors up to the canvas.
    engine::Vec2 ScaleApartFromOwn() const;
    float ScreenWidth() const;
    void ApplyTurn();

    int _rank = 0;
    int _no = 0;
    bool _hasPicture = false;
    engine::Vec2 _pictureSize{1024, 683};
    std::function<void()> _clickCallback;
    float _turn = 0;
};

}  // namespace koikoi

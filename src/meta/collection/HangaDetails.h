// The detail view of the collection: a collected print large in its frame with its title, artist
// and year. The picture flies in from its thumbnail and back; swiping left and right goes through
// the collected prints of the rank (wrapping round at both ends); tapping the picture toggles the
// full view.
//
// The three pictures (previous, current, next) are the pages of a three-page paging view that rests
// on its middle page; after each swipe the view jumps back to the middle with the pictures moved on.
#pragma once

#include <array>
#include <vector>

#include "data/HangaMasterInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "meta/collection/Hanga.h"

namespace koikoi {

namespace engine {
class Button;
class CanvasGroup;
class PagingScrollView;
class Text;
}  // namespace engine
class TextResize;

class HangaDetails : public engine::Component {
public:
    // Where the current picture rests, and its scale there and on a thumbnail.
    static constexpr engine::Vec3 kCentre{0, 101, 0};
    static constexpr float kCentreScale = 0.64f;
    static constexpr float kThumbnailScale = 0.2f;
    static constexpr float kFadeTime = 0.3f;

    engine::Ref<engine::CanvasGroup> infoGroup;
    engine::Ref<engine::CanvasGroup> backGroup;
    engine::Ref<engine::CanvasGroup> hangaGroup;
    engine::Ref<engine::CanvasGroup> buttonGroup;
    std::array<engine::Ref<Hanga>, 3> hanga;  // previous, current, next
    engine::Ref<Hanga> hangaMove;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> artist;
    engine::Ref<engine::Text> year;
    engine::Ref<engine::PagingScrollView> scrollSnap;
    engine::Ref<engine::Button> backButton;
    engine::Ref<TextResize> _textResize;

    // The view, hidden, filling `parent` (a canvas or a node that fills one).
    static HangaDetails& Create(engine::Node& parent);

    // The collected prints of the shown rank, in catalogue order.
    void SetCollectedList(std::vector<HangaMasterInfo> list) { _collectedList = std::move(list); }
    const std::vector<HangaMasterInfo>& CollectedList() const { return _collectedList; }

    // Opens the view at print `no` of `rank`, flying in from `position` (this view's units).
    void SetPicture(engine::Vec2 position, int rank, int no);
    // Shows the texts of the print and clears its "new" badge; nothing more for a print missing
    // from the catalogue.
    void ChangeInfo(int rank, int no);
    // Moves on by `d` prints, wrapping round the list.
    void AddIndex(int d);
    // Taps on the current picture: into or out of the full view; ignored while it animates.
    void ToggleFullView();
    // Closes the view, the picture flying back to `position` (this view's units).
    void FadeOut(engine::Vec2 position);

    bool IsShown() const;
    bool IsMaximized() const { return _maximize; }
    // Between SetPicture and the end of its flight.
    bool IsOpening() const { return _opening; }
    // Between FadeOut and the view being hidden.
    bool IsClosing() const { return _closing; }
    int Index() const { return _index; }
    // The print shown now; null when the list is empty.
    const HangaMasterInfo* Current() const;
    // This view's point for a canvas point.
    engine::Vec2 CanvasToLocal(engine::Vec2 canvasPoint) const;

private:
    void ShowPictures();
    void OnSnapFinished(int page);
    void PlaceInfo();
    void FadeGroup(engine::CanvasGroup* group, float to);
    void Fly(Hanga& hanga, engine::Vec3 to, float scale);

    std::vector<HangaMasterInfo> _collectedList;
    engine::Vec2 _position;
    bool _maximize = false;
    bool _opening = false;
    bool _closing = false;
    int _index = 0;
    int _rank = 0;
    // Counts openings and closings, so that a delayed step of an earlier one does nothing.
    int _generation = 0;
    engine::Ref<engine::Node> _infoBlock;
};

}  // namespace koikoi

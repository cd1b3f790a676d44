// The collection screen ("Collection"): the prints of the catalogue rank by rank as pages of
// thumbnails, collected ones with their picture (and a "new" badge until opened), the others as
// empty frames; page dots and arrows; the detail view of a tapped print. It opens at the rank and
// page asked for with SetStartPosition (after a print draw), else at the highest rank with a
// collected print.
#pragma once

#include <array>
#include <vector>

#include "data/HangaMasterInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi {

namespace engine {
class Button;
class Image;
class PagingScrollView;
class Text;
}  // namespace engine
class CollectionElement;
class HangaDetails;
class HangaThumbnail;
class RankToggle;

class CollectionController : public engine::Component {
public:
    static constexpr engine::Color kColorWhite{1, 1, 1, 0.7f};
    static constexpr engine::Color kColorGray{0.5f, 0.5f, 0.5f, 0.7f};
    static constexpr float kIndicatorY = 0;  // in the indicator row, which sits where every paged screen has its dots
    static constexpr float kIndicatorPitch = 30;
    // The pages are laid out for a screen this wide and shrink on narrower ones.
    static constexpr float kPageWidth = 1280;

    // Scene references (index rank - 1: B, A, S).
    std::array<engine::Ref<engine::PagingScrollView>, 3> scrollSnap;
    engine::Ref<HangaDetails> details;
    engine::Ref<engine::Node> indicatorCanvas;
    engine::Ref<engine::Button> arrowRight;
    engine::Ref<engine::Button> arrowLeft;
    engine::Ref<engine::Node> backButton;
    engine::Ref<engine::Node> detailBackButton;
    engine::Ref<engine::Node> toggleGroup;
    std::array<engine::Ref<RankToggle>, 3> toggle;
    engine::Ref<engine::Text> hangaCount;
    // Nodes scaled with the pages on narrow screens (the header, the arrows and dots).
    std::vector<engine::Ref<engine::Node>> scaledNodes;

    // The rank and page (from 1) the next visit opens at; (-1, -1) for the default.
    static void SetStartPosition(int rank, int page);
    static int StartRank();
    static int StartPage();

    void ChangeRank(int rank);
    int Rank() const { return _rank; }
    // The page view of a rank; null for other ranks.
    engine::PagingScrollView* PageView(int rank) const;
    // The pages of a rank built so far (none before its first visit).
    const std::vector<engine::Ref<CollectionElement>>& Pages(int rank) const;
    const std::vector<engine::Ref<engine::Image>>& Indicators(int rank) const;
    const std::vector<HangaMasterInfo>& CollectedList() const { return _collectedList; }
    int NowPage() const { return _nowPage; }
    // The thumbnail hidden while its print is open.
    HangaThumbnail* OpenThumbnail() const;
    // The scale of the pages for the screen's width.
    float PageScale() const;

    // Button actions.
    void OnClickBack();
    void OnClickArrowLeft();
    void OnClickArrowRight();
    void OnClickBackDetails();
    // The back key: out of the full view, out of the detail view, else back to the title.
    void OnBackKey();
    // Opens the detail view at a collected thumbnail (what tapping it does).
    void OpenPrint(HangaThumbnail& thumbnail);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BuildPages(int rank);
    void UpdateIndicators();
    void ApplyPageScale();
    engine::Vec2 DetailPointOf(const HangaThumbnail& thumbnail) const;

    int _rank = 3;
    int _nowPage = -1;
    std::vector<HangaMasterInfo> _collectedList;
    engine::Ref<HangaThumbnail> _hangaThumbnail;
    std::array<std::vector<engine::Ref<CollectionElement>>, 3> _pages;
    std::array<std::vector<engine::Ref<engine::Image>>, 3> _indicators;
    std::array<bool, 3> _built{};
    float _appliedScale = -1;

    static int _collectionRank;
    static int _collectionPage;
};

}  // namespace koikoi

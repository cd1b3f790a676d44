/*
 * Drives the collection screen from opening to leaving. Start settles the rank and calls
 * ChangeRank, which builds that rank's pages on its first visit; Update then keeps scale, dots and
 * arrows in step with the pager. A tapped thumbnail leads to OpenPrint, which hides it and hands
 * over to the detail view, and OnClickBackDetails returns to the page of the print shown last.
 * Ranks and catalogue pages count from 1, array slots and pager pages from 0, so each crossing
 * subtracts one.
 */
#include "meta/collection/CollectionController.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "data/MasterDataManager.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageKeys.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "frame/UiKit.h"
#include "frame/help/PageDots.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/HangaDetails.h"
#include "meta/collection/HangaThumbnail.h"
#include "meta/collection/RankToggle.h"

namespace koikoi {

// -1 means nothing was asked for: Start then picks the rank itself and leaves the pager where it
// is.
int CollectionController::_collectionRank = -1;
int CollectionController::_collectionPage = -1;

namespace {

constexpr float kThumbnailReturn = 0.3f;
constexpr engine::Vec2 kDotSize{20, 20};

bool ValidRank(int rank) {
    return rank >= 1 && rank <= 3;
}
// Clamps before subtracting, so a rank outside 1 to 3 still gives a usable index: 0 gives slot 0
// and 7 gives slot 2. Code that must refuse such a rank tests ValidRank first.
size_t Slot(int rank) {
    return static_cast<size_t>(std::clamp(rank, 1, 3) - 1);
}

// Shifts relative to the present position, so a second call on the same node would add up. A null
// node is skipped.
void MoveBy(engine::Node* node, engine::Vec2 delta) {
    if (!node) return;
    const engine::Vec3 p = node->LocalPosition();
    node->SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
}

}  // namespace

void CollectionController::SetStartPosition(int rank, int page) {
    _collectionRank = rank;
    _collectionPage = page;
}

int CollectionController::StartRank() {
    return _collectionRank;
}
int CollectionController::StartPage() {
    return _collectionPage;
}

// Null as well when the scene set no pager for the rank, so callers test the result even for a
// valid rank.
engine::PagingScrollView* CollectionController::PageView(int rank) const {
    return ValidRank(rank) ? scrollSnap[Slot(rank)].Get() : nullptr;
}

const std::vector<engine::Ref<CollectionElement>>& CollectionController::Pages(int rank) const {
    return _pages[Slot(rank)];
}

const std::vector<engine::Ref<engine::Image>>& CollectionController::Indicators(int rank) const {
    return _indicators[Slot(rank)];
}

HangaThumbnail* CollectionController::OpenThumbnail() const {
    return _hangaThumbnail.Get();
}

// The safe area's insets move the buttons at the edges inwards, each by the inset at its side.
void CollectionController::Awake() {
    const engine::ScreenInfo& screen = GetRuntime().Screen();
    // Dividing by the reference scale turns screen pixels into canvas units: an inset of 88 at
    // scale 2 moves a button by 44. The fallback of 1 avoids a division by zero.
    const float canvasScale = screen.ReferenceScale() > 0 ? screen.ReferenceScale() : 1;
    const float left = static_cast<float>(screen.safeArea.left) / canvasScale;
    const float right = static_cast<float>(screen.safeArea.right) / canvasScale;
    const float top = static_cast<float>(screen.safeArea.top) / canvasScale;
    MoveBy(backButton.Get(), {left, -top});
    MoveBy(detailBackButton.Get(), {left, -top});
    MoveBy(toggleGroup.Get(), {-right, -top});
    // Moves the parent, since the label beside the number hangs from the same node and has to move
    // along.
    if (engine::Text* count = hangaCount.Get()) MoveBy(count->GetNode().Parent(), {left, -top});
}

void CollectionController::Start() {
    _rank = 3;
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
    int rank = _collectionRank;
    // Tries the ranks from 3 down and stops at the first with a collected print; with an empty
    // collection it stays at 3.
    if (rank == -1) {
        const CollectionSaveData& collection = SaveDataManager::Instance().CollectionData();
        rank = 3;
        for (const int r : {3, 2, 1}) {
            if (!collection.GetCollectedList(r).empty()) {
                rank = r;
                break;
            }
        }
    }
    if (!ValidRank(rank)) rank = 3;
    ApplyPageScale();
    ChangeRank(rank);
    // Has to follow ChangeRank, which builds the pages the pager is to turn to. A stored page 4
    // becomes pager page 3.
    if (_collectionRank != -1 && _collectionPage != -1)
        if (engine::PagingScrollView* pager = PageView(rank)) pager->GoToPage(_collectionPage - 1, false);
    if (RankToggle* t = toggle[Slot(rank)].Get()) t->SetIsOn(true);
}

// Shows one rank's pager, dots and toggle and switches off those of the other two. Both Start and
// the rank toggles come through here; an invalid rank changes nothing.
void CollectionController::ChangeRank(int rank) {
    if (!ValidRank(rank)) return;
    _rank = rank;
    // Forgets the page last painted, so UpdateIndicators repaints even if the new rank stands at
    // the same page index as the old one.
    _nowPage = -1;
    for (int r = 1; r <= 3; ++r) {
        if (engine::PagingScrollView* pager = PageView(r)) pager->GetNode().SetActive(r == rank);
        for (const auto& dot : _indicators[Slot(r)])
            if (engine::Image* image = dot.Get()) image->GetNode().SetActive(r == rank);
        if (RankToggle* t = toggle[Slot(r)].Get()) t->SetIsOn(r == rank);
    }
    // Fetched anew at each change, so the count and the detail view work from the same list for
    // the rank now shown.
    _collectedList = SaveDataManager::Instance().CollectionData().GetCollectedList(rank);
    if (HangaDetails* d = details.Get()) d->SetCollectedList(_collectedList);
    const size_t total = MasterDataManager::Instance().HangaDataBase().GetRankList(rank).size();
    if (engine::Text* count = hangaCount.Get())
        count->SetText(Format("{0}/{1}", _collectedList.size(), total));
    // Pages stay in place when the rank is left; building again on a later visit would add every
    // page and dot twice.
    if (_built[Slot(rank)]) return;
    _built[Slot(rank)] = true;
    BuildPages(rank);
}

// Asks the catalogue for pages 1, 2, 3 and so on until one comes back empty, so page numbers must
// run without a gap. Lists for pages 1 to 3 and none for 4 give three pages and three dots.
// Without a dot row the pages are still built.
void CollectionController::BuildPages(int rank) {
    engine::PagingScrollView* pager = PageView(rank);
    engine::RectTransform* content = pager ? pager->Content() : nullptr;
    if (!pager || !content) return;
    const HangaDataBase& catalogue = MasterDataManager::Instance().HangaDataBase();
    const float scale = PageScale();
    auto& pages = _pages[Slot(rank)];
    engine::Ref<CollectionController> self = this;
    for (int p = 1;; ++p) {
        const std::vector<HangaMasterInfo> list = catalogue.GetPageList(rank, p);
        if (list.empty()) break;
        CollectionElement& page = CollectionElement::Create(content->GetNode());
        page.GetNode().SetName(Format("Page{0}", p));
        page.SetPicture(list);
        page.GetNode().SetLocalScale({scale, scale, 1});
        pager->AddPage(page.GetNode());
        page.SetClickCallback([self](HangaThumbnail& thumbnail) {
            if (self) self->OpenPrint(thumbnail);
        });
        pages.emplace_back(&page);
    }
    engine::Node* dotsParent = indicatorCanvas.Get();
    if (!dotsParent) return;
    const int count = static_cast<int>(pages.size());
    auto& dots = _indicators[Slot(rank)];
    for (int j = 0; j < count; ++j) {
        engine::Node& dot = dotsParent->CreateChild(Format("Dot{0}_{1}", rank, j + 1));
        // Centres the row on x = 0, 15 being half the pitch: three dots land at -30, 0 and 30,
        // four at -45, -15, 15 and 45.
        engine::RectTransform::Of(dot).Size(kDotSize).Position(
            {15 - 15 * static_cast<float>(count) + kIndicatorPitch * static_cast<float>(j), kIndicatorY});
        engine::Image& image = UiKit::AddImage(dot, "Sprites/UI/Widgets/page_dot");
        image.color = kColorGray;
        image.raycastTarget = false;
        dot.SetActive(rank == _rank);
        dots.emplace_back(&image);
    }
}

// Falls back from a canvas above this node to one found in the scene, then to a width worked out
// from a height of 720. The result is capped at 1: a width of 960 gives 0.75, and 1600 gives 1.
float CollectionController::PageScale() const {
    const auto* canvas = GetNode().GetComponentInParent<engine::Canvas>();
    if (!canvas) canvas = GetRuntime().FindObjectOfType<engine::Canvas>();
    const float width = canvas ? canvas->Size().x : 720 * GetRuntime().Screen().Aspect();
    return std::min(1.0f, width / kPageWidth);
}

// Narrow screens (4:3) show the pages, the header and the arrows a little smaller.
void CollectionController::ApplyPageScale() {
    const float scale = PageScale();
    // Update calls this every frame, so an unchanged scale ends it here. _appliedScale starts at
    // -1, which lets the first call through.
    if (scale == _appliedScale) return;
    _appliedScale = scale;
    for (const auto& pages : _pages)
        for (const auto& page : pages)
            if (CollectionElement* p = page.Get()) p->GetNode().SetLocalScale({scale, scale, 1});
    for (const auto& node : scaledNodes)
        if (engine::Node* n = node.Get()) n->SetLocalScale({scale, scale, 1});
    // The dots and arrows at the places of every paged screen (their parent is scaled).
    const auto* canvas = GetNode().GetComponentInParent<engine::Canvas>();
    const engine::ScreenInfo& screen = GetRuntime().Screen();
    const float canvasScale = screen.ReferenceScale() > 0 ? screen.ReferenceScale() : 1;
    // Takes the larger of the two side insets, so both arrows keep the same distance from the
    // centre.
    const float inset = static_cast<float>(std::max(screen.safeArea.left, screen.safeArea.right)) / canvasScale;
    // Dividing by the scale cancels that of the parent: at 0.75, a target of 450 is stored as 600,
    // and 600 x 0.75 is 450 again.
    const float arrowX = PageDots::ArrowX(canvas ? canvas->Size().x : 720 * screen.Aspect(), inset) / scale;
    if (engine::Button* arrow = arrowLeft.Get()) arrow->GetNode().SetLocalPosition({-arrowX, PageDots::kArrowY / scale, 0});
    if (engine::Button* arrow = arrowRight.Get()) arrow->GetNode().SetLocalPosition({arrowX, PageDots::kArrowY / scale, 0});
    if (engine::Node* dots = indicatorCanvas.Get()) dots->SetLocalPosition({0, PageDots::kDotsY / scale, 0});
}

// Keys come first, so that a page turn they cause can reach the dots and arrows in the same frame.
void CollectionController::Update() {
    if (engine::PagingScrollView* pager = PageView(_rank)) engine::StepPagesByKeys(GetRuntime(), *pager);
    ApplyPageScale();
    UpdateIndicators();
}

void CollectionController::UpdateIndicators() {
    engine::PagingScrollView* pager = PageView(_rank);
    if (!pager) return;
    const int current = pager->CurrentPage();
    if (current == _nowPage) return;
    _nowPage = current;
    const auto& dots = _indicators[Slot(_rank)];
    for (size_t j = 0; j < dots.size(); ++j)
        if (engine::Image* image = dots[j].Get())
            image->color = static_cast<int>(j) == current ? kColorWhite : kColorGray;
    // With five pages the right arrow goes at index 4 and the left one at index 0; a single page
    // shows neither.
    const int last = pager->PageCount() - 1;
    if (engine::Button* arrow = arrowLeft.Get()) arrow->GetNode().SetActive(current > 0);
    if (engine::Button* arrow = arrowRight.Get()) arrow->GetNode().SetActive(current < last);
}

void CollectionController::OnClickArrowLeft() {
    if (engine::PagingScrollView* pager = PageView(_rank)) pager->PreviousPage();
}

void CollectionController::OnClickArrowRight() {
    if (engine::PagingScrollView* pager = PageView(_rank)) pager->NextPage();
}

void CollectionController::OnClickBack() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::OkButton);
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionSceneCore(std::string(SceneName::Top));
}

// Goes from the thumbnail's origin through canvas space into the detail view's own space, giving
// the point a print grows from or shrinks to.
engine::Vec2 CollectionController::DetailPointOf(const HangaThumbnail& thumbnail) const {
    const engine::Vec2 canvasPoint =
        engine::RectTransform::Of(thumbnail.GetNode()).LocalToCanvas().Apply({0, 0});
    const HangaDetails* d = details.Get();
    return d ? d->CanvasToLocal(canvasPoint) : canvasPoint;
}

void CollectionController::OpenPrint(HangaThumbnail& thumbnail) {
    HangaDetails* d = details.Get();
    // Ignoring taps while a print is shown keeps _hangaThumbnail on the one hidden thumbnail;
    // replacing it would leave the first hidden.
    if (!d || d->IsShown()) return;
    thumbnail.GetNode().SetActive(false);
    _hangaThumbnail = &thumbnail;
    d->SetPicture(DetailPointOf(thumbnail), thumbnail.Rank(), thumbnail.No());
    Log::Info(Format("rank{0} no{1}", thumbnail.Rank(), thumbnail.No()));
}

// The print on show may no longer be the one that was tapped. The thumbnail hidden at opening is
// therefore restored first, then the one matching the current print is looked up by File and
// hidden while the view closes onto it.
void CollectionController::OnClickBackDetails() {
    HangaDetails* d = details.Get();
    if (!d || !d->IsShown() || d->IsClosing()) return;
    if (HangaThumbnail* shown = _hangaThumbnail.Get()) shown->GetNode().SetActive(true);
    const HangaMasterInfo* current = d->Current();
    HangaThumbnail* found = nullptr;
    for (const auto& page : _pages[Slot(_rank)]) {
        CollectionElement* element = page.Get();
        if (!element) continue;
        // Stops searching after the first match, but the loop runs on because the badges of every
        // page need refreshing.
        if (!found && current)
            if (HangaThumbnail* t = element->Find(current->File)) {
                t->GetNode().SetActive(false);
                found = t;
            }
        element->UpdateBadge();
    }
    _hangaThumbnail = found;
    // Brings the thumbnail back after the delay, when the closing print has had time to reach it.
    // The callback tests its Ref, as the thumbnail may be gone by then.
    engine::Ref<HangaThumbnail> hidden = found;
    GetRuntime()
        .Tweens()
        .DelayedCall(kThumbnailReturn,
                     [hidden] {
                         if (hidden) hidden->GetNode().SetActive(true);
                     })
        .SetLink(this);
    // Turns the page before DetailPointOf measures below, so the print closes towards the
    // thumbnail's place on the page now in view.
    if (current)
        if (engine::PagingScrollView* pager = PageView(_rank)) pager->GoToPage(current->Page - 1, false);
    // With no matching thumbnail the view closes towards its own origin.
    d->FadeOut(found ? DetailPointOf(*found) : engine::Vec2{0, 0});
}

void CollectionController::OnBackKey() {
    if (HangaDetails* d = details.Get(); d && d->IsShown()) {
        // Swallows the key during the opening and closing animation; falling through would leave
        // the whole screen.
        if (d->IsClosing() || d->IsOpening()) return;
        if (d->IsMaximized())
            d->ToggleFullView();
        else
            OnClickBackDetails();
        return;
    }
    OnClickBack();
}

}  // namespace koikoi

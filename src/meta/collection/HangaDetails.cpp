/*
 * Runs the detail view as one node tree that stays built and is switched on and off. SetPicture
 * picks the list index, sends a separate moving picture from the thumbnail to the centre and then
 * swaps it for the paged pictures; FadeOut plays this the other way and hides the root. In
 * between, a finished swipe goes through OnSnapFinished to AddIndex, which refills the three pages
 * and the texts. The list has to be set before opening, since paging and the return flight read
 * it. Opening and closing share a generation counter that makes the delayed end of an overtaken
 * one do nothing.
 */
#include "meta/collection/HangaDetails.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GroupFade.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"
#include "frame/help/ScreenChrome.h"
#include "meta/collection/HangaInfoLines.h"
#include "meta/collection/HangaInfoText.h"

namespace koikoi {

namespace {

constexpr engine::Color kBackColor{0.03f, 0.04f, 0.09f, 0.94f};
// Space kept free beside the title on either side.
constexpr float kTitleMargin = 80;
constexpr float kTitleMaxWidth = 1100;

// Gives a layer its own full-size node and CanvasGroup, so that backdrop, pictures, texts and
// buttons can fade and take input separately.
engine::CanvasGroup& AddGroup(engine::Node& parent, std::string name) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Fill();
    return node.AddComponent<engine::CanvasGroup>();
}

}  // namespace

HangaDetails& HangaDetails::Create(engine::Node& parent) {
    engine::Node& root = parent.CreateChild("HangaDetails");
    engine::RectTransform::Of(root).Fill();
    auto& details = root.AddComponent<HangaDetails>();
    // The listener below holds this Ref and tests it before use, instead of relying on a bare
    // reference to the view.
    engine::Ref<HangaDetails> self = &details;

    engine::CanvasGroup& back = AddGroup(root, "Back");
    engine::Image& backImage = back.GetNode().AddComponent<engine::Image>();
    backImage.color = kBackColor;  // also keeps taps away from the pages below
    details.backGroup = &back;

    engine::CanvasGroup& pictures = AddGroup(root, "Pictures");
    details.hangaGroup = &pictures;
    engine::Node& swipe = pictures.GetNode().CreateChild("Swipe");
    engine::RectTransform::Of(swipe).Fill();
    engine::Image& swipeArea = swipe.AddComponent<engine::Image>();
    swipeArea.color = engine::Color::Clear();  // catches drags anywhere on the screen
    auto& pager = swipe.AddComponent<engine::PagingScrollView>();
    engine::Node& content = swipe.CreateChild("Content");
    pager.SetContent(&engine::RectTransform::Of(content));
    for (size_t i = 0; i < details.hanga.size(); ++i) {
        engine::Node& page = content.CreateChild("Page" + std::to_string(i));
        pager.AddPage(page);
        // The slot carries the resting place and scale, leaving the picture's own node free for
        // the full view's movement. That is why Hanga::kFullViewPosition is in slot units: -156 *
        // 0.64 is about -100, which takes the picture from 101 to about 1, nearly mid-screen.
        engine::Node& slot = page.CreateChild("Slot");
        engine::RectTransform::Of(slot).Position({kCentre.x, kCentre.y});
        slot.SetLocalScale({kCentreScale, kCentreScale, 1});
        details.hanga[i] = &Hanga::Create(slot, "Hanga");
    }
    pager.onSnapFinished.AddListener([self](int page) {
        if (self) self->OnSnapFinished(page);
    });
    details.scrollSnap = &pager;

    Hanga& move = Hanga::Create(root, "HangaMove");
    // The moving picture is for show during a flight and must not react to taps. It has no slot,
    // so its own node gets the centre position and scale.
    if (move.button) move.button->interactable = false;
    move.GetNode().SetActive(false);
    details.hangaMove = &move;

    MessageManager& messages = MessageManager::Instance();
    engine::CanvasGroup& info = AddGroup(root, "Info");
    details.infoGroup = &info;
    engine::Node& block = info.GetNode().CreateChild("Block");
    // A block without size is just an origin for the lines; PlaceInfo moves it and the three lines
    // follow.
    engine::RectTransform::Of(block).Size({0, 0});
    details._infoBlock = &block;
    // In Layout's order: title 30 below the block's origin at size 30, artist 74 and year 106
    // below at size 22. The title width is a start value that ChangeInfo narrows to the canvas.
    const HangaInfoLines lines = HangaInfoLines::Add(block, {-30, 30, -74, -106, 22, kTitleMaxWidth});
    details.title = lines.title;
    details.artist = lines.artist;
    details.year = lines.year;
    details._textResize = lines.titleFit;
    engine::Node& hint = info.GetNode().CreateChild("Hint");
    // Above the banner strip at the bottom (and so above a phone's bottom inset).
    engine::RectTransform::Of(hint).Anchor({0.5f, 0}).Size({1200, 30}).Position({0, 100});
    engine::Text& hintText = hint.AddComponent<engine::Text>(messages.Get("collection_detail_hint"), 18);
    hintText.color = engine::Color{1, 1, 1, 0.55f};
    hintText.raycastTarget = false;

    engine::CanvasGroup& buttons = AddGroup(root, "Buttons");
    details.buttonGroup = &buttons;
    engine::Button& backButton = ScreenChrome::AddIconButton(buttons.GetNode(), "DetailBackButton", "back");
    engine::RectTransform::Of(backButton.GetNode()).Anchor({0, 1}).Position(ScreenChrome::kBackButtonPosition);
    details.backButton = &backButton;

    root.SetActive(false);
    return details;
}

// Stays true through the closing flight, because the root is switched off at its end.
bool HangaDetails::IsShown() const {
    return GetNode().ActiveSelf();
}

// The index is clamped because SetCollectedList replaces the list without touching it: index 4
// with a new list of three gives the last entry, 2. The pointer goes into the list, so it must not
// be kept across SetCollectedList.
const HangaMasterInfo* HangaDetails::Current() const {
    if (_collectedList.empty()) return nullptr;
    return &_collectedList[static_cast<size_t>(
        std::clamp(_index, 0, static_cast<int>(_collectedList.size()) - 1))];
}

// A transform that cannot be inverted, such as one scaled to zero, gives the point back unchanged.
engine::Vec2 HangaDetails::CanvasToLocal(engine::Vec2 canvasPoint) const {
    engine::Affine2 inverse;
    if (!engine::RectTransform::Of(GetNode()).LocalToCanvas().Invert(inverse)) return canvasPoint;
    return inverse.Apply(canvasPoint);
}

// Replaces the group's running fade, so that two tweens don't pull its alpha to different ends.
// SetTarget is what lets the next Kill(group) find this one.
void HangaDetails::FadeGroup(engine::CanvasGroup* group, float to) {
    if (!group) return;
    engine::TweenManager& tweens = GetRuntime().Tweens();
    tweens.Kill(group);
    engine::TweenAlpha(tweens, *group, to, kFadeTime).SetTarget(group);
}

// Starts from where the node stands, so callers set its position and scale first. Both tweens last
// kFadeTime, the same time after which the delayed calls hide the moving picture.
void HangaDetails::Fly(Hanga& move, engine::Vec3 to, float scale) {
    engine::TweenManager& tweens = GetRuntime().Tweens();
    engine::Node& node = move.GetNode();
    tweens.Kill(&node);
    tweens.LocalMove(node, to, kFadeTime);
    tweens.Scale(node, {scale, scale, 1}, kFadeTime);
}

void HangaDetails::SetPicture(engine::Vec2 position, int rank, int no) {
    // Makes the delayed step of an earlier opening or closing stale; without it, reopening during
    // a closing flight would end with the view hidden.
    const int generation = ++_generation;
    _rank = rank;
    // Compares the print number alone, which is enough as the list holds a single rank. A print
    // that is not in the list falls back to index 0.
    const auto it = std::find_if(_collectedList.begin(), _collectedList.end(),
                                 [no](const HangaMasterInfo& info) { return info.File == no; });
    _index = it == _collectedList.end() ? 0 : static_cast<int>(it - _collectedList.begin());
    _position = position;
    GetNode().SetActive(true);
    _opening = true;
    _closing = false;

    ChangeInfo(rank, no);

    for (engine::CanvasGroup* group : {infoGroup.Get(), backGroup.Get()}) {
        if (!group) continue;
        group->alpha = 0;
        FadeGroup(group, 1);
    }
    // The pages stay invisible during the flight, otherwise the centre picture would already be
    // seen at its goal. The kill comes first so that no older fade raises the alpha again.
    if (engine::CanvasGroup* group = hangaGroup.Get()) {
        GetRuntime().Tweens().Kill(group);
        group->alpha = 0;
    }
    if (engine::PagingScrollView* pager = scrollSnap.Get()) {
        pager->interactable = true;
        pager->GoToPage(1, false);
    }

    // The centre may still be enlarged or have a tap action from before; both are cleared, and the
    // action returns when the flight has ended.
    if (Hanga* centre = hanga[1].Get()) {
        centre->ResetView();
        centre->ClearClickCallback();
        centre->SetPicture(rank, no);
    }
    if (Hanga* move = hangaMove.Get()) {
        move->GetNode().SetActive(true);
        move->SetPicture(rank, no);
        move->GetNode().SetLocalPosition({position.x, position.y, 0});
        move->GetNode().SetLocalScale({kThumbnailScale, kThumbnailScale, 1});
        Fly(*move, kCentre, kCentreScale);
    }
    ShowPictures();

    engine::Ref<HangaDetails> self = this;
    GetRuntime()
        .Tweens()
        .DelayedCall(kFadeTime,
                     [self, generation] {
                         // Runs as the flight ends: the pages appear and the moving picture goes
                         // in the same step, at the same place and scale, so the swap doesn't
                         // show.
                         if (!self || self->_generation != generation) return;
                         self->_opening = false;
                         if (engine::CanvasGroup* group = self->hangaGroup.Get()) group->alpha = 1;
                         if (Hanga* move = self->hangaMove.Get()) move->GetNode().SetActive(false);
                         if (Hanga* centre = self->hanga[1].Get())
                             centre->SetClickCallback([self] {
                                 if (self) self->ToggleFullView();
                             });
                     })
        .SetLink(this);
}

// Page i gets the entry at _index + i - 1, wrapped. With five prints and index 0 the pages show
// entries 4, 0 and 1; with a single print all three show it.
void HangaDetails::ShowPictures() {
    const int count = static_cast<int>(_collectedList.size());
    if (count == 0) return;
    for (int i = 0; i < 3; ++i) {
        Hanga* picture = hanga[static_cast<size_t>(i)].Get();
        if (!picture) continue;
        const HangaMasterInfo& info =
            _collectedList[static_cast<size_t>(((_index + i - 1) % count + count) % count)];
        // Skips pages that already have the right print, which saves loading the picture again.
        if (picture->Rank() != info.Rank || picture->No() != info.File)
            picture->SetPicture(info.Rank, info.File);
    }
}

void HangaDetails::ChangeInfo(int rank, int no) {
    SaveDataManager::Instance().CollectionData().SetNewBadge(rank, no, false);
    const auto text = HangaInfoText::Find(rank, no);
    // The texts are placed for this print's picture: the centre page shows it first.
    if (Hanga* centre = hanga[1].Get(); centre && (centre->Rank() != rank || centre->No() != no))
        centre->SetPicture(rank, no);
    // Needs the centre picture's size, so it comes after the picture is set, and before the return
    // so that the block is placed even without texts.
    PlaceInfo();
    if (!text) return;
    if (engine::Text* t = title.Get()) t->SetText(text->title);
    if (TextResize* fit = _textResize.Get()) {
        const auto* canvas = GetNode().GetComponentInParent<engine::Canvas>();
        const float width = canvas ? canvas->Size().x : 1280;
        // A canvas 1280 wide leaves 1120, cut to 1100; one 960 wide leaves 800. The width is set
        // after the new title, and Check then fits that title to it.
        fit->maxWidth = std::clamp(width - 2 * kTitleMargin, 200.0f, kTitleMaxWidth);
        fit->Check();
    }
    if (engine::Text* t = artist.Get()) t->SetText(text->artist);
    if (engine::Text* t = year.Get()) t->SetText(text->year);
}

// The texts sit just below the current picture, which is taller for a portrait print.
void HangaDetails::PlaceInfo() {
    engine::Node* block = _infoBlock.Get();
    const Hanga* centre = hanga[1].Get();
    if (!block || !centre) return;
    // The frame's height on screen: a 683 high picture gives 723 * 0.75 * 0.64, about 347, and
    // puts the block at 101 - 173.5 - 6 = -78.5. One 1024 high puts it at about -160.
    const float height = (centre->PictureSize().y + Hanga::kFrameMargin) * Hanga::kOwnScale * kCentreScale;
    engine::RectTransform::Of(*block).Position({0, kCentre.y - height / 2 - 6});
}

void HangaDetails::AddIndex(int d) {
    const int count = static_cast<int>(_collectedList.size());
    if (count == 0) return;
    // The added count keeps the index from going negative, as % keeps the sign in C++: from 0 back
    // by one of five is (-1 + 5) % 5 = 4.
    _index = ((_index + d) % count + count) % count;
    const HangaMasterInfo& info = _collectedList[static_cast<size_t>(_index)];
    ShowPictures();
    ChangeInfo(info.Rank, info.File);
}

// Moves the prints on before jumping back without animation, so the middle page already shows the
// print that was swiped to. A snap that ends on page 1 changes nothing.
void HangaDetails::OnSnapFinished(int page) {
    if (page == 0) AddIndex(-1);
    if (page == 2) AddIndex(+1);
    if (page != 1)
        if (engine::PagingScrollView* pager = scrollSnap.Get()) pager->GoToPage(1, false);
}

// _maximize flips when the animation starts, not when it ends, so a second tap has to be held off
// by isAnimation.
void HangaDetails::ToggleFullView() {
    Hanga* centre = hanga[1].Get();
    if (!centre || centre->isAnimation || _opening) return;
    engine::PagingScrollView* pager = scrollSnap.Get();
    if (!_maximize) {
        centre->Maximize();
        FadeGroup(buttonGroup.Get(), 0);
        FadeGroup(infoGroup.Get(), 0);
        // The faded-out buttons must not take taps.
        if (engine::CanvasGroup* group = buttonGroup.Get()) group->interactable = false;
        // Swiping is off in the full view, so the print cannot change while its picture is
        // enlarged.
        if (pager) pager->interactable = false;
        _maximize = true;
    } else {
        centre->Normalize();
        FadeGroup(buttonGroup.Get(), 1);
        FadeGroup(infoGroup.Get(), 1);
        if (engine::CanvasGroup* group = buttonGroup.Get()) group->interactable = true;
        if (pager) pager->interactable = true;
        _maximize = false;
    }
}

void HangaDetails::FadeOut(engine::Vec2 position) {
    const int generation = ++_generation;
    _opening = false;
    _closing = true;
    Hanga* centre = hanga[1].Get();
    if (_maximize) {
        // Closing from the full view: the next opening starts from the normal view.
        if (centre) centre->ResetView();
        for (engine::CanvasGroup* group : {buttonGroup.Get(), infoGroup.Get()}) {
            if (!group) continue;
            // Stops a fade still running from the toggle, which would otherwise overwrite the
            // restored alpha. The texts are faded out again below, while the buttons stay ready
            // for the next opening.
            GetRuntime().Tweens().Kill(group);
            group->alpha = 1;
            group->interactable = true;
        }
        if (engine::PagingScrollView* pager = scrollSnap.Get()) pager->interactable = true;
        _maximize = false;
    }
    if (engine::CanvasGroup* group = hangaGroup.Get()) {
        GetRuntime().Tweens().Kill(group);
        group->alpha = 0;
    }
    FadeGroup(infoGroup.Get(), 0);
    FadeGroup(backGroup.Get(), 0);
    if (centre) centre->ClearClickCallback();
    // The print flying back is the current one, which after swiping may differ from the one the
    // view was opened with. With an empty list there is no flight, just the fade.
    const HangaMasterInfo* current = Current();
    if (Hanga* move = hangaMove.Get(); move && current) {
        move->GetNode().SetActive(true);
        move->SetPicture(current->Rank, current->File);
        move->GetNode().SetLocalPosition(kCentre);
        move->GetNode().SetLocalScale({kCentreScale, kCentreScale, 1});
        Fly(*move, {position.x, position.y, 0}, kThumbnailScale);
    }
    engine::Ref<HangaDetails> self = this;
    GetRuntime()
        .Tweens()
        .DelayedCall(kFadeTime,
                     [self, generation] {
                         if (!self || self->_generation != generation) return;
                         if (Hanga* move = self->hangaMove.Get()) move->GetNode().SetActive(false);
                         self->_closing = false;
                         self->GetNode().SetActive(false);
                     })
        .SetLink(this);
}

}  // namespace koikoi

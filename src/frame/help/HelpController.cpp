/*
 * Drives the rules screen around a paging view that holds the current page. Awake moves the back
 * button clear of the safe area, Start makes the dots and fits the page texts once, and Update
 * reads the input device, keys, page and canvas width each frame to refresh prompts, dots and
 * arrows. The arrow clicks just ask the view to move, and Update picks up the result. The pages
 * must be in the view before Start runs, because dots are counted there.
 */
#include "frame/help/HelpController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"
#include "frame/TransitionSceneManager.h"
#include "frame/help/ScreenChrome.h"

namespace koikoi {

namespace {
constexpr int kMaxPages = 50;
}

// Aspect 1.6 gives 1 + 0.2 * 0.175 / -0.275 = 0.873; 4:3 would give 0.679 and is held at 0.8. 16:9
// lands just above 1 and returns 1, so Start leaves the pages unscaled.
float HelpController::PageScale(float aspect) {
    const float s = 1.0f + 0.2f * (1.775f - aspect) / -0.275f;
    return s < 1.0f ? std::max(s, 0.8f) : 1.0f;
}

int HelpPageCount() {
    MessageManager& messages = MessageManager::Instance();
    const std::string& text = messages.Get("help_page_count");
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text has to be a positive number: "12 pages" and an empty text fall through to
    // counting titles, and "80" is cut to 50.
    if (error == std::errc() && end == text.data() + text.size() && count > 0)
        return std::min(count, kMaxPages);
    Log::Warning("help_page_count is not a page count: " + text);
    // The parse may have left a number here, such as 12 from "12 pages". Counting stops at the
    // first gap, so titles 1, 2 and 4 give 2.
    count = 0;
    while (count < kMaxPages &&
           messages.Dictionary().Contains("help_page_" + std::to_string(count + 1) + "_title"))
        ++count;
    return count;
}

void HelpController::Awake() {
    engine::Button* back = backButton.Get();
    engine::Canvas* canvas = back ? back->GetNode().GetComponentInParent<engine::Canvas>() : nullptr;
    if (back && canvas) ScreenChrome::ShiftBySafeArea(back->GetNode(), *canvas, GetRuntime().Screen());
}

void HelpController::Start() {
    // Reported before the early return, so the manager is told even when there is no paging view.
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
    engine::PagingScrollView* pages = scrollSnap.Get();
    if (!pages) return;
    const int count = pages->PageCount();
    dots.Create(count, kIndicatorY);
    // Long texts (English, or pages with pictures) are set a little smaller to fit their page.
    for (int i = 0; i < count; ++i)
        if (engine::Node* page = pages->Page(i))
            if (engine::Node* body = page->Find("Panel/Body"))
                if (auto* text = body->GetComponent<engine::Text>()) {
                    // Taken from the first body found, before any shrinking, because ShowPrompts
                    // restores this size on each text it swaps.
                    if (_bodySize == 0) _bodySize = text->fontSize;
                    ScreenChrome::ShrinkToFit(*text, kMinBodySize);
                }
    const float s = PageScale(GetRuntime().Screen().Aspect());
    if (s < 1.0f)
        for (int i = 0; i < count; ++i)
            if (engine::Node* page = pages->Page(i)) page->SetLocalScale({s, s, 1});
}

void HelpController::ShowPrompts(bool pad) {
    _padPrompts = pad ? 1 : 0;
    engine::PagingScrollView* pages = scrollSnap.Get();
    MessageManager& messages = MessageManager::Instance();
    for (int i = 0; pages && i < pages->PageCount(); ++i) {
        const std::string key = "help_page_" + std::to_string(i + 1) + "_body";
        if (!messages.Dictionary().Contains(key + "_pad")) continue;
        engine::Node* page = pages->Page(i);
        engine::Node* body = page ? page->Find("Panel/Body") : nullptr;
        auto* text = body ? body->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        text->SetText(messages.Get(pad ? key + "_pad" : key));
        // ShrinkToFit can only lower a size; without this reset a short text would keep the small
        // size of the longer one it replaces.
        if (_bodySize > 0) text->fontSize = _bodySize;
        ScreenChrome::ShrinkToFit(*text, kMinBodySize);
    }
}

void HelpController::Update() {
    engine::PagingScrollView* pages = scrollSnap.Get();
    if (!pages) return;
    const bool pad = GetRuntime().GetInput().LastDevice() == engine::InputDevice::Pad;
    // The initial -1 matches neither device, so the first Update always sets the prompts.
    if (_padPrompts != (pad ? 1 : 0)) ShowPrompts(pad);
    PageDots::StepByKeys(GetRuntime(), *pages);
    dots.Follow(pages->CurrentPage(), pages->PageCount());
    if (engine::Canvas* canvas = pages->GetNode().GetComponentInParent<engine::Canvas>())
        dots.PlaceArrows(canvas->Size().x);
}

void HelpController::OnClickPrev() {
    if (engine::PagingScrollView* pages = scrollSnap.Get()) pages->PreviousPage();
}

void HelpController::OnClickNext() {
    if (engine::PagingScrollView* pages = scrollSnap.Get()) pages->NextPage();
}

void HelpController::OnClickBackButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::OkButton);
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionScene(std::string(SceneName::Top));
}

}  // namespace koikoi

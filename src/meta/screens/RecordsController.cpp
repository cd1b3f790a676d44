/*
 * Drives the records screen once its scene is built: Start sizes the page dots, writes the figures
 * into the text fields and narrows the wide tables, and Update then keeps the dots and arrows in
 * step with the paging view. The figures come from RecordsFigures as finished strings and are
 * written a single time, so a record that changes while the screen is open does not show.
 * References to the view, the fields and the managers are tested before use, so a missing one
 * skips its step.
 */
#include "meta/screens/RecordsController.h"

#include <string>

#include "data/SaveDataManager.h"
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

void Show(const engine::Ref<engine::Text>& field, std::string text) {
    if (engine::Text* t = field.Get()) t->SetText(std::move(text));
}

}  // namespace

void RecordsController::Awake() {
    engine::Button* back = backButton.Get();
    // The canvas is looked up from the button itself; without a button or a canvas above it the
    // safe-area shift is left out.
    engine::Canvas* canvas = back ? back->GetNode().GetComponentInParent<engine::Canvas>() : nullptr;
    if (back && canvas) ScreenChrome::ShiftBySafeArea(back->GetNode(), *canvas, GetRuntime().Screen());
}

void RecordsController::Start() {
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->NotifyChangeSceneFinish();
    engine::PagingScrollView* pages = scrollSnap.Get();
    // The dots need the page count, so the pages must have been added to the view before Start
    // runs. No view gives 0 dots.
    dots.Create(pages ? pages->PageCount() : 0, kIndicatorY);
    FillPages();
    ScalePages();
}

// Fills pages 1 to 3. The classic page is absent here because its texts are final when the scene
// is built.
void RecordsController::FillPages() {
    const RecordsSaveData& r = SaveDataManager::Instance().RecordsData();
    const RecordsFigures::TextSource text = [](std::string_view key) {
        return MessageManager::Instance().Get(key);
    };
    for (int j = 0; j < RecordsFigures::kBestGameCount; ++j) {
        RecordsFigures::BestGame best = RecordsFigures::BestGameText(r, j, text);
        Show(score[static_cast<size_t>(j)], std::move(best.score));
        Show(round[static_cast<size_t>(j)], std::move(best.rounds));
    }
    for (int i = 0; i < RecordsFigures::kStatisticCount; ++i)
        Show(records[static_cast<size_t>(i)], RecordsFigures::StatisticText(r, i, text));
    for (int i = 0; i < RecordsFigures::kYakuCount; ++i)
        Show(yaku[static_cast<size_t>(i)], RecordsFigures::YakuCountText(r, i, text));
}

void RecordsController::ScalePages() {
    engine::PagingScrollView* pages = scrollSnap.Get();
    // Page indexes start at 0, so the statistics are page 1 and need at least two pages.
    if (!pages || pages->PageCount() < 2) return;
    // The longer English labels of the statistics are narrowed a little.
    if (MessageManager::Instance().GetLanguage() != SystemLanguage::Japanese)
        if (engine::Node* statistics = pages->Page(1))
            for (size_t i = 0; i < statistics->ChildCount(); ++i)
                statistics->Child(i).SetLocalScale(kNarrowScale);
    // Below 1.4 (4:3 is 1.33) the statistics and yaku pages shrink to 0.9 in width. In languages
    // other than Japanese this multiplies with the scale of the children above: 0.9 * 0.9 = 0.81
    // for the statistics.
    if (GetRuntime().Screen().Aspect() < kNarrowAspect)
        for (int p = 1; p <= 2 && p < pages->PageCount(); ++p)
            if (engine::Node* page = pages->Page(p)) page->SetLocalScale(kNarrowScale);
}

void RecordsController::Update() {
    engine::PagingScrollView* pages = scrollSnap.Get();
    if (!pages) return;
    // Keys are handled before the dots read the current page. The arrows are placed anew on each
    // update, so they follow a change of canvas width.
    PageDots::StepByKeys(GetRuntime(), *pages);
    dots.Follow(pages->CurrentPage(), pages->PageCount());
    if (engine::Canvas* canvas = pages->GetNode().GetComponentInParent<engine::Canvas>())
        dots.PlaceArrows(canvas->Size().x);
}

void RecordsController::OnClickPrev() {
    if (engine::PagingScrollView* pages = scrollSnap.Get()) pages->PreviousPage();
}

void RecordsController::OnClickNext() {
    if (engine::PagingScrollView* pages = scrollSnap.Get()) pages->NextPage();
}

void RecordsController::OnClickBackButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(SoundParam::SeType::OkButton);
    if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
        manager->TransitionScene(std::string(SceneName::Top));
}

}  // namespace koikoi

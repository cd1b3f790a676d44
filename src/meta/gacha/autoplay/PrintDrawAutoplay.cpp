/*
 * Plugs three callbacks into the auto-player: a game-over hook that can steer the rank of the
 * draw, and two screen handlers that act on the draw and on the collection. They share one State,
 * in which OnGacha leaves the drawn print and the first step for OnCollection. The handlers are
 * called repeatedly; each call checks what the screen shows, makes at most one tap and asks for a
 * wait, so the next call can check the outcome. A handler returns false when the screen is not its
 * concern and true when it has dealt with the call, even if it just waits or has reported a
 * failure.
 */
#include "meta/gacha/autoplay/PrintDrawAutoplay.h"

#include <algorithm>
#include <optional>

#include "core/Format.h"
#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoplayDriver.h"
#include "meta/collection/CollectionController.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/Hanga.h"
#include "meta/collection/HangaDetails.h"
#include "meta/collection/HangaThumbnail.h"
#include "meta/gacha/GachaController.h"

namespace koikoi::autoplay {

namespace {

// Frames left for a flight or fade of 0.3 s to finish before the next step.
constexpr int kSettleFrames = 30;
// Indexed by rank, where 1 is B, 2 is A and 3 is S; OnGameOver does not use entry 0.
constexpr int kRankScores[4] = {0, GameSaveData::RankB, GameSaveData::RankA, GameSaveData::RankS};

// Names the check that OnCollection makes next, not the tap it has just made. None means that no
// drawn print is being followed, and OnCollection then leaves the collection screen alone.
enum class Step { None, ToCollection, Opened, FullView, NormalView, Closed };

struct State {
    PrintDrawAutoplayOptions options;
    Step step = Step::None;
    // A copy of the print's data, because the draw's controller may be gone by the time the
    // collection is checked.
    std::optional<HangaMasterInfo> drawn;
    // The draw already checked and counted, so that further calls on the same screen do not count
    // it twice.
    engine::Ref<GachaController> counted;
    int gamesOver = 0;
};

State& Current() {
    static State state;
    return state;
}

// Ready to be tapped: active together with its parents and, if it has a CanvasGroup, fully opaque
// and interactable. A node without a group needs just to be active.
bool Settled(const engine::Node& node) {
    const auto* group = node.GetComponent<engine::CanvasGroup>();
    return node.ActiveInHierarchy() && (!group || (group->alpha >= 1 && group->interactable));
}

// Before the game decides on the draw: its score picks the next rank in turn that has a print left.
void OnGameOver(AutoplayDriver&) {
    State& state = Current();
    // Counts finished games even when the option is off.
    const int turn = state.gamesOver++;
    if (!state.options.drawEveryRank) return;
    SaveDataManager& save = SaveDataManager::Instance();
    for (int i = 0; i < 3; ++i) {
        // Starts at the game's own rank and goes round the three: turn 0 tries 1, 2, 3, turn 1
        // tries 2, 3, 1 and turn 2 tries 3, 1, 2. The first rank with a print left wins; if none
        // has one, the score stays as the game made it.
        const int rank = (turn + i) % 3 + 1;
        if (!save.CollectionData().IsExecuteGacha(rank)) continue;
        save.GameData().Score = kRankScores[rank];
        Log::Info(Format("autoplay: the game's draw is of rank {0}", rank));
        return;
    }
}

// The collection screen shows what the record says for the rank.
std::optional<std::string> Disagreement(const CollectionController& screen, int rank) {
    // Returns the first mismatch as a message, or nothing when the thumbnails agree. Pages and
    // thumbnails that no longer exist are passed over.
    const CollectionSaveData& collection = SaveDataManager::Instance().CollectionData();
    for (const auto& page : screen.Pages(rank)) {
        const CollectionElement* element = page.Get();
        if (!element) continue;
        for (const auto& [no, ref] : element->hangaDict) {
            const HangaThumbnail* t = ref.Get();
            if (!t) continue;
            const bool owned = collection.IsCollected(rank, no);
            if (t->IsCollected() != owned || t->picture->GetNode().ActiveSelf() != owned)
                return Format("print {0} of rank {1} shows {2} but the record says {3}", no, rank,
                              t->IsCollected() ? "owned" : "not owned", owned ? "owned" : "not owned");
            // A badge is expected just on an owned print that is still marked new, so a new mark
            // on a print that is not owned must not show.
            if (t->IsBadgeShown() != (owned && collection.IsNewBadge(rank, no)))
                return Format("print {0} of rank {1}: the new badge disagrees with the record", no, rank);
        }
    }
    return std::nullopt;
}

bool OnGacha(AutoplayDriver& driver) {
    GachaController* draw = driver.GetRuntime().FindObjectOfType<GachaController>();
    if (!draw) return false;
    driver.ReachQuitMoment("draw");
    State& state = Current();
    if (!draw->HangaInfo()) return true;  // nothing to draw: it leaves by itself
    // Waits without tapping until the result is recorded and the buttons have faded in; before
    // that the record checks below would fail too early.
    if (!draw->IsRecorded() || !draw->buttonGroup || !Settled(draw->buttonGroup->GetNode())) return true;
    const HangaMasterInfo& info = *draw->HangaInfo();
    if (state.counted.Get() != draw) {
        state.counted = draw;
        const CollectionSaveData& collection = SaveDataManager::Instance().CollectionData();
        if (!collection.IsCollected(info.Rank, info.File)) {
            driver.Fail(Format("draw: print {0} of rank {1} was not recorded", info.File, info.Rank));
            return true;
        }
        // These start values decide where the collection opens, and OnCollection later checks the
        // page that really came up.
        if (CollectionController::StartRank() != info.Rank ||
            CollectionController::StartPage() != info.Page) {
            driver.Fail("draw: the collection is not set to open at the new print");
            return true;
        }
        // The clamp keeps a rank outside 0 to 3 from writing past the report's four counters.
        ++LastPrintDrawReport().draws[std::clamp(info.Rank, 0, 3)];
    }
    engine::Node* button = draw->buttonGroup->GetNode().Find("CollectionButton");
    if (!button) {
        driver.Fail("draw: no collection button");
        return true;
    }
    // Both are set before the tap, so OnCollection finds them as soon as the collection is up.
    state.drawn = info;
    state.step = Step::ToCollection;
    driver.TapNode(*button);
    driver.Wait(kSettleFrames);
    return true;
}

bool OnCollection(AutoplayDriver& driver) {
    CollectionController* screen = driver.GetRuntime().FindObjectOfType<CollectionController>();
    State& state = Current();
    // A collection screen reached in another way than from a draw is declined here, which leaves
    // it to other handlers.
    if (!screen || state.step == Step::None || !state.drawn) return false;
    const HangaMasterInfo& print = *state.drawn;
    HangaDetails* details = screen->details.Get();
    if (!details) {
        driver.Fail("collection: no detail view");
        return true;
    }
    switch (state.step) {
        case Step::ToCollection: {
            engine::PagingScrollView* pages = screen->PageView(print.Rank);
            // Print pages count from 1 and the view's pages from 0, so a print on page 3 needs
            // CurrentPage() to be 2.
            if (screen->Rank() != print.Rank || !pages || pages->CurrentPage() != print.Page - 1) {
                driver.Fail(Format(
                    "collection: opened at rank {0} page {1}, not at the new print's rank {2} page {3}",
                    screen->Rank(), pages ? pages->CurrentPage() + 1 : 0, print.Rank, print.Page));
                return true;
            }
            if (auto why = Disagreement(*screen, print.Rank)) {
                driver.Fail("collection: " + *why);
                return true;
            }
            const auto& list = screen->Pages(print.Rank);
            HangaThumbnail* thumbnail = list[static_cast<size_t>(print.Page - 1)]->Find(print.File);
            // The badge has to be there before the print is opened; the next step checks that
            // opening it has cleared the mark in the record.
            if (!thumbnail || !thumbnail->IsBadgeShown()) {
                driver.Fail("collection: the new print has no new badge");
                return true;
            }
            driver.TapNode(thumbnail->GetNode());
            state.step = Step::Opened;
            break;
        }
        case Step::Opened: {
            const HangaMasterInfo* shown = details->Current();
            if (!details->IsShown() || !shown || shown->File != print.File) {
                driver.Fail("collection: the new print did not open");
                return true;
            }
            if (SaveDataManager::Instance().CollectionData().IsNewBadge(print.Rank, print.File)) {
                driver.Fail("collection: the opened print is still new");
                return true;
            }
            // The same node is tapped twice in a row: this tap should enter the full view and the
            // one in the next step should leave it.
            driver.TapNode(details->hanga[1]->GetNode());
            state.step = Step::FullView;
            break;
        }
        case Step::FullView:
            if (!details->IsMaximized()) {
                driver.Fail("collection: no full view");
                return true;
            }
            driver.TapNode(details->hanga[1]->GetNode());
            state.step = Step::NormalView;
            break;
        case Step::NormalView:
            if (details->IsMaximized()) {
                driver.Fail("collection: the full view did not close");
                return true;
            }
            driver.TapNode(details->backButton->GetNode());
            state.step = Step::Closed;
            break;
        case Step::Closed:
            if (details->IsShown()) {
                driver.Fail("collection: the detail view did not close");
                return true;
            }
            // Counted at the very end, so printsOpened covers prints that went through opening,
            // full view and closing without a failure.
            ++LastPrintDrawReport().printsOpened;
            Log::Info(
                Format("autoplay: opened print {0} of rank {1} in the collection", print.File, print.Rank));
            driver.TapNode(*screen->backButton);
            // Ends the pursuit of this print; later calls return false until OnGacha sets a new
            // one.
            state.step = Step::None;
            break;
        case Step::None:
            return false;
    }
    // Reached after each step that tapped, giving the screen 30 frames to react before its result
    // is checked.
    driver.Wait(kSettleFrames);
    return true;
}

}  // namespace

void TakePrintDrawAutoplayOptions(std::vector<std::string>& args, PrintDrawAutoplayOptions& options) {
    // Matches the whole argument and removes the first one found; without a match both args and
    // options stay unchanged.
    const auto it = std::find(args.begin(), args.end(), "--draw-every-rank");
    if (it == args.end()) return;
    options.drawEveryRank = true;
    args.erase(it);
}

std::string PrintDrawAutoplayUsage() {
    return "  --draw-every-rank        the finished games' print draws go through the ranks B, A, S\n";
}

PrintDrawAutoplayReport& LastPrintDrawReport() {
    static PrintDrawAutoplayReport report;
    return report;
}

void InstallPrintDrawAutoplay(const PrintDrawAutoplayOptions& options) {
    State& state = Current();
    // Each call starts from fresh state and an empty report, while the static flag below keeps the
    // callbacks from being added a second time. The callbacks read their options through
    // Current(), so a later call still takes effect.
    state = State{};
    state.options = options;
    LastPrintDrawReport() = {};
    static bool installed = false;
    if (installed) return;
    installed = true;
    AutoplayDriver::AddGameOverHook(OnGameOver);
    AutoplayDriver::AddScreenHandler(OnGacha);
    AutoplayDriver::AddScreenHandler(OnCollection);
}

}  // namespace koikoi::autoplay

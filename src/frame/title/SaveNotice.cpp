/*
 * Turns a list of save problems into player-facing text and shows it in a panel at the canvas's
 * top right. Text builds the wording from message keys, and Create builds the hidden panel with
 * its heading, body and OK button. Show stores the text and activates the panel but measures
 * nothing. LateUpdate does the sizing on a later pass, while the panel is active, and repeats it
 * only when the text, canvas or insets differ from the last layout. Node references are looked up
 * at each use, so a missing panel or body makes the calls do nothing.
 */
#include "frame/title/SaveNotice.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/UiKit.h"
#include "frame/title/TopScene.h"
#include "services/ads/UiLayout.h"

namespace koikoi {

namespace {

using namespace engine;
using namespace uilayout;

constexpr float kPadding = 18;
constexpr float kHeadingHeight = 34;
constexpr float kButtonHeight = 50;
constexpr float kMaxWidth = 600;
constexpr float kBodySize = 20;
constexpr float kMinBodySize = 15;

// Other leaves the switch and shares the final return, so a value outside the listed cases also
// gets the general wording.
std::string CauseText(StoreFailure cause, MessageManager& messages) {
    switch (cause) {
        case StoreFailure::Damaged:
            return messages.Get("save_cause_damaged");
        case StoreFailure::ReadOnly:
            return messages.Get("save_cause_read_only");
        case StoreFailure::DiskFull:
            return messages.Get("save_cause_disk_full");
        case StoreFailure::OtherOwner:
            return messages.Get("save_cause_other_owner");
        case StoreFailure::Locked:
            return messages.Get("save_cause_locked");
        case StoreFailure::Other:
            break;
    }
    return messages.Get("save_cause_other");
}

}  // namespace

// Gives one line per problem, in the order of the list, and an empty string for an empty list.
std::string SaveNotice::Text(const std::vector<SaveProblem>& problems, MessageManager& messages) {
    std::string text;
    for (const SaveProblem& p : problems) {
        std::string line;
        switch (p.kind) {
            case SaveProblem::Kind::RecordsSetAside: {
                std::string names;
                for (const std::string& key : p.what) {
                    const std::string name = messages.Get("save_record_" + key);
                    // Names are joined pairwise through a message, so each language supplies its
                    // own separator: for a, b, c the result is join(join(a, b), c).
                    names = names.empty() ? name : Format(messages.Get("save_record_join"), names, name);
                }
                line = Format(messages.Get("save_notice_records_set_aside"), names);
                break;
            }
            case SaveProblem::Kind::StoreSetAside:
                line =
                    Format(messages.Get("save_notice_store_set_aside"), p.what.empty() ? "" : p.what.front());
                break;
            case SaveProblem::Kind::NotLoaded:
                line = Format(messages.Get("save_notice_not_loaded"), CauseText(p.cause, messages));
                break;
            case SaveProblem::Kind::NotSaved:
                line = Format(messages.Get("save_notice_not_saved"), CauseText(p.cause, messages));
                break;
        }
        // Problems that read the same are told once: two NotSaved entries with the same cause give
        // one line. The test is a substring search over the text so far, so an empty line is
        // skipped too.
        if (text.find(line) != std::string::npos) continue;
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

SaveNotice& SaveNotice::Create(Node& canvas, MessageManager& messages) {
    Node& root = canvas.CreateChild("SaveNotice");
    SaveNotice& notice = root.AddComponent<SaveNotice>();
    // The panel hangs directly under the canvas, not under the component's own node. LateUpdate
    // relies on this when it takes the Canvas from the panel's parent, and hiding the panel leaves
    // the component's node active. The size here only holds until the first layout.
    Node& panel = Child(canvas, "SaveNoticePanel", {1, 1}, {1, 1}, {-kMargin, -kMargin}, {kMaxWidth, 200});
    UiKit::AddImage(panel, "Sprites/UI/Panels/panel_washi");
    Node& heading = Child(panel, "Heading", {0.5f, 1}, {0.5f, 1}, {0, -kPadding + 4},
                          {kMaxWidth - 2 * kPadding, kHeadingHeight});
    notice._heading = &heading;
    uilayout::AddText(heading, messages.Get("save_notice_title"), 24, Palette::Vermilion,
                      TextAlign::MiddleLeft, true);
    Node& body = Child(panel, "Body", {0.5f, 1}, {0.5f, 1}, {0, -(kPadding + kHeadingHeight)},
                       {kMaxWidth - 2 * kPadding, 100});
    notice._body = &uilayout::AddText(body, "", kBodySize, Palette::Sumi, TextAlign::UpperLeft);
    Button& ok = UiKit::AddButton(panel, "OkButton", UiKit::ButtonLook::Secondary, {150, kButtonHeight},
                                  messages.Get("save_notice_ok"));
    RectTransform& okRect = RectTransform::Of(ok.GetNode());
    okRect.Anchor({1, 0});
    okRect.Pivot({1, 0});
    okRect.Position({-kPadding, kPadding - 6});
    // The listener tests its reference before use, so a click does nothing once the notice is
    // gone.
    Ref<SaveNotice> self = &notice;
    ok.AddListener([self] {
        if (self) self->Hide();
    });
    notice._panel = &panel;
    panel.SetActive(false);
    return notice;
}

// The new text differs from the last laid-out text, which is what makes LateUpdate size the panel
// again; showing the same text twice keeps the layout.
void SaveNotice::Show(const std::string& text) {
    _shown = text;
    if (engine::Text* body = _body.Get()) body->SetText(text);
    if (Node* panel = _panel.Get()) panel->SetActive(true);
}

// Only the panel is switched off; the stored text stays, so Shown still returns it afterwards.
void SaveNotice::Hide() {
    if (Node* panel = _panel.Get()) panel->SetActive(false);
}

bool SaveNotice::IsShowing() const {
    const Node* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

// Fits the panel between the logo and the right edge, then shrinks the font until the wrapped text
// fits the height above the buttons.
void SaveNotice::LateUpdate() {
    Node* panel = _panel.Get();
    engine::Text* body = _body.Get();
    if (!panel || !panel->ActiveSelf() || !body) return;
    const Canvas* canvas = panel->Parent() ? panel->Parent()->GetComponent<Canvas>() : nullptr;
    if (!canvas) return;
    // The lower bound keeps the divisions below from dividing by zero. Insets are in pixels and
    // are divided by this scale to get canvas units.
    const float scale = std::max(canvas->PixelsPerUnit(), 0.0001f);
    const ScreenInfo& screen = GetRuntime().Screen();
    const float insetRight = static_cast<float>(std::max(screen.safeArea.right, 0)) / scale;
    const float insetTop = static_cast<float>(std::max(screen.safeArea.top, 0)) / scale;
    const float insetLeft = static_cast<float>(std::max(screen.safeArea.left, 0)) / scale;
    const std::array<float, 6> layoutFor{canvas->Size().x, canvas->Size().y, scale, insetLeft, insetTop, insetRight};
    // The stored array starts as zeros while the scale is at least 0.0001, so the first visible
    // pass does not return here.
    if (layoutFor == _laidOutFor && _laidOutText == _shown) return;
    _laidOutFor = layoutFor;
    _laidOutText = _shown;
    // The free strip is limited to 300 to 600 units; below 300 the panel keeps 300 even if the
    // strip is narrower.
    const float width = std::clamp(
        canvas->Size().x - TitleLogoRight(canvas->Size().x, insetLeft) - 2 * kMargin - insetRight, 300.0f,
        kMaxWidth);
    const float bodyWidth = width - 2 * kPadding - 10;  // a little room for the wrapped lines' last glyphs
    // Without a top inset this is 262 - 20 - 36 - 34 - 50 = 122 units. A body of that height makes
    // the panel 242 high, which with the margin of 20 ends exactly at kBottomFromTop.
    const float maxBody = kBottomFromTop - kMargin - insetTop - 2 * kPadding - kHeadingHeight - kButtonHeight;
    // Starting again from the full size lets the font grow back after a long text or a narrow
    // window. The loop goes from 20 to 15 in steps of 0.5, so it takes at most ten steps.
    body->fontSize = kBodySize;
    while (body->fontSize > kMinBodySize && body->PreferredHeightFor(bodyWidth) > maxBody)
        body->fontSize -= 0.5f;
    // At the smallest font the text may still be taller than the limit, so the height is capped to
    // keep the panel off the buttons.
    const float bodyHeight = std::min(body->PreferredHeightFor(bodyWidth), maxBody);
    RectTransform& rect = RectTransform::Of(*panel);
    rect.Size({width, 2 * kPadding + kHeadingHeight + bodyHeight + kButtonHeight});
    // The panel is anchored by its top right corner, so negative offsets move it inward, past the
    // margin and the safe-area insets.
    rect.Position({-(kMargin + insetRight), -(kMargin + insetTop)});
    RectTransform::Of(body->GetNode()).Size({bodyWidth, bodyHeight});
    if (Node* heading = _heading.Get()) RectTransform::Of(*heading).Size({bodyWidth, kHeadingHeight});
}

}  // namespace koikoi

/*
 * Compares the controls found in a laid-out frame with the targets the focus system offers, then
 * steps the focus through those targets to see that it makes a full round. The first part only
 * reads; the second moves the runtime's live focus, which a complete round leaves where it began.
 * With no targets, or nothing focused at the start, the round is not tried.
 */
#include "FocusReach.h"

#include <algorithm>
#include <set>

#include "engine/Node.h"
#include "engine/ui/Focus.h"
#include "engine/ui/UiEvents.h"

namespace koikoi::test {

namespace {

// The focusable click handler on the control's node, if it has one.
const engine::PointerHandler* FocusableHandler(const engine::Node& node) {
    // The first active handler that takes clicks decides: if it refuses the focus, the control
    // needs no focus target and later handlers are not asked.
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (auto* h = dynamic_cast<engine::PointerHandler*>(&node.ComponentAt(i));
            h && h->IsActiveAndEnabled() && h->TakesClicks())
            return h->TakesFocus() ? h : nullptr;
    return nullptr;
}

}  // namespace

std::vector<std::string> CheckFocusReach(engine::Runtime& runtime, const LayoutFrame& frame,
                                         const std::string& view) {
    std::vector<std::string> findings;
    const std::vector<engine::FocusTarget> targets = engine::Focus::Targets(runtime);
    std::set<const engine::Component*> reachable;
    bool anyFramed = false;
    for (const engine::FocusTarget& t : targets) {
        reachable.insert(t.owner);
        anyFramed = anyFramed || !t.backdrop;
    }
    const float screen = static_cast<float>(frame.width) * static_cast<float>(frame.height);
    for (const LayoutElement& e : frame.elements) {
        if (e.kind != LayoutElement::Kind::Control || !e.node) continue;
        const engine::PointerHandler* handler = FocusableHandler(*e.node);
        if (!handler) continue;
        // A backdrop ("tap anywhere") takes the focus only when nothing else can.
        if (anyFramed && e.box.width * e.box.height >= kCoverShare * screen) continue;
        if (!reachable.count(handler)) findings.push_back(view + ": the focus does not reach " + e.path);
    }

    // Tab goes round every target once and comes back.
    const engine::FocusTarget start = engine::Focus::Focused(runtime);
    if (targets.empty()) return findings;
    if (!start.owner) {
        findings.push_back(view + ": nothing focused among " + std::to_string(targets.size()) + " targets");
        return findings;
    }
    // Keyed by owner and id, so that targets sharing an owner count separately.
    std::set<std::pair<const engine::Component*, int>> visited;
    // As many steps as targets: with A, B and C, starting on A, they land on B, C, A, which is
    // three visits and an end at the start. A focus caught between A and B gives two visits and
    // ends on B.
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::Focus::Step(runtime, false);
        const engine::FocusTarget now = engine::Focus::Focused(runtime);
        visited.insert({now.owner, now.id});
    }
    const engine::FocusTarget end = engine::Focus::Focused(runtime);
    if (visited.size() != targets.size())
        findings.push_back(view + ": Tab visits " + std::to_string(visited.size()) + " of " +
                           std::to_string(targets.size()) + " focus targets");
    if (end.owner != start.owner || end.id != start.id)
        findings.push_back(view + ": Tab does not come round to where it started");
    return findings;
}

}  // namespace koikoi::test

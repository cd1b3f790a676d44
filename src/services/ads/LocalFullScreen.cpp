/*
 * Runs one showing of a full-screen advertisement through a state shared between its owner and its
 * pictures. Opening marks it shown and calls the builder, closing destroys the node and reports
 * once, and dropping the advertisement silences later events. The three flags are set here and not
 * cleared, so a state serves one showing.
 */
#include "services/ads/LocalFullScreen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "frame/BackKeyManager.h"
#include "frame/MostFrontCanvasController.h"
#include "services/ads/LocalAdsProvider.h"
#include "services/ads/UiLayout.h"

namespace koikoi {

using namespace engine;

static_assert(LocalAdsProvider::kFullScreenSortOrder > MostFrontCanvasController::kSortOrder,
              "an open full-screen advertisement draws over the scene wipe");

// Holds the state weakly, so a key observer or button that keeps this call does not keep the
// advertisement alive.
std::function<void()> FullScreenCloser(const std::shared_ptr<LocalFullScreenState>& state) {
    std::weak_ptr<LocalFullScreenState> weak = state;
    return [weak] {
        if (auto s = weak.lock()) CloseFullScreen(s);
    };
}

Node& BuildFullScreen(const std::shared_ptr<LocalFullScreenState>& state, std::string_view name,
                      float backdropAlpha) {
    Node& node = uilayout::FillChild(state->context->Overlay().Root(), std::string(name));
    Canvas& canvas = node.AddComponent<Canvas>(LocalAdsProvider::kFullScreenSortOrder);
    canvas.SetOverrideSorting(true);
    canvas.SetLayer(DrawLayer::kOverlay);  // the wipe's layer
    uilayout::AddFlat(node, Color{0, 0, 0, backdropAlpha});
    // The last registered observer takes the back key: the showing closes before the screen reacts.
    node.AddComponent<BackKeyObserver>(FullScreenCloser(state));
    state->node = &node;
    return node;
}

// A canvas 1280 wide gives 1184, capped to 1000; one 900 wide gives 804. Without a canvas, 1280 is
// assumed.
float FullScreenPanelWidth(const Node& screen) {
    const Canvas* canvas = screen.GetComponentInParent<Canvas>();
    const float width = canvas ? canvas->Size().x : 1280;
    return std::min(width - 96, 1000.0f);
}

void OpenFullScreen(const std::shared_ptr<LocalFullScreenState>& state, const std::function<void()>& build) {
    if (state->destroyed) return;
    std::weak_ptr<LocalFullScreenState> weak = state;
    if (state->shown) {
        state->context->Overlay().Later(0, [weak] {
            auto s = weak.lock();
            if (s && !s->destroyed && s->events.failedToShow)
                s->events.failedToShow(AdError{3, "The ad has already been shown"});
        });
        return;
    }
    // Set before `build`, so a Show made from inside it takes the failing path above.
    state->shown = true;
    build();
    state->context->Overlay().Later(0, [weak] {
        auto s = weak.lock();
        // The advertisement may have been dropped between Show and this deferred call, so both are
        // checked again.
        if (!s || s->destroyed) return;
        if (s->events.opened) s->events.opened();
        if (s->events.impression) s->events.impression();
    });
}

void CloseFullScreen(const std::shared_ptr<LocalFullScreenState>& state) {
    if (state->closed || !state->shown) return;
    // Set before the callback, so a nested close returns at once.
    state->closed = true;
    if (Node* node = state->node.Get()) node->Destroy();
    if (!state->destroyed && state->events.closed) {
        // Keep the state alive through the callback: the manager may drop this advertisement in it.
        const auto keep = state;
        keep->events.closed();
    }
}

void DestroyFullScreen(const std::shared_ptr<LocalFullScreenState>& state) {
    if (state->destroyed) return;
    // Deferred events and a later close test this flag and then send nothing.
    state->destroyed = true;
    if (Node* node = state->node.Get()) node->Destroy();
}

}  // namespace koikoi

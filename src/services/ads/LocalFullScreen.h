// What the local interstitial and rewarded showings share: the full-screen node over a dark backdrop
// that swallows the pointer, the back key that closes it, and the bookkeeping of one showing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "services/ads/IAdsProvider.h"
#include "services/ads/LocalAdsViews.h"

namespace koikoi {

// The state of one loaded full-screen advertisement, shared with its pictures.
struct LocalFullScreenState {
    std::shared_ptr<LocalAdsContext> context;
    FullScreenEvents events;
    engine::Ref<engine::Node> node;
    bool shown = false;
    bool destroyed = false;
    bool closed = false;
};

// A call that ends the showing of `state` (nothing once the advertisement is gone).
std::function<void()> FullScreenCloser(const std::shared_ptr<LocalFullScreenState>& state);
// Builds the showing's full-screen node named `name` with a backdrop of the given darkness and keeps it
// in `state`; the back key ends the showing. Returns the node.
engine::Node& BuildFullScreen(const std::shared_ptr<LocalFullScreenState>& state, std::string_view name,
                              float backdropAlpha);
// The width of a showing's panel on `screen`: the canvas's less a margin, 1000 units at the most.
float FullScreenPanelWidth(const engine::Node& screen);

// Opens a showing: a second Show of one advertisement fails to show (on the next frame); otherwise
// `build` makes the pictures and the opened and impression events follow on the next frame.
void OpenFullScreen(const std::shared_ptr<LocalFullScreenState>& state, const std::function<void()>& build);
// Ends a showing: the pictures go and the closed event runs (once).
void CloseFullScreen(const std::shared_ptr<LocalFullScreenState>& state);
// Drops the advertisement: its pictures go and no more events are sent.
void DestroyFullScreen(const std::shared_ptr<LocalFullScreenState>& state);

}  // namespace koikoi

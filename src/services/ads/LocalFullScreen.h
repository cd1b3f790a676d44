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

// Builds the full-screen node named `name` with a backdrop of the given darkness; the back key runs
// `onBack`. Returns the node.
engine::Node& BuildFullScreen(LocalAdsContext& context, std::string_view name, float backdropAlpha,
                              std::function<void()> onBack);

// Opens a showing: a second Show of one advertisement fails to show (on the next frame); otherwise
// `build` makes the pictures and the opened and impression events follow on the next frame.
void OpenFullScreen(const std::shared_ptr<LocalFullScreenState>& state, const std::function<void()>& build);
// Ends a showing: the pictures go and the closed event runs (once).
void CloseFullScreen(const std::shared_ptr<LocalFullScreenState>& state);
// Drops the advertisement: its pictures go and no more events are sent.
void DestroyFullScreen(const std::shared_ptr<LocalFullScreenState>& state);

}  // namespace koikoi

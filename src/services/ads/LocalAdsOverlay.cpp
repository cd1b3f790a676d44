/*
 * Works as a timer queue on a canvas node: Later stamps an action with a due time on the overlay's
 * own clock, and Update advances that clock by unscaled time and runs what is due.
 */
#include "services/ads/LocalAdsOverlay.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace koikoi {

LocalAdsOverlay& LocalAdsOverlay::Create(int sortOrder) {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::Node& node = runtime.Scenes().Persistent().CreateNode("(ads) LocalAdsOverlay");
    node.AddComponent<engine::Canvas>(sortOrder);
    return node.AddComponent<LocalAdsOverlay>();
}

void LocalAdsOverlay::Later(double seconds, std::function<void()> action) {
    _pending.push_back({_clock + seconds, std::move(action)});
}

void LocalAdsOverlay::Update() {
    _clock += GetRuntime().Time().unscaledDeltaTime;
    if (_pending.empty()) return;
    // Due answers run in the order they were asked for; an answer may ask for more.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->at <= _clock) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // The due actions have left _pending before the first one runs, because an action may call
    // Later and grow that vector; even with a delay of 0 the new one waits for the next Update.
    for (Pending& p : due) p.action();
}

}  // namespace koikoi

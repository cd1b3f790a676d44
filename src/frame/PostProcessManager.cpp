/*
 * Raises and lowers the amount of the scene's ScreenBlur step by step in routines. The feature is
 * looked up again in each frame, so a routine ends when it is gone. Both directions share
 * addAmount, which the latest fade-in sets; fade-ins may overlap, but a fade-out stops them all
 * first.
 */
#include "frame/PostProcessManager.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace koikoi {

ScreenBlur* PostProcessManager::Feature() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().FindObjectOfType<ScreenBlur>(true);
}

bool PostProcessManager::IsFading() const {
    const auto& routines = GetRuntime().Routines();
    if (routines.IsRunning(_fadeOut)) return true;
    return std::any_of(_fadeIns.begin(), _fadeIns.end(),
                       [&](engine::RoutineHandle h) { return routines.IsRunning(h); });
}

void PostProcessManager::FadeInBlur(float maxAmount) {
    ScreenBlur* feature = Feature();
    if (!feature) return;
    feature->processing = true;
    feature->GetNode().SetActive(true);
    feature->SetEnabled(true);
    feature->blur = true;
    feature->blurAmount = 0;
    // The change per unit of deltaTime: a maximum of 10 gives 0.003. An earlier fade-in still
    // running takes on this rate too, but keeps its own maximum.
    addAmount = maxAmount * 0.001f * 0.3f;
    StopRoutine(_fadeOut);
    _fadeOut = {};
    // An earlier fade-in keeps running and raises the amount too.
    std::erase_if(_fadeIns, [&](engine::RoutineHandle h) { return !GetRuntime().Routines().IsRunning(h); });
    if (auto handle = StartRoutine(FadeInRoutine(maxAmount), "FadeInBlur")) _fadeIns.push_back(handle);
}

engine::Routine PostProcessManager::FadeInRoutine(float maxAmount) {
    co_await engine::NextFrame();
    while (ScreenBlur* feature = Feature()) {
        feature->blurAmount =
            std::min(feature->blurAmount + addAmount * GetRuntime().Time().deltaTime, maxAmount);
        if (feature->blurAmount >= maxAmount) break;
        co_await engine::NextFrame();
    }
}

void PostProcessManager::FadeOutBlur() {
    ScreenBlur* feature = Feature();
    if (!feature) return;
    // The slow fade-in would otherwise keep raising what the fade-out lowers.
    for (engine::RoutineHandle h : _fadeIns) StopRoutine(h);
    _fadeIns.clear();
    StopRoutine(_fadeOut);
    _fadeOut = StartRoutine(FadeOutRoutine(), "FadeOutBlur");
}

engine::Routine PostProcessManager::FadeOutRoutine() {
    co_await engine::NextFrame();
    // A larger amount is cut to kFullAmount first, so the steps down start from there at most.
    if (ScreenBlur* feature = Feature())
        feature->blurAmount = std::min(feature->blurAmount, ScreenBlur::kFullAmount);
    while (ScreenBlur* feature = Feature()) {
        // Without a rate above 0, as before any fade-in, the whole amount goes in one step; a step
        // of 0 would keep the loop running for ever.
        const float step = addAmount > 0 ? addAmount * GetRuntime().Time().deltaTime : feature->blurAmount;
        feature->blurAmount = std::max(feature->blurAmount - step, 0.0f);
        if (feature->blurAmount <= 0) {
            feature->blur = false;
            feature->processing = false;
            break;
        }
        co_await engine::NextFrame();
    }
    _fadeOut = {};
}

}  // namespace koikoi

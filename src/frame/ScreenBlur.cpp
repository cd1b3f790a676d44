/*
 * Translates the public blur settings into the engine blur on the same node, in Awake and again
 * every LateUpdate.
 */
#include "frame/ScreenBlur.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/BackgroundBlur.h"

namespace koikoi {

void ScreenBlur::Awake() {
    engine::BackgroundBlur* b = GetComponent<engine::BackgroundBlur>();
    if (!b) b = &GetNode().AddComponent<engine::BackgroundBlur>();
    b->SetOrder(kSortOrder);
    _blur = b;
    Apply();
}

float ScreenBlur::Strength() const {
    if (!processing || !blur || blurAmount <= 0) return 0;
    // An amount of 0.000025 is a quarter of kFullAmount: strength 0.5, engine amount 0.3.
    return std::sqrt(std::min(blurAmount / kFullAmount, 1.0f));
}

void ScreenBlur::Apply() {
    engine::BackgroundBlur* b = _blur.Get();
    if (!b) return;
    const float strength = Strength();
    b->blur = strength > 0;
    b->amount = strength * kFullBlur;
}

}  // namespace koikoi

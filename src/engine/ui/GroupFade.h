// A tween of a canvas group's alpha, linked to the group: it ends when the group goes.
#pragma once

#include "engine/Tween.h"

namespace koikoi::engine {

class CanvasGroup;

Tween TweenAlpha(TweenManager& tweens, CanvasGroup& group, float end, float duration);

}  // namespace koikoi::engine

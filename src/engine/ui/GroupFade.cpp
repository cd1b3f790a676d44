/*
 * Fades a canvas group through a Ref: once that is empty, the getter returns the end value and the
 * setter writes nothing.
 */
#include "engine/ui/GroupFade.h"

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace koikoi::engine {

Tween TweenAlpha(TweenManager& tweens, CanvasGroup& group, float end, float duration) {
    Ref<CanvasGroup> ref = &group;
    return tweens
        .To([ref, end] { return ref ? ref->alpha : end; },
            [ref](float a) {
                if (ref) ref->alpha = a;
            },
            end, duration)
        .SetLink(&group);
}

}  // namespace koikoi::engine

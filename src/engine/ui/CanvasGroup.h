// Fades and switches a whole UI subtree: alpha multiplies into every graphic below, `interactable`
// off makes the handlers below ignore the pointer, `blocksRaycasts` off lets the pointer pass through.
#pragma once

#include "engine/Component.h"

namespace koikoi::engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// Clips the drawing of its subtree to its own (axis-aligned) rectangle; used by scroll views.
class RectMask : public Component {};

}  // namespace koikoi::engine

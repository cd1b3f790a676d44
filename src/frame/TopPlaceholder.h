// A plain "Top" screen until the title screen exists: the game's name, the version, a button to the
// engine's Gallery, and the back key asking whether to quit.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace koikoi {

class CommonDialog;

class TopPlaceholderController : public engine::Component {
public:
    engine::Ref<CommonDialog> quitDialog;

    void OnClickGalleryButton();
    void OnClickBackKey();

protected:
    void Start() override;
};

void BuildTopPlaceholder(engine::Scene& scene);

}  // namespace koikoi

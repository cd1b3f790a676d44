// States and looks of the transition mask.
#pragma once

namespace koikoi {

struct FadeParam {
    enum class FadeState { None = 0, FadeinStart = 1, FadeinFinish = 2, FadeoutStart = 3, FadeoutFinish = 4 };
};

enum class TransitionSpriteType { Default = 0, ChangeWindow = 1, ChangeSceneImmediate = 2 };

}  // namespace koikoi

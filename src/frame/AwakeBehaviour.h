// The boot scene's component: applies the process settings, loads the save data and the render
// resolution, loads the resident scene and changes to the start-up scene.
#pragma once

#include "engine/Component.h"

namespace koikoi {

class AwakeBehaviour : public engine::Component {
public:
    enum class InitState { None = 0, StartWait = 1, LoadResidentScene = 2, Finish = 3 };
    static constexpr int kTweenCapacity = 300;
    static constexpr int kSequenceCapacity = 750;
    static constexpr int kTargetFrameRate = 60;

    InitState CurrentInitState() const { return _currentInitState; }

protected:
    void Awake() override;
    void Update() override;

private:
    InitState _currentInitState = InitState::None;
};

}  // namespace koikoi

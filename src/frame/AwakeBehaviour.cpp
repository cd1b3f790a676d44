#include "frame/AwakeBehaviour.h"

#include <string>

#include "core/Log.h"
#include "data/SaveDataManager.h"
#include "engine/Runtime.h"
#include "frame/SceneUtility.h"
#include "frame/ScreenLowResolution.h"
#include "frame/ScreenScenes.h"
#include "frame/TransitionSceneManager.h"

namespace koikoi {

void AwakeBehaviour::Awake() {
    engine::Runtime& runtime = GetRuntime();
    runtime.Tweens().Reserve(kTweenCapacity + kSequenceCapacity);
    Log::SetMinLevel(LogLevel::Debug);
    // Quality levels and vertical sync are the renderer's own on the desktop; the frame pacing
    // follows the target rate.
    runtime.SetTargetFrameRate(kTargetFrameRate);
    _currentInitState = InitState::StartWait;
}

void AwakeBehaviour::Update() {
    switch (_currentInitState) {
        case InitState::StartWait: {
            // A failed load goes on with the default records; saving then stays off for the run, so
            // the stored data is left as it is. Records that could not be read were kept aside.
            if (!SaveDataUtility::Initialize(GetRuntime().DataDir())) {
                Log::Warning("Save data not loaded: playing with default records, saving is off");
            } else {
                // A first save at once: a store that cannot be written (a full disk) is known, and told
                // on the title, before anything is played.
                try {
                    SaveDataManager::Instance().SaveAllData();
                } catch (const std::exception&) {
                    // Logged and kept as a problem by the save manager.
                }
            }
            ScreenLowResolution::InitScreenResolution();
            ScreenLowResolution::SetScreenLowResolution(
                SaveDataManager::Instance().OptionData().GetResolutionRate());
            _currentInitState = InitState::LoadResidentScene;
            break;
        }
        case InitState::LoadResidentScene:
            _currentInitState = InitState::Finish;
            SceneUtility::LoadResidentScene(*this, [] {
                if (TransitionSceneManager* manager = TransitionSceneManager::Instance())
                    manager->TransitionSceneImmediate(std::string(SceneName::StartGame));
            });
            break;
        default:
            break;
    }
}

}  // namespace koikoi

/*
 * Runs the start-up as a chain of states, at most one step per frame. Step does the work of one
 * state and says whether it is done; Run moves on, repeats the state or gives up. The outcome is
 * left in MiscManager, as a finish flag or a failure record, for whoever waits on it.
 */
#include "frame/StartInitializer.h"

#include <exception>
#include <string>

#include "core/Log.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/MessageManager.h"
#include "frame/MiscManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/RequiredAssets.h"
#include "frame/SoundManager.h"
#include "frame/StartupFailure.h"

namespace koikoi {

std::string_view StartInitializer::StateName(InitState state) {
    switch (state) {
        case InitState::None:
            return "None";
        case InitState::WaitResidentSystemAwake:
            return "WaitResidentSystemAwake";
        case InitState::LoadSaveData:
            return "LoadSaveData";
        case InitState::MasterLocalInit:
            return "MasterLocalInit";
        case InitState::SingletonInit:
            return "SingletonInit";
        case InitState::SetFinishFlag:
            return "SetFinishFlag";
        case InitState::Finish:
            return "Finish";
    }
    return "?";
}

// True moves on to the next state, false asks for the same one again in the next frame. Exceptions
// are left to Run. A step may therefore run more than once and must bear repetition, as
// SoundManager::Initialize does by making its players only once.
bool StartInitializer::Step(InitState state) {
    switch (state) {
        case InitState::WaitResidentSystemAwake:
            if (AppSystemThreadSafe::IsInitialized()) return true;
            Log::Info("Waiting for the resident system");
            return false;
        case InitState::MasterLocalInit:
            RequiredAssets::LoadMasterData();
            return true;
        case InitState::SingletonInit:
            if (MostFrontCanvasController* canvas = MostFrontCanvasController::Instance())
                canvas->Initialize();
            if (SoundManager* sound = SoundManager::Instance()) sound->Initialize();
            // The message file is checked before the message manager is initialized, so a failed
            // check that throws ends the step ahead of it.
            RequiredAssets::CheckMessageFile(MessageManager::SystemLanguageNow());
            MessageManager::Instance().Initialize();
            RequiredAssets::CheckFonts();
            return true;
        case InitState::SetFinishFlag:
            MiscManager::Instance().IsStartInitializeFinish = true;
            return true;
        default:  // None; LoadSaveData (the boot scene has loaded it)
            return true;
    }
}

engine::Routine StartInitializer::Run() {
    InitState state = InitState::None;
    while (state != InitState::Finish) {
        // Stays false when Step throws, so after an ordinary exception the same state is tried
        // again in the next frame, with a warning each time.
        bool done = false;
        try {
            done = Step(state);
        } catch (const StartupAssetError& e) {
            // A packaged file does not mend itself: logged once, and the start-up ends here.
            Log::Error("initState:" + std::string(StateName(state)) + ". " + e.what());
            // Set before leaving, since the finish flag will not come and this record is what ends
            // the wait in StartGameController.
            MiscManager::Instance().StartInitializeFailure = e.Failure();
            co_return;
        } catch (const std::exception& e) {
            Log::Warning("initState:" + std::string(StateName(state)) + ". " + e.what());
        }
        // The enum's order is the order of the start-up: a new state must stand at its place
        // before Finish, with consecutive values.
        if (done) state = static_cast<InitState>(static_cast<int>(state) + 1);
        co_await engine::NextFrame();
    }
}

engine::RoutineHandle StartInitializer::Initialize(engine::Component& host) {
    return host.StartRoutine(Run(), "StartInitializer");
}

}  // namespace koikoi

// The start-up steps, one per frame: wait for the resident system, load the print catalogue, then
// initialise the front-most canvas, the sound and the texts, and set the finish flag. A step that
// throws is logged ("initState:" + step + ". " + reason) and tried again on the next frame, except
// for a required file that is missing or damaged (StartupAssetError): that is logged once as an
// error, recorded in MiscManager::StartInitializeFailure, and the routine ends.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace koikoi {

class StartInitializer {
public:
    enum class InitState {
        None = 0,
        WaitResidentSystemAwake = 1,
        LoadSaveData = 2,
        MasterLocalInit = 3,
        SingletonInit = 4,
        SetFinishFlag = 5,
        Finish = 6,
    };
    static std::string_view StateName(InitState state);

    // Starts the routine on `host`; it runs as long as `host` lives.
    static engine::RoutineHandle Initialize(engine::Component& host);
    // One step; true when it succeeded.
    static bool Step(InitState state);

private:
    static engine::Routine Run();
};

}  // namespace koikoi

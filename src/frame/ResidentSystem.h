// The component of the resident scene that lives for the whole run: it saves all data when the app
// goes to the background and when it quits, and frees cached resources on a low-memory warning.
#pragma once

#include "engine/Component.h"

namespace koikoi {

class ResidentSystem : public engine::Component {
public:
    static constexpr const char* kLowMemoryMessage =
        "<color=green>The remaining memory is low.Do something!</color>";

    // Writes every save record (refused, with a warning, after a failed load); failures are logged.
    static void SaveAll();
    static void OnLowMemory();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int _listener = 0;
};

}  // namespace koikoi

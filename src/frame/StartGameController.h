// The start-up scene's controller: opens the mask, runs the start-up steps, and once they are done
// counts the start (the 20th asks for a store review) and changes to the title (or first to a print
// draw that the last run owed the player); when a required file is missing or damaged it shows the
// start-up error screen instead.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace koikoi {

class StartGameController : public engine::Component {
public:
    static constexpr int kReviewStartCount = 20;

    // The screen the start-up leads to ("Top"; a developer run may name another screen).
    static void SetFirstScreen(std::string name);
    static const std::string& FirstScreen();
    // Where this start leads: the print draw when one is owed, else the first screen.
    static std::string NextScreen();

protected:
    void Start() override;

private:
    engine::Routine FinishWatcher();
    void OnFinish();
};

}  // namespace koikoi

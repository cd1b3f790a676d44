// koikoi: the game. Boots through the resident system and the start-up scene to the title.
//
// `--scene NAME` is the developer entry: a screen of the game (for example "Game") is reached
// through the normal start-up instead of the title; any other registered scene (the engine's
// "EngineDemo", "Gallery") runs on its own, without the resident system.
#include <cstdio>
#include <string>
#include <vector>

#include "app/koikoi/CommandLine.h"
#include "app/koikoi/GameScenes.h"
#include "app/koikoi/LaunchReport.h"
#include "core/Log.h"
#include "engine/App.h"
#include "frame/ScreenScenes.h"
#include "frame/StartGameController.h"
#include "frame/StartupErrorScreen.h"
#include "game/GameScene.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/TitleAutoplay.h"
#include "meta/gacha/autoplay/PrintDrawAutoplay.h"

int main(int argc, char** argv) {
    using namespace koikoi;
    using namespace koikoi::engine;
    const auto launch = app::LaunchReport::Now();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string help = app::HelpText(autoplay::AutoplayUsage() + autoplay::PrintDrawAutoplayUsage());
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "koikoi: %s\n\n%s", error.c_str(), help.c_str());
        return 2;
    }
    autoplay::AutoplayOptions autoplayOptions;
    if (!autoplay::TakeAutoplayOptions(options.extra, autoplayOptions, error)) {
        std::fprintf(stderr, "koikoi: %s\n\n%s", error.c_str(), autoplay::AutoplayUsage().c_str());
        return 2;
    }
    const bool version = app::TakeVersionOption(options.extra);
    autoplay::PrintDrawAutoplayOptions printDrawOptions;
    autoplay::TakePrintDrawAutoplayOptions(options.extra, printDrawOptions);
    if (!options.extra.empty()) {
        std::fprintf(stderr, "koikoi: unknown argument '%s'\n\n%s", options.extra.front().c_str(),
                     help.c_str());
        return 2;
    }
    if (version) {
        std::printf("%s", app::VersionText().c_str());
        return 0;
    }
    if (options.help) {
        std::printf("%s", help.c_str());
        return 0;
    }
    // New scenes are registered in GameScenes.cpp, so that the whole-game tests see them too.
    app::RegisterGameScenes();

    std::string startScene(SceneName::Boot);
    if (!options.scene.empty()) {
        if (ScreenScenes::IsScreen(options.scene))
            StartGameController::SetFirstScreen(options.scene);
        else
            startScene = options.scene;  // unknown names are refused by Run
    }

    // Nobody can press a key in a headless run: the start-up error screen quits by itself.
    StartupErrorScreen::SetUnattended(options.headless);
    App app(options, AppIdentity{"Koi-Koi", "koikoi", "koikoi"});
    if (!app.Init()) return 1;
    app::InstallRuntimeServices(app.GetRuntime());
    app::OpenLogFile(app.GetRuntime().DataDir());
    app::LaunchReport report(app.GetRuntime(), launch);
    // The opponent and the advice may also be chosen for a scripted or screenshot run.
    SetSteadyOpponentFrames(options.fixedDt.has_value());
    if (autoplayOptions.opponent) SetNewGameOpponent(*autoplayOptions.opponent);
    if (autoplayOptions.advice) SetAdviceShown();
    // A fixed start time deals the same games every run, scripted or autoplayed.
    if (autoplayOptions.gameTime) SetGameStartTime(*autoplayOptions.gameTime);
    if (!autoplayOptions.enabled) return app.Run(startScene);
    autoplay::InstallAutoplay(app.GetRuntime(), autoplayOptions);
    autoplay::InstallPrintDrawAutoplay(printDrawOptions);
    autoplay::AddTitleScreenHandlers();
    const int code = app.Run(startScene);
    // A start-up that stopped on a missing file keeps its own status; no game could be played.
    if (code == StartupErrorScreen::kExitCode) return code;
    return autoplay::AutoplayExitCode(code, autoplayOptions);
}

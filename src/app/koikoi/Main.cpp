// koikoi: parses the engine options and runs the start scene.
#include <cstdio>
#include <string>
#include <vector>

#include "app/koikoi/DemoScene.h"
#include "engine/App.h"

int main(int argc, char** argv) {
    using namespace koikoi::engine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "koikoi: %s\n\n%s", error.c_str(), AppOptionsUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("Usage: koikoi [options]\n\n%s", AppOptionsUsage().c_str());
        return 0;
    }
    if (!options.extra.empty()) {
        std::fprintf(stderr, "koikoi: unknown argument '%s'\n\n%s", options.extra.front().c_str(),
                     AppOptionsUsage().c_str());
        return 2;
    }
    koikoi::app::RegisterDemoScene();
    App app(options);
    if (!app.Init()) return 1;
    return app.Run(options.scene.empty() ? std::string(koikoi::app::kDemoSceneName) : options.scene);
}

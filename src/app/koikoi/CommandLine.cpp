/*
 * Builds the version and help texts, and filters the version flag out of the arguments that the
 * engine's parser left over.
 */
#include "app/koikoi/CommandLine.h"

#include <algorithm>

#include "engine/AppOptions.h"

namespace koikoi::app {

namespace {

constexpr std::string_view kVersionOption = "--version";

}  // namespace

std::string VersionText() {
    return std::string("koikoi ") + KOIKOI_VERSION + "\n";
}

bool TakeVersionOption(std::vector<std::string>& extra) {
    const auto end = std::remove(extra.begin(), extra.end(), kVersionOption);
    // Must be compared before the erase, which invalidates `end`. The arguments that stay keep
    // their order.
    const bool found = end != extra.end();
    extra.erase(end, extra.end());
    return found;
}

std::string HelpText(std::string_view moreOptions) {
    std::string text = "Usage: koikoi [options]\n\n";
    text += engine::AppOptionsUsage();
    // Has to end in a newline when not empty, or the --version line would run on from it.
    text += moreOptions;
    text += "  --version                print the version and stop\n";
    return text;
}

}  // namespace koikoi::app

// The game's own command-line texts: `--version`, and the `--help` page put together from the
// option lists of the engine (AppOptionsUsage) and of the game's other option parsers, so that each
// option is described once, by the code that parses it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koikoi::app {

// "koikoi 0.1.0\n"
std::string VersionText();

// Takes every "--version" out of the arguments the engine did not know; true when there was one.
bool TakeVersionOption(std::vector<std::string>& extra);

// The whole --help page: usage line, the engine's options, `moreOptions` (lines in the same
// "  --name VALUE   what it does" form) and --version.
std::string HelpText(std::string_view moreOptions = {});

}  // namespace koikoi::app

// The packaged files the game cannot run without, checked by the start-up steps: the print catalogue,
// the message file of the language in use, and the two fonts. Each check throws StartupAssetError,
// naming the file on disk, when its file is missing, unreadable or damaged.
#pragma once

#include <string>
#include <string_view>

#include "core/SystemLanguage.h"

namespace koikoi::RequiredAssets {

// The file on disk of a text resource (the .txt or .json that exists, else the name it should have
// with `extension`), for messages.
std::string TextFileName(std::string_view resourcePath, std::string_view extension);

// Loads the print catalogue (DataBaseUtility::BootInitializeLocal).
void LoadMasterData();
// The message file of `language` exists and can be read.
void CheckMessageFile(SystemLanguage language);
// The regular and the bold font open.
void CheckFonts();

}  // namespace koikoi::RequiredAssets

/*
 * Tests the start-up files by actually loading them, and turns each failure it detects into a
 * StartupAssetError with a path on disk and a short reason. A check stops at its first failure, so
 * one error names one file.
 */
#include "frame/RequiredAssets.h"

#include "core/Resources.h"
#include "data/DataBaseUtility.h"
#include "data/HangaDataBase.h"
#include "engine/ui/Font.h"
#include "frame/StartupFailure.h"

namespace koikoi::RequiredAssets {

namespace {
constexpr std::string_view kMasterPath = "Master/HangaMaster";
constexpr const char* kMissing = "missing or unreadable";
}  // namespace

std::string TextFileName(std::string_view resourcePath, std::string_view extension) {
    if (auto file = Resources::Resolve(resourcePath, {".txt", ".json"})) return file->string();
    return (Resources::Root() / (std::string(resourcePath) + std::string(extension))).string();
}

void LoadMasterData() {
    // The text itself is discarded here. This separates a file that cannot be loaded from one
    // whose content is rejected below with a MasterDataError, whose message becomes the reason.
    if (!Resources::LoadText(kMasterPath))
        throw StartupAssetError({TextFileName(kMasterPath, ".json"), kMissing});
    try {
        DataBaseUtility::BootInitializeLocal();
    } catch (const MasterDataError& e) {
        throw StartupAssetError({TextFileName(kMasterPath, ".json"), e.what()});
    }
}

void CheckMessageFile(SystemLanguage language) {
    const std::string_view path = MessageFileFor(language);
    const auto text = Resources::LoadText(path);
    if (!text) throw StartupAssetError({TextFileName(path, ".txt"), kMissing});
    if (text->empty()) throw StartupAssetError({TextFileName(path, ".txt"), "empty"});
}

void CheckFonts() {
    for (const engine::FontStyle style : {engine::FontStyle::Regular, engine::FontStyle::Bold}) {
        // Opening the font at one size is the whole test. Only after a failure is the file looked
        // up, to tell a missing font from an unreadable one.
        if (engine::FontLibrary::Get().Font(style, 24)) continue;
        const auto file = Resources::ResolveExact(engine::FontLibrary::FileOf(style));
        throw StartupAssetError(
            {file ? file->string() : (Resources::Root() / engine::FontLibrary::FileOf(style)).string(),
             file ? "not a font that can be read" : kMissing});
    }
}

}  // namespace koikoi::RequiredAssets

#include "meta/collection/HangaPictures.h"

#include "core/Format.h"
#include "core/Log.h"
#include "frame/ResourceManager.h"

namespace koikoi {

namespace {
// Hands the sprite on unchanged, so a loader can log and return in one expression.
std::optional<engine::Sprite> Warned(std::optional<engine::Sprite> sprite, std::string_view what) {
    if (!sprite) Log::Warning("Print picture missing: " + std::string(what));
    return sprite;
}
}  // namespace

// The folder takes the rank as it is, the file name pads to two digits: rank 3, no 7 gives
// "Sprites/Hanga/Rank3/hanga03_07".
std::string HangaPictures::LargePicturePath(int rank, int no) {
    return Format("Sprites/Hanga/Rank{0}/hanga{0:D2}_{1:D2}", rank, no);
}

std::string HangaPictures::ThumbnailSheetPath(int rank) {
    return Format("Sprites/Hanga/Rank{0}/Thumbnail/", rank);
}

std::string HangaPictures::ThumbnailName(int rank, int no) {
    return Format("hanga{0:D2}_{1:D2}_tmb", rank, no);
}

std::string HangaPictures::StageSpriteName(int rank, int no) {
    return Format("hanga{0:D2}_{1:D2}", rank, no);
}

std::optional<engine::Sprite> HangaPictures::LoadLarge(int rank, int no) {
    const std::string path = LargePicturePath(rank, no);
    return Warned(ResourceManager::LoadSprite(path), path);
}

std::optional<engine::Sprite> HangaPictures::LoadThumbnail(int rank, int no) {
    const std::string sheet = ThumbnailSheetPath(rank), name = ThumbnailName(rank, no);
    return Warned(ResourceManager::LoadSprite(sheet, name), sheet + name);
}

std::optional<engine::Sprite> HangaPictures::LoadStage(int rank, int no) {
    // The sheet's sprite of that name is the large picture's file: one texture for the stage and the
    // screen (the draw shows both at once), unless the large picture is missing.
    if (auto large = ResourceManager::LoadSprite(LargePicturePath(rank, no))) return large;
    const std::string name = StageSpriteName(rank, no);
    return Warned(ResourceManager::LoadSprite(kStageSheetPath, name), std::string(kStageSheetPath) + name);
}

}  // namespace koikoi
